#pragma once

#include "engine/core/KeyDispatcher.h"

namespace eng {

/// A receiver of the keys. Unregistered by its own destructor at the latest.
class KeyDelegate {
public:
    virtual ~KeyDelegate();

    /// Every key; the default hands back and menu to their own handlers and
    /// lets the others pass.
    virtual void keyClicked(KeyDispatcher::Key key);
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

protected:
    KeyDelegate() = default;
    KeyDelegate(const KeyDelegate&) = default;
    KeyDelegate& operator=(const KeyDelegate&) = default;
};

} // namespace eng
