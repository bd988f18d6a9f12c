#include "battle/screen/BarCountdown.h"

BarCountdown* BarCountdown::create(float duration, float fromPercentage, float toPercentage, StepListener onStep)
{
    auto* action = new BarCountdown();
    if (!action->initWithDuration(duration, fromPercentage, toPercentage)) {
        action->release();
        return nullptr;
    }
    action->m_onStep = std::move(onStep);
    action->autorelease();
    return action;
}

void BarCountdown::update(float t)
{
    ProgressFromTo::update(t);
    // The action manager holds this action through the step, so the listener
    // may stop it (or restart the countdown) safely.
    if (m_onStep)
        m_onStep();
}
