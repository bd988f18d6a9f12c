/*
 * Writes the three fields of one target to the log as one line.
 */
#include "stage/StageThunderInfo.h"

#include "engine/core/Log.h"

void StageThunderInfo::dumpInfo() const {
    eng::Log::printf("StageThunderInfo::dumpInfo m_elimBlockType=%d m_elimBlockCount=%d m_rate=%d", m_elimBlockType,
                     m_elimBlockCount, m_rate);
}
