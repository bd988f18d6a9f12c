/*
 * Logs one button's place and offsets on a single line, to %g's six significant digits.
 */
#include "stage/StageBtnInfo.h"

#include "engine/core/Log.h"

void StageBtnInfo::dumpInfo() const {
    eng::Log::printf("StageBtnInfo::dumpInfo m_x=%g m_y=%g m_offsetX=%g m_offsetY=%g", m_x, m_y, m_offsetX,
                     m_offsetY);
}
