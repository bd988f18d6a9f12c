/*
 * Logs one decoration as a summary line with its three places and the move count, then one line
 * per move in list order.
 */
#include "stage/StageMapInfo.h"

#include "engine/core/Log.h"

void StageMapInfo::dumpInfo() const {
    eng::Log::printf("StageMapInfo::dumpInfo m_name=%s m_pos0X=%g m_pos0Y=%g m_pos1X=%g m_pos1Y=%g m_pos2X=%g "
                     "m_pos2Y=%g m_offsetX=%g m_offsetY=%g moves=%zu",
                     m_name.c_str(), m_pos0X, m_pos0Y, m_pos1X, m_pos1Y, m_pos2X, m_pos2Y, m_offsetX, m_offsetY,
                     m_moveActions.size());
    for (const StageMapActionInfo& move : m_moveActions) move.dumpInfo();
}
