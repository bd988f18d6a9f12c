#pragma once

#include "battle/BattleMode.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PropButtonReport;
class StageInfo;

/// The common base of the stage rule sets (game mode `Gate`): the four
/// in-battle prop buttons, locked while the game is paused, frozen or over;
/// the end of the stage, handed to the board once; the trim notice before a
/// reshuffle; and the stage version of the Classic rules: a stage is played
/// as rounds, each laid out from the stage's layout for that round, and
/// clearing the last round wins it. No automatic hints, bonus props or hot
/// mode. The stage is the one `StageMgr` plays.
class GateBattleMode : public BattleMode {
public:
    /// Seconds between a cleared round and the next deal.
    static constexpr float kNextRoundDelay = 0.78f;
    /// One cell of a layout as read: the board cell and its character.
    using LayoutCell = std::pair<int, char>;

    GateBattleMode();

    void initMode() override;
    void startGame() override;
    void pauseGame() override;
    void resumeGame() override;
    void gameFreeze(bool freeze) override;
    void checkElimResult() override;
    void updateBlockTypes() override;
    void manualRelayout() override;
    virtual void initPropPanel();
    virtual void updateRoundsLabel();
    /// Ends the stage, won or lost, once: later calls do nothing.
    virtual void settleStage(bool won);

    void genStageBlocks();
    void resetInvalidBlocks();
    void genBlockIcons();
    void randMapAllBlocks();
    virtual void checkAnswer();
    virtual bool remainBlocksCanElim(int& i1, int& i2);

    // The answer check with its trim notice, and the reshuffles behind it.
    virtual void checkAnswerWithEffect(bool withNotice);
    /// Reshuffles only while no pair links (bounded, see BattleGrid).
    virtual void trimForAnswer();
    /// Reshuffles at least once, then while no pair links (bounded).
    virtual void forceTrim();
    /// The trim notice: the clock stops for 1 s, the battle buttons are off,
    /// a notice shows; 1 s later the board shakes, 0.4 s later `callback`
    /// reshuffles and the buttons come back (unless the stage has ended).
    void runTrim(bool manual, std::function<void()> callback);
    void trimEffectEnter();
    void trimEffectDone();

    void refreshPropBtns();
    const std::map<int, PropButtonReport*>& getPropBtns() const { return m_propBtns; }
    int getRounds() const { return m_rounds; }
    void setRounds(int rounds) { m_rounds = rounds; }
    bool isStageSettled() const { return m_settled; }

    /// The stage being played.
    static const StageInfo& stageInfo();
    /// The cells of a layout in reading order: the k-th cell character is
    /// cell 83 - k; characters other than '0' to '3' are skipped. Only the
    /// first 84 cell characters are read; a layout of another size is logged.
    static std::vector<LayoutCell> readLayout(const std::string& layout, const char* who);
    /// A picture count the deal can use: 1..19 (others are logged and clamped).
    static int usableKinds(int kinds, const char* who);

protected:
    void setPropBtnsTouch(bool canTouch);
    /// Whether the prop buttons may be touched now: the battle runs and the
    /// stage has not ended.
    bool propBtnsUsable() const { return m_gameStatus == StatusRunning && !m_settled; }

    int m_rounds = 0;
    std::map<int, PropButtonReport*> m_propBtns; ///< not owned: children of this node
    bool m_settled = false;
};
