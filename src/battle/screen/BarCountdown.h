#pragma once

#include "engine/render/ProgressTimer.h"

#include <functional>

/// The clock bar's linear countdown: a progress run on a progress timer that
/// calls its step listener after every step, so the clock can read the bar
/// and tell its own listener each frame the bar moves.
class BarCountdown final : public eng::ProgressFromTo {
public:
    using StepListener = std::function<void()>;

    static BarCountdown* create(float duration, float fromPercentage, float toPercentage, StepListener onStep);

    void update(float t) override;

private:
    StepListener m_onStep;
};
