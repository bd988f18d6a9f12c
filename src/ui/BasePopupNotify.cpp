/*
 * Replaces the plain wait of the base notice with a grow, shrink, wait and remove sequence.
 */
#include "ui/BasePopupNotify.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"

#include <algorithm>

BasePopupNotify::~BasePopupNotify() = default;

BasePopupNotify* BasePopupNotify::create() { return eng::createAutoreleased<BasePopupNotify>(); }

void BasePopupNotify::showNotify() {
    if (!getParent()) {
        eng::Log::printf("BasePopupNotify::showNotify error! parent is null!");
        return;
    }
    if (m_dialogStyle != 0) eng::Log::printf("BasePopupNotify unknow dialog type=%d", m_dialogStyle);
    setScale(0.75f * m_fromScale);
    // The two scale steps count towards the show time: 1.0 - 2 * 0.2 leaves 0.6 s. A show time
    // shorter than both steps gives 0, not a negative delay.
    const float stay = std::max(0.0f, m_showDurTime - 2 * m_popupTime);
    runAction(eng::EaseExponentialOut::create(eng::Sequence::create(
        eng::ScaleTo::create(m_popupTime, m_toScale), eng::ScaleTo::create(m_popupTime, m_fromScale),
        eng::DelayTime::create(stay), eng::RemoveSelf::create())));
}
