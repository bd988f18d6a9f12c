#pragma once

#include "battle/BattleControl.h"
#include "battle/GameModes.h"
#include "battle/screen/BattleBarClockBase.h"
#include "battle/screen/BattleBarCoin.h"
#include "battle/screen/BattleReports.h"
#include "battle/screen/BattleScore.h"
#include "battle/screen/StarCatcher.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <string>

#include <functional>

class BaseSprite;
class BattleCloud;
class BattleCountDown;
class BattleMode;

/// What the free-play and stage boards share: the battle mode's life, the
/// start count-down, pause, resume and freeze, the low-time warning, the
/// big-bomb sequence and the parts of the set-up both build alike. A board is
/// the screen side the mode reports to; every reference below starts empty and
/// the subclasses' set-up fills what they show. The board owns its mode.
class BattleBoardBase : public BaseNode, public BattleControl, public BattleBoardReport {
public:
    static constexpr int kPauseBtnPriority = 601;

    BattleBoardBase() = default;

    /// Holds the mode, the board's own steps, the count-down, the clock, the
    /// warning and the clouds.
    void pauseGame() override;
    /// Lets them go again, the pause button with them, then puts back a frozen
    /// or settling state the pause began in.
    void resumeGame() override;
    /// Drops the current mode and runs a new one for the pair: its set-up, then
    /// the board's start count-down. A pair the factory does not know leaves
    /// the board without a mode.
    virtual void switchGameMode(GameModes mode, GameSubModes subMode);
    virtual void startCountDown();
    virtual BaseSprite* getBattleBg() { return m_battleBg; }
    virtual BattleMode* getBattleMode() { return m_battleMode.get(); }
    BattleBlocksArea* getBattleBlocksArea() override { return m_blocksArea; }
    BattleScore* getBattleScore() override { return m_battleScore; }
    BattleBarClockBase* getBattleBarClock() override { return m_barClock; }
    BattleBarCoin* getBattleBarCoin() override { return m_barCoin; }
    TargetPanelReport* getAnimCatcherPanel() override { return m_animCatcherPanel; }
    StarCatcher* getStarCatcher() override { return m_starCatcher; }
    eng::Vec2 getBlockCenterPos(BattleBlock* block) override;
    /// Freezes the game; 0.3 s later every block explodes; 1.2 s after the
    /// start the game goes on and the mode deals or hatches again.
    void bigBombEffect() override;
    virtual void bigBombEffectHandling();
    virtual void bigBombEffectDone();
    virtual void changeBattleBg(const std::string& image);
    /// Freezes or thaws the mode, the clock, the warning and the clouds.
    void gameFreeze(bool freeze) override;
    eng::Node* getBoardNode() override { return this; }

    /// The start count-down on the block area; `silent` shows and plays nothing.
    void countDownSilent(bool silent);
    void countDownFinish(eng::Node* countDown);
    BattleCountDown* getCountDown() const { return m_countDown; }
    BaseSprite* getPauseButton() const { return m_pauseBtn; }
    eng::Node* getWarningOverlay() const { return m_warningOverlay; }
    void onPauseBtnClicked(eng::Node* sender);

protected:
    ~BattleBoardBase() override;

    /// Removes the mode from the board and lets it go.
    void cleanupGameMode();
    /// The set-up both boards share, each on the board of the window's size:
    /// the background picture centred at the best scale, the block area
    /// `lift` above the window's centre and the pause button in the top-right
    /// corner. Called in this order, before the rest of the board.
    void addBattleBg(const char* image);
    void addBlocksArea(float lift);
    void addPauseButton(float scale);
    /// The flashing red frame of the last seconds, once however often asked.
    void showWarning();
    void hideWarning();
    void warningSound();
    /// Runs `step` on this board after `delay` seconds, holding with the board's pause.
    void runAfter(float delay, std::function<void()> step);

    BaseSprite* m_battleBg = nullptr;          ///< child
    BattleCloud* m_cloud = nullptr;            ///< child (stage board)
    BaseSprite* m_pauseBtn = nullptr;          ///< child
    eng::RefPtr<BattleMode> m_battleMode;      ///< also a child
    BattleBlocksArea* m_blocksArea = nullptr;  ///< child
    BattleScore* m_battleScore = nullptr;      ///< child
    BattleBarClockBase* m_barClock = nullptr;  ///< child
    BattleBarCoin* m_barCoin = nullptr;        ///< child (free-play board)
    TargetPanelReport* m_animCatcherPanel = nullptr; ///< a child (stage board)
    StarCatcher* m_starCatcher = nullptr;      ///< child (stage board)
    BattleCountDown* m_countDown = nullptr;    ///< a child of the block area while it runs
    eng::Node* m_warningOverlay = nullptr;     ///< child while shown

private:
    /// A pause taken while the game was frozen (count-down, big bomb, time up)
    /// or settling resumes into that state, never into play.
    void restoreStateAfterResume();
    /// The clock, the warning and the clouds held or let go together.
    void holdTimedParts(bool hold);

    int m_statusBeforePause = 1; ///< the mode's status when the last pause began
};
