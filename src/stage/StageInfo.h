#pragma once

#include "stage/StageBtnInfo.h"
#include "stage/StageHardInfo.h"
#include "stage/StageThunderInfo.h"

#include <string>
#include <vector>

/// One stage of the campaign: its map button, one board layout and picture
/// count per round, its thunder targets and its difficulties.
class StageInfo final {
public:
    StageInfo() = default;
    explicit StageInfo(const StageBtnInfo& button) : m_stageBtnInfo(button) {}

    const StageBtnInfo& getStageBtnInfo() const { return m_stageBtnInfo; }
    void setStageBtnInfo(const StageBtnInfo& v) { m_stageBtnInfo = v; }
    const std::vector<std::string>& getMapMatrixs() const { return m_mapMatrixs; }
    void setMapMatrixs(const std::vector<std::string>& v) { m_mapMatrixs = v; }
    const std::vector<int>& getBlockTypes() const { return m_blockTypes; }
    void setBlockTypes(const std::vector<int>& v) { m_blockTypes = v; }
    /// Appends a round: its layout and how many pictures it uses.
    void addRound(const std::string& mapMatrix, int blockTypes);
    const std::vector<StageThunderInfo>& getThunderInfos() const { return m_thunderInfos; }
    void setThunderInfos(const std::vector<StageThunderInfo>& v) { m_thunderInfos = v; }
    const std::vector<StageHardInfo>& getHards() const { return m_hards; }
    void setHards(const std::vector<StageHardInfo>& v) { m_hards = v; }

    int getRounds() const { return static_cast<int>(m_mapMatrixs.size()); }
    bool isThunderGate() const { return !m_thunderInfos.empty(); }
    /// The picture count of `round`; at or beyond the end one log line and the
    /// last round's count (0 for a stage without rounds).
    int getBlockTypesByRound(int round) const;
    /// The first difficulty of `type`; if none, one log line and the first
    /// difficulty (a difficulty made in code for a stage without any).
    const StageHardInfo& getHardInfo(int type) const;
    void dumpInfo() const;

private:
    StageBtnInfo m_stageBtnInfo;
    std::vector<std::string> m_mapMatrixs;
    std::vector<int> m_blockTypes;
    std::vector<StageThunderInfo> m_thunderInfos;
    std::vector<StageHardInfo> m_hards;
};
