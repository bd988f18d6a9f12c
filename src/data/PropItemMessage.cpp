/*
 * Writes one prop's type and count to the log.
 */
#include "data/PropItemMessage.h"

#include "engine/core/Log.h"

void PropItemMessage::dumpInfo() const {
    eng::Log::printf("PropItemMessage::dumpInfo m_itemType=%d, m_itemCount=%d", m_itemType, m_itemCount);
}
