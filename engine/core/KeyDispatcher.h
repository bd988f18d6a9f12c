#pragma once

#include <vector>

namespace eng {

class KeyDelegate;

/// Delivers the keys to every registered delegate, in the order they were
/// registered. Delegates are not owned; changes made during a dispatch take
/// effect after it.
class KeyDispatcher final {
public:
    /// The device's back and menu keys, and the keys of play without a
    /// pointer: four directions, the next and previous control, enter (press),
    /// space (pick), the hint and the pause.
    enum class Key { Back, Menu, Up, Down, Left, Right, Next, Previous, Enter, Space, Hint, Pause };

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
