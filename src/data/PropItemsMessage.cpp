/*
 * Logs how many entries the list holds, not their contents.
 */
#include "data/PropItemsMessage.h"

#include "engine/core/Log.h"

void PropItemsMessage::dumpInfo() const {
    eng::Log::printf("PropItemsMessage::dumpInfo m_items size=%zu", m_items.size());
}
