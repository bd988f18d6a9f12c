/*
 * Holds a stage's rounds as two parallel lists and answers lookups by round and by difficulty. A
 * lookup that misses logs a line and still returns a usable value.
 */
#include "stage/StageInfo.h"

#include "engine/core/Log.h"

// Both lists grow together, so index r is the same round in each; dumpInfo relies on this when it
// walks them by the layout count.
void StageInfo::addRound(const std::string& mapMatrix, int blockTypes) {
    m_mapMatrixs.push_back(mapMatrix);
    m_blockTypes.push_back(blockTypes);
}

int StageInfo::getBlockTypesByRound(int round) const {
    if (round >= 0 && round < static_cast<int>(m_blockTypes.size())) return m_blockTypes[static_cast<size_t>(round)];
    // With counts {4, 6}, round 5 gives 6, and so does round -1.
    eng::Log::printf("StageInfo get types error! round=%d", round);
    // A stage whose rounds failed to load has no count at all.
    return m_blockTypes.empty() ? 0 : m_blockTypes.back();
}

const StageHardInfo& StageInfo::getHardInfo(int type) const {
    for (const StageHardInfo& hard : m_hards) {
        if (hard.getHard() == type) return hard;
    }
    eng::Log::printf("StageInfo getHardInfo error! hardIndex = %d", type);
    if (!m_hards.empty()) return m_hards.front();
    // Static, so the returned reference outlives the call.
    static const StageHardInfo made;
    return made;
}

void StageInfo::dumpInfo() const {
    eng::Log::printf("StageInfo::dumpInfo rounds=%d thunder=%zu hards=%zu", getRounds(), m_thunderInfos.size(),
                     m_hards.size());
    m_stageBtnInfo.dumpInfo();
    for (size_t r = 0; r < m_mapMatrixs.size(); ++r)
        eng::Log::printf("StageInfo::dumpInfo round=%zu blockTypes=%d mapMatrix=%s", r, m_blockTypes[r],
                         m_mapMatrixs[r].c_str());
    for (const StageThunderInfo& target : m_thunderInfos) target.dumpInfo();
    for (const StageHardInfo& hard : m_hards) hard.dumpInfo();
}
