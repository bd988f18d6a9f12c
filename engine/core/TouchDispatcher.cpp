/*
 * Routes one touch at a time from a queue to the delegates that claimed it. Queued events go
 * through handleTouch, which offers a beginning touch to the handlers in order and passes later
 * phases to deliverToClaimers. While m_dispatching is set, the handler list keeps its size and
 * order: adds and removals wait in m_changes, and applyChanges replays them once the loop ends.
 * The claimed flags tie the phases of one touch together, and m_touch marks it as active.
 */
#include "engine/core/TouchDispatcher.h"

#include "engine/core/TouchDelegate.h"

#include <algorithm>

namespace eng {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    if (m_dispatching) {
        m_changes.push_back({true, delegate, priority, swallowsTouches});
        return;
    }
    // Erasing first keeps one entry per delegate. The new entry starts unclaimed, so a delegate
    // registered again in the middle of a touch hears no more of it.
    eraseHandler(delegate);
    insertHandler(delegate, priority, swallowsTouches);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (m_dispatching) {
        // The flag takes effect at once, so the running loop skips this delegate even if it is
        // destroyed before the loop gets there. The entry itself stays, because erasing it would
        // shift the indices the loop relies on.
        for (Handler& h : m_handlers) {
            if (h.delegate == delegate) h.removed = true;
        }
        m_changes.push_back({false, delegate, 0, false});
        return;
    }
    eraseHandler(delegate);
}

void TouchDispatcher::removeAllDelegates() {
    if (m_dispatching) {
        for (Handler& h : m_handlers) {
            h.removed = true;
            m_changes.push_back({false, h.delegate, 0, false});
        }
        return;
    }
    m_handlers.clear();
    m_changes.clear();
}

void TouchDispatcher::reset() {
    m_handlers.clear();
    m_changes.clear();
    m_queue.clear();
    m_touch.reset();
    m_dispatching = false;
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [&](const Handler& h) { return h.delegate == delegate && !h.removed; });
    if (it == m_handlers.end()) return;
    // Read before removeDelegate, which may erase the entry that the iterator points to.
    const bool swallows = it->swallows;
    removeDelegate(delegate);
    addTargetedDelegate(delegate, priority, swallows);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    bool registered = std::any_of(m_handlers.begin(), m_handlers.end(),
                                  [&](const Handler& h) { return h.delegate == delegate && !h.removed; });
    // Pending changes decide what the list will be after the dispatch.
    for (const Change& c : m_changes) {
        // The last change for a delegate wins, just as when applyChanges replays them in order.
        if (c.delegate == delegate) registered = c.add;
    }
    return registered;
}

void TouchDispatcher::insertHandler(TouchDelegate* delegate, int priority, bool swallows) {
    // upper_bound finds the place after equal priorities: adding 0 to 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(m_handlers.begin(), m_handlers.end(), priority,
                               [](int p, const Handler& h) { return p < h.priority; });
    m_handlers.insert(at, Handler{delegate, priority, swallows, false, false});
}

void TouchDispatcher::eraseHandler(TouchDelegate* delegate) {
    std::erase_if(m_handlers, [&](const Handler& h) { return h.delegate == delegate; });
}

void TouchDispatcher::applyChanges() {
    std::erase_if(m_handlers, [](const Handler& h) { return h.removed; });
    std::vector<Change> changes;
    changes.swap(m_changes);
    for (const Change& c : changes) {
        eraseHandler(c.delegate);
        if (c.add) insertHandler(c.delegate, c.priority, c.swallows);
    }
}

void TouchDispatcher::queueTouch(Phase phase, const Vec2& designPoint, int touchId) {
    m_queue.push_back({phase, designPoint, touchId});
}

void TouchDispatcher::dispatchQueued(bool accept) {
    std::vector<Queued> queue;
    // The swap leaves m_queue free for events queued by callbacks; those wait for the next call.
    queue.swap(m_queue);
    for (const Queued& q : queue) {
        if (accept) {
            handleTouch(q.phase, q.point, q.id);
        } else {
            cancelTouch();
        }
    }
}

void TouchDispatcher::cancelTouch() {
    if (!m_touch) return;
    deliverToClaimers(Phase::Cancelled);
    // Cleared only after delivery, since the callbacks receive a reference to this touch.
    m_touch.reset();
}

void TouchDispatcher::handleTouch(Phase phase, const Vec2& designPoint, int touchId) {
    if (m_dispatching) return;  // a delegate cannot feed touches back in
    if (phase == Phase::Began) {
        if (m_touch) return;  // single touch: a second finger is ignored
        m_touch = Touch(touchId, designPoint);
        for (Handler& h : m_handlers) h.claimed = false;
        m_dispatching = true;
        for (std::size_t i = 0; i < m_handlers.size(); ++i) {
            if (m_handlers[i].removed) continue;
            TouchDelegate* delegate = m_handlers[i].delegate;
            if (delegate->ccTouchBegan(*m_touch)) {
                // Index, not reference: nothing may reorder m_handlers while dispatching.
                m_handlers[i].claimed = true;
                // With a swallowing handler at priority 0 and another at 5, a claim by the first
                // leaves the second unasked and unclaimed, so it gets no moves either.
                if (m_handlers[i].swallows) break;
            }
        }
        m_dispatching = false;
        applyChanges();
        return;
    }
    // Events of an ignored second finger end here: while touch 0 is active, a move with id 1
    // changes nothing.
    if (!m_touch || m_touch->getId() != touchId) return;
    m_touch->moveTo(designPoint);
    deliverToClaimers(phase);
    if (phase != Phase::Moved) m_touch.reset();
}

void TouchDispatcher::deliverToClaimers(Phase phase) {
    m_dispatching = true;
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        Handler& h = m_handlers[i];
        if (!h.claimed || h.removed) continue;
        TouchDelegate* delegate = h.delegate;
        switch (phase) {
        case Phase::Moved: delegate->ccTouchMoved(*m_touch); break;
        case Phase::Ended: delegate->ccTouchEnded(*m_touch); break;
        case Phase::Cancelled: delegate->ccTouchCancelled(*m_touch); break;
        case Phase::Began: break;
        }
        // The claim lasts through moves and lapses with the end or cancel.
        if (phase != Phase::Moved) m_handlers[i].claimed = false;
    }
    m_dispatching = false;
    applyChanges();
}

} // namespace eng
