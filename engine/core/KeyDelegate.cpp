#include "engine/core/KeyDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/KeyDispatcher.h"

namespace eng {

KeyDelegate::~KeyDelegate() { Director::shared().getKeyDispatcher().removeDelegate(this); }

void KeyDelegate::keyBackClicked() {}

void KeyDelegate::keyMenuClicked() {}

} // namespace eng
