/*
 * Counts a stage's time down frame by frame and turns what is left into a percentage and a star
 * band. Time moves only after the start and outside a pause, and a freeze is used up before the
 * remaining time is touched.
 */
#include "battle/StageClock.h"

#include <algorithm>

StageClock::StageClock(int totalSeconds)
    : m_gameTotalTime(totalSeconds), m_barTotalTime(static_cast<float>(totalSeconds)),
      m_remainTime(static_cast<float>(totalSeconds))
{
}

void StageClock::addDelayTime(int seconds)
{
    // No guard on an empty bar: a revive refills one that ran out.
    m_remainTime = std::max(0.0f, m_remainTime) + static_cast<float>(seconds);
    m_gameTotalTime += seconds;
    // Keeps the fill within 100: with 50 of 60 seconds left, adding 20 gives a full bar of 70.
    if (m_remainTime > m_barTotalTime)
        m_barTotalTime = m_remainTime;
}

void StageClock::addFreezeTime(float seconds)
{
    m_timeFreeze += seconds;
}

void StageClock::advance(float dt)
{
    if (!m_running || m_paused)
        return;
    if (m_timeFreeze > 0) {
        // The whole frame is charged to the freeze, even when less than dt of it is left.
        m_timeFreeze -= dt;
        return;
    }
    m_remainTime = std::max(0.0f, m_remainTime - dt);
}

float StageClock::getRemainPercentage() const
{
    return m_barTotalTime > 0 ? std::clamp(m_remainTime / m_barTotalTime * 100.0f, 0.0f, 100.0f) : 0.0f;
}

int StageClock::getBarStars(float star3, float star2, float star1) const
{
    const float p = getRemainPercentage();
    if (p >= star3)
        return 3;
    if (p >= star2)
        return 2;
    return p > star1 ? 1 : 0;
}
