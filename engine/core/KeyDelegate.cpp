/*
 * Routes the back and menu keys to overridable handlers that do nothing by default.
 */
#include "engine/core/KeyDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/KeyDispatcher.h"

namespace eng {

// The dispatcher holds raw pointers, so an entry must not outlive its delegate.
KeyDelegate::~KeyDelegate() { Director::shared().getKeyDispatcher().removeDelegate(this); }

void KeyDelegate::keyClicked(KeyDispatcher::Key key) {
    if (key == KeyDispatcher::Key::Back) keyBackClicked();
    else if (key == KeyDispatcher::Key::Menu) keyMenuClicked();
}

void KeyDelegate::keyBackClicked() {}

void KeyDelegate::keyMenuClicked() {}

} // namespace eng
