/*
 * Takes a delegate off the director's touch dispatcher when it is destroyed, and gives the
 * optional touch callbacks empty bodies.
 */
#include "engine/core/TouchDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

namespace eng {

TouchDelegate::~TouchDelegate() { Director::shared().getTouchDispatcher().removeDelegate(this); }

void TouchDelegate::ccTouchMoved(const Touch&) {}

void TouchDelegate::ccTouchEnded(const Touch&) {}

void TouchDelegate::ccTouchCancelled(const Touch&) {}

} // namespace eng
