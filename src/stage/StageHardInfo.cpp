/*
 * Logs one difficulty as a summary line, then the awards of the first pass in list order. The
 * summary ends with their count, so a reader knows how many award lines follow.
 */
#include "stage/StageHardInfo.h"

#include "engine/core/Log.h"

void StageHardInfo::dumpInfo() const {
    eng::Log::printf("StageHardInfo::dumpInfo m_hard=%d m_totalTime=%d m_star3=%g m_star2=%g m_star1=%g "
                     "m_awardType3=%d m_awardAmount3=%d m_awardType2=%d m_awardAmount2=%d m_awardType1=%d "
                     "m_awardAmount1=%d awards=%zu",
                     m_hard, m_totalTime, m_star3, m_star2, m_star1, m_awardType3, m_awardAmount3, m_awardType2,
                     m_awardAmount2, m_awardType1, m_awardAmount1, m_awards.size());
    for (const StageAwardInfo& award : m_awards) award.dumpInfo();
}
