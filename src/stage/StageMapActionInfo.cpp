/*
 * Logs one leg of a float on a single line: time, target, then offsets.
 */
#include "stage/StageMapActionInfo.h"

#include "engine/core/Log.h"

void StageMapActionInfo::dumpInfo() const {
    eng::Log::printf("StageMapActionInfo::dumpInfo m_time=%g m_posX=%g m_posY=%g m_offsetX=%g m_offsetY=%g", m_time,
                     m_posX, m_posY, m_offsetX, m_offsetY);
}
