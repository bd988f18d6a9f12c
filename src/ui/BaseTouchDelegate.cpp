/*
 * Keeps a widget's registration with the director's touch dispatcher in line with its touch flag
 * and click priority.
 */
#include "ui/BaseTouchDelegate.h"

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

namespace {
eng::TouchDispatcher& dispatcher() { return eng::Director::shared().getTouchDispatcher(); }
} // namespace

void BaseTouchDelegate::setCanTouch(bool canTouch) {
    if (canTouch) {
        // Removed first, so that turning touch on twice does not leave two registrations.
        dispatcher().removeDelegate(this);
        dispatcher().addTargetedDelegate(this, m_clickPriority, true);
    } else if (m_canTouch) {
        dispatcher().removeDelegate(this);
    }
    m_canTouch = canTouch;
}

void BaseTouchDelegate::setClickPriority(int priority) {
    if (priority == m_clickPriority) return;
    m_clickPriority = priority;
    if (dispatcher().isRegistered(this)) {
        dispatcher().removeDelegate(this);
        dispatcher().addTargetedDelegate(this, priority, true);
    }
}

// m_clickPriority stays as it was, so the next setCanTouch(true) puts the widget back at its click
// priority.
void BaseTouchDelegate::setPriority(int priority) {
    dispatcher().removeDelegate(this);
    dispatcher().addTargetedDelegate(this, priority, true);
}

void BaseTouchDelegate::ccTouchCancelled(const eng::Touch&) { m_doClick = false; }

void BaseTouchDelegate::unregisterTouch() { dispatcher().removeDelegate(this); }
