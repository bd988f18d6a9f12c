/*
 * Settles a payment by pairing a settings snapshot with pending prop changes. The constructor
 * takes the snapshot, commit adds the changes to the stored counts and writes both, and a failed,
 * undone or abandoned payment puts the snapshot back.
 */
#include "data/PlayerPayment.h"

#include "data/DBMgr.h"
#include "data/ResMgr.h"
#include "engine/core/Log.h"

#include <climits>
#include <cstdint>

PlayerPayment::PlayerPayment() : m_before(UserSettings::shared().snapshot()) {}

PlayerPayment::~PlayerPayment() {
    if (!m_settled) UserSettings::shared().restore(m_before);
}

void PlayerPayment::undo() {
    UserSettings::shared().restore(m_before);
    m_settled = true;
}

void PlayerPayment::addProp(int type, int delta) {
    // The sum is taken in 64 bits, so INT_MAX plus 5 is held at INT_MAX instead of overflowing.
    const int64_t sum = int64_t{m_propDeltas[type]} + delta;
    m_propDeltas[type] = static_cast<int>(sum < INT_MIN ? INT_MIN : (sum > INT_MAX ? INT_MAX : sum));
}

bool PlayerPayment::commit() {
    if (m_settled) return true;
    PropItemsMessage items;
    bool ok = true;
    if (!m_propDeltas.empty()) {
        ok = DBMgr::shared().queryPropItems(items);
        for (PropItemMessage& item : items.getItems()) {
            auto it = m_propDeltas.find(item.getItemType());
            if (it == m_propDeltas.end()) continue;
            const int64_t sum = int64_t{item.getItemCount()} + it->second;
            // A count of 3 with a change of -5 gives -2, kept as 0.
            item.setItemCount(sum < 0 ? 0 : (sum > INT_MAX ? INT_MAX : static_cast<int>(sum)));
        }
    }
    // This flush does not go through ResMgr::flushUserInfo, so the timers are checkpointed here.
    ResMgr::shared().checkpointTimers();
    ok = ok && UserSettings::shared().flushSettingsAndProps(items);
    if (!ok) {
        eng::Log::printf("PlayerPayment commit failed, nothing paid");
        UserSettings::shared().restore(m_before);
        m_settled = true;
        return false;
    }
    m_settled = true;
    return true;
}
