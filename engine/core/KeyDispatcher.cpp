/*
 * Passes keys to registered delegates, either at once or from a queue. While a key is being
 * delivered, additions wait in m_added and removals only mark their entry, so the list being
 * walked keeps its size and order. dispatchKey applies both when the walk ends.
 */
#include "engine/core/KeyDispatcher.h"

#include "engine/core/KeyDelegate.h"

#include <algorithm>

namespace eng {

void KeyDispatcher::addDelegate(KeyDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    if (m_dispatching) {
        // Joins after the walk, so it does not receive the current key.
        m_added.push_back(delegate);
    } else {
        m_delegates.push_back({delegate, false});
    }
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate) {
    std::erase(m_added, delegate);
    for (Entry& e : m_delegates) {
        // The mark takes effect at once: a delegate removed before its turn is skipped.
        if (e.delegate == delegate) e.removed = true;
    }
    if (!m_dispatching) std::erase_if(m_delegates, [](const Entry& e) { return e.removed; });
}

void KeyDispatcher::removeAllDelegates() {
    m_added.clear();
    for (Entry& e : m_delegates) e.removed = true;
    if (!m_dispatching) m_delegates.clear();
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const {
    return std::find(m_added.begin(), m_added.end(), delegate) != m_added.end() ||
           std::any_of(m_delegates.begin(), m_delegates.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

void KeyDispatcher::reset() {
    m_delegates.clear();
    m_added.clear();
    m_queue.clear();
    m_dispatching = false;
}

void KeyDispatcher::queueKey(Key key) { m_queue.push_back(key); }

void KeyDispatcher::dispatchQueued() {
    std::vector<Key> queue;
    // Swapped out first, so keys queued by a delegate wait for the next call.
    queue.swap(m_queue);
    for (Key key : queue) dispatchKey(key);
}

void KeyDispatcher::dispatchKey(Key key) {
    // A key dispatched from inside a delegate's handler is dropped, not queued.
    if (m_dispatching) return;
    m_dispatching = true;
    for (std::size_t i = 0; i < m_delegates.size(); ++i) {
        if (m_delegates[i].removed) continue;
        m_delegates[i].delegate->keyClicked(key);
    }
    m_dispatching = false;
    std::erase_if(m_delegates, [](const Entry& e) { return e.removed; });
    for (KeyDelegate* d : m_added) m_delegates.push_back({d, false});
    m_added.clear();
}

} // namespace eng
