#pragma once

namespace eng {

/// A receiver of the device keys. Unregistered by its own destructor at the latest.
class KeyDelegate {
public:
    virtual ~KeyDelegate();

    virtual void keyBackClicked();
    virtual void keyMenuClicked();

protected:
    KeyDelegate() = default;
    KeyDelegate(const KeyDelegate&) = default;
    KeyDelegate& operator=(const KeyDelegate&) = default;
};

} // namespace eng
