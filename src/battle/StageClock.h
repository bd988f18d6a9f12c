#pragma once

#include "battle/screen/BattleReports.h"

/// The stage clock's arithmetic without pictures, for boards that draw no
/// clock (headless battles, the stand-in board): the bar runs down over the
/// difficulty's time, added time lengthens it when it overflows, a freeze
/// holds it, and the remaining fill decides the star band.
class StageClock final : public BattleClockReport {
public:
    explicit StageClock(int totalSeconds);

    void startTimer() override { m_running = true; }
    void addDelayTime(int seconds) override;
    void addFreezeTime(float seconds) override;
    void setGameTotalTime(int seconds) override { m_gameTotalTime = seconds; }
    void setBarTotalTime(float seconds) override { m_barTotalTime = seconds; }

    /// One frame of `dt` seconds.
    void advance(float dt);
    void pauseTimer() { m_paused = true; }
    void resumeTimer() { m_paused = false; }
    bool timeUp() const { return m_running && m_remainTime <= 0; }
    float getRemainTime() const { return m_remainTime; }
    /// 0..100.
    float getRemainPercentage() const;
    /// 3, 2, 1 or 0 stars by the bands: p >= star3, p >= star2, p > star1.
    int getBarStars(float star3, float star2, float star1) const;
    int getGameTotalTime() const { return m_gameTotalTime; }

private:
    int m_gameTotalTime;
    float m_barTotalTime;
    float m_remainTime;
    float m_timeFreeze = 0;
    bool m_running = false;
    bool m_paused = false;
};
