#pragma once

#include "battle/screen/BattleReports.h"

#include <vector>

class BattleBlocksArea;

/// A board without pictures for headless battles (the simulator, tests): a
/// blocks area and counting stand-ins for the score, the clock and the coin
/// bar. The clock counts down on `advance`, plus every delay added.
class HeadlessBoard final : public BattleBoardReport, public BattleScoreReport, public BattleClockReport,
                            public BattleCoinReport {
public:
    /// `area` is not owned; it must outlive the board's use (a scene holds it).
    explicit HeadlessBoard(BattleBlocksArea* area) : m_area(area) {}

    BattleBlocksArea* getBattleBlocksArea() override { return m_area; }
    BattleScoreReport* getBattleScore() override { return this; }
    BattleClockReport* getBattleBarClock() override { return this; }
    BattleCoinReport* getBattleBarCoin() override { return this; }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) override;

    void addScore(int points) override { m_score += points; }
    void startTimer() override { m_running = true; }
    void addDelayTime(int seconds) override { m_remaining += static_cast<float>(seconds); }
    void addFreezeTime(float seconds) override { m_freeze += seconds; }
    void setGameTotalTime(int seconds) override { m_total = static_cast<float>(seconds); m_remaining = m_total; }
    void setBarTotalTime(float) override {}
    void collectCoinFrom(const eng::Vec2&, int amount, int, float) override { m_coins += amount; }

    /// Moves the clock on by `dt` seconds of play.
    void advance(float dt);
    bool timeUp() const { return m_running && m_remaining <= 0; }
    float getRemainTime() const { return m_remaining; }
    long long getScore() const { return m_score; }
    long long getCoins() const { return m_coins; }

private:
    BattleBlocksArea* m_area;
    long long m_score = 0;
    long long m_coins = 0;
    float m_total = 60;
    float m_remaining = 60;
    float m_freeze = 0;
    bool m_running = false;
};
