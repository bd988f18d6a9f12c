#pragma once

#include <functional>
#include <memory>
#include <vector>

class BattleMode;
class BlockCell;

/// The hatch loop of Thunder, the same in free play and on the stages. A
/// pass waits (the new pairs placed but invisible), shows the pairs as faint
/// shadows, waits again, then the mode hatches them and begins the next pass;
/// a full board only waits and looks again. The waits follow the step the
/// alive count puts the board in, a random seed drawn per pass, and the
/// mode's difficulty factors, which quick play lowers. The loop's one timer
/// runs on the mode, so it pauses with it.
class BattleModeThunderPace {
public:
    /// `hatch` ends a pass and `nextPass` begins one (both the mode's);
    /// `who` names the rule set in the log lines.
    BattleModeThunderPace(BattleMode& mode, const char* who, std::function<void()> hatch,
                          std::function<void()> nextPass);

    int getStep() const { return m_step; }
    bool isFull() const { return m_step == 4; }
    float getHatchTimeSeed() const { return m_hatchTimeSeed; }
    void setHatchTimeSeed(float seconds) { m_hatchTimeSeed = seconds; }

    /// 0 for an empty board, 4 from `maxBlocks` alive blocks on.
    void updateCurrStep(int alive, int maxBlocks);
    /// Draws a random number only for the steps that use one.
    void updateHatchTimeSeed();
    /// After an elimination: quick play lowers the mode's factors, slow play
    /// of a fuller board restores T2. A cleared board (step 0) lowers T1 by
    /// more; its time bonus is the mode's own.
    void updateGameDifficulty() const;

    /// The first wait of a pass, the factors a pause earned restored first.
    void enterHatchTsp();
    /// The shadows show, then the wait until they hatch.
    void enterHatchSubTsp();
    /// Two new blocks of `kind` join `waiting`, hatching and invisible; they
    /// only carry that state into the cells they are swapped with.
    static void addWaitingPair(std::vector<std::unique_ptr<BlockCell>>& waiting, int kind);
    /// Shows the waiting blocks in full, alive from now on (only the shadows
    /// when `shadowsOnly`). The walls of a stage form hatch with them but stay
    /// out of the alive list. The pending wait stays.
    void showHatched(bool shadowsOnly);
    /// The same, the pending wait dropped first.
    void hatchNow(bool shadowsOnly)
    {
        dropHatchAction();
        showHatched(shadowsOnly);
    }
    /// Whether a wait of the loop is pending.
    bool hasHatchAction() const;
    void dropHatchAction();

private:
    void holdHatchAction(float delay, std::function<void()> next);

    BattleMode& m_mode;
    const char* m_who;
    std::function<void()> m_hatch;
    std::function<void()> m_nextPass;
    int m_step = 0;
    float m_hatchTimeSeed = 0;
};
