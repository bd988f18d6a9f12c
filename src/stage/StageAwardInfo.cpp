/*
 * Writes one award to the log as raw numbers, the type as its enum value.
 */
#include "stage/StageAwardInfo.h"

#include "engine/core/Log.h"

void StageAwardInfo::dumpInfo() const {
    eng::Log::printf("StageAwardInfo::dumpInfo m_awardType=%d m_awardAmount=%d m_propType=%d", m_awardType,
                     m_awardAmount, m_propType);
}
