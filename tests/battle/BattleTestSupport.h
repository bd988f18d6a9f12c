/*
 * Test doubles that let a battle run without real sound, score display or player data, and that
 * record what it reports. The two scoped helpers change shared state for as long as they live,
 * while the score, clock and coin recorders are plain objects that the board hands to the battle
 * by pointer.
 */
#pragma once

#include "battle/BattleBlock.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleEnvironment.h"
#include "battle/BattleSound.h"
#include "battle/screen/BattleReports.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

/// Records every sound effect the battle plays.
class RecordingEffectPlayer final : public BattleEffectPlayer {
public:
    // install returns the player it displaced and the destructor puts that one back, so nested
    // recorders must end in reverse order. keys is declared before m_previous and is therefore
    // ready before the install.
    RecordingEffectPlayer() : m_previous(BattleSound::install(this)) {}
    ~RecordingEffectPlayer() override { BattleSound::install(m_previous); }
    void playEffect(const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;

private:
    BattleEffectPlayer* m_previous;
};

/// Battles in tests read no player data: skills at level 1, and the
/// enhancements the test lists.
class ScopedBattleEnvironment final {
public:
    explicit ScopedBattleEnvironment(std::vector<int> enhancements = {})
    {
        BattleEnvironment& env = BattleEnvironment::shared();
        // The list is captured by value, so it outlives the constructor's argument; with the empty
        // reset below, repeated reads give the same enhancements.
        env.getEnhanceProps = [enhancements] { return enhancements; };
        env.resetEnhanceProps = [] {};
        env.getBarTotalTime = [] { return 60.0f; };
        env.getSkillLevel = [](int) { return 1; };
    }
    ~ScopedBattleEnvironment() { BattleEnvironment::shared().reset(); }
    // A copy's destructor would reset the shared environment while the first object was still in
    // use.
    ScopedBattleEnvironment(const ScopedBattleEnvironment&) = delete;
    ScopedBattleEnvironment& operator=(const ScopedBattleEnvironment&) = delete;
};

class RecordingScore final : public BattleScoreReport {
public:
    void addScore(int points) override { added.push_back(points); }
    std::vector<int> added;
};

// Delays and freezes are kept call by call, zeros included, whereas the two totals hold the last
// value set.
class RecordingClock final : public BattleClockReport {
public:
    void startTimer() override { ++started; }
    void addDelayTime(int seconds) override { delays.push_back(seconds); }
    void addFreezeTime(float seconds) override { freezes.push_back(seconds); }
    void setGameTotalTime(int seconds) override { total = seconds; }
    void setBarTotalTime(float seconds) override { bar = seconds; }
    int started = 0;
    std::vector<int> delays;
    std::vector<float> freezes;
    int total = 0;
    float bar = 0;
};

class RecordingCoins final : public BattleCoinReport {
public:
    struct Coin {
        int amount, side;
        float spin;
    };
    void collectCoinFrom(const eng::Vec2&, int amount, int side, float spin) override
    {
        coins.push_back({amount, side, spin});
    }
    std::vector<Coin> coins;
};

/// A board with a blocks area and, optionally, a score, a clock and a coin bar.
class TestBattleBoard final : public BattleBoardReport {
public:
    BattleBlocksArea* getBattleBlocksArea() override { return area; }
    BattleScoreReport* getBattleScore() override { return score; }
    BattleClockReport* getBattleBarClock() override { return clock; }
    BattleCoinReport* getBattleBarCoin() override { return coins; }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) override { return area->convertToWorldSpace(block->getPosition()); }
    void bigBombEffect() override { ++bigBombs; }

    // Plain pointers that the board does not own. The area must be set before getBlockCenterPos,
    // which dereferences it; a report left null is returned as null.
    BattleBlocksArea* area = nullptr;
    BattleScoreReport* score = nullptr;
    BattleClockReport* clock = nullptr;
    BattleCoinReport* coins = nullptr;
    int bigBombs = 0;
};
