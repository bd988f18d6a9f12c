#pragma once

#include <vector>

namespace eng {

class KeyDelegate;

/// Delivers the back and menu keys to every registered delegate, in the order
/// they were registered. Delegates are not owned; changes made during a
/// dispatch take effect after it.
class KeyDispatcher final {
public:
    enum class Key { Back, Menu };

    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void addDelegate(KeyDelegate* delegate);
    void removeDelegate(KeyDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeyDelegate* delegate) const;

    /// For the host: delivered at the start of the next frame.
    void queueKey(Key key);
    void dispatchQueued();
    void dispatchKey(Key key);
    /// Forgets delegates and queued keys without calling anyone.
    void reset();

private:
    struct Entry {
        KeyDelegate* delegate;
        bool removed;
    };

    std::vector<Entry> m_delegates;
    std::vector<KeyDelegate*> m_added; ///< During a dispatch.
    std::vector<Key> m_queue;
    bool m_dispatching = false;
};

} // namespace eng
