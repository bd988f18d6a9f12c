#pragma once

#include "battle/screen/BattleBoardBase.h"

#include <string>

class AnimCatcherItem;
class AnimCatcherPanel;
class AwardDialog;
class BaseFireWorks;
class BaseLabelBMFont;
class GateBattleBarClock;
class GateTargetPanel;
class ReviveDialog;

/// The board of a stage battle: the stage and round labels, the stage clock
/// with its star bands, the targets shown before play, the thunder target
/// catcher, the star catcher, the first-time guides, the revive offer when the
/// clock runs out and the end of the stage up to the result page. The stage's
/// rules are its mode's; the mode ends the stage through `settleStage`.
class GateBattleBoard : public BattleBoardBase {
public:
    /// Seconds a revive puts on the clock.
    static constexpr int kReviveTime = 21;
    static constexpr int kGuideZ = 1100;
    static constexpr int kDialogZ = 1200;

    GateBattleBoard() = default;
    static GateBattleBoard* create();
    bool init() override;

    /// Shows the stage's targets first; the guides and the countdown follow.
    void startCountDown() override;
    /// The end of the stage, once: later calls do nothing.
    void settleStage(bool passed) override;

    void updateRoundsLabel(const std::string& text) override;
    void enableBattleBtns(bool enable) override;
    void showStartPropGuide() override {}
    PropButtonReport* createPropButton(int propType, const std::string& picture) override;
    void showBattleNotice(const BattleNoticeMessage& notice) override;

    void showGateTarget();
    void showUserGuide();
    /// Whether a prop unlocked at the playing stage has its guide still due.
    bool hasPropGuide() const;
    void onTargetCollectAnim(eng::Node* panel);
    void onGuideFromEnter(AnimCatcherItem* item);
    void onTargetShowDone(eng::Node* panel);
    void onGuideDone(eng::Node* guide);

    /// The clock's listener, on every step of its countdown.
    void onClockTimeOut(eng::Node* clock);
    void showRevive();
    void onRevived(eng::Node* dialog);
    void onDied(eng::Node* dialog);

    void notifyWin(float seconds);
    void onWinShown();
    /// Waits for the flying pictures and stars, then the awards or the result page.
    void waitMove(eng::Node* sender = nullptr);
    /// The stage has never been passed and its difficulty has first-pass awards.
    bool hasBossAwards() const;
    void runBossAwards();
    void onBossAwardsDone(eng::Node* dialog);
    void runGameOver();
    void showGameOver();

    bool isStagePassed() const { return m_stagePassed; }
    bool isSettled() const { return m_settled; }
    BaseLabelBMFont* getStageLabel() const { return m_stageLabel; }
    BaseLabelBMFont* getRoundsLabel() const { return m_roundsLabel; }
    GateBattleBarClock* getGateClock() const { return m_gateClock; }
    AnimCatcherPanel* getCatcher() const { return m_catcher; }
    GateTargetPanel* getTargetPanel() const { return m_targetPanel; }
    ReviveDialog* getReviveDialog() const { return m_reviveDialog; }
    AwardDialog* getAwardDialog() const { return m_awardDialog; }
    BaseFireWorks* getFireworks() const { return m_fireworks; }
    int getRevives() const { return m_revives; }

protected:
    ~GateBattleBoard() override;

private:
    void keepLabelsOffTheField();

    bool m_stagePassed = false;
    bool m_settled = false;
    bool m_targetsShown = false;
    bool m_reviveShown = false;
    bool m_gameOverRun = false;
    int m_revives = 0; ///< revives taken in this battle
    BaseLabelBMFont* m_stageLabel = nullptr;   ///< child
    BaseLabelBMFont* m_roundsLabel = nullptr;  ///< child
    GateBattleBarClock* m_gateClock = nullptr; ///< child (also m_barClock)
    AnimCatcherPanel* m_catcher = nullptr;     ///< child of a thunder stage's board (also m_animCatcherPanel)
    GateTargetPanel* m_targetPanel = nullptr;  ///< child while it shows
    ReviveDialog* m_reviveDialog = nullptr;    ///< child while it shows
    AwardDialog* m_awardDialog = nullptr;      ///< child while it shows
    BaseFireWorks* m_fireworks = nullptr;      ///< child while it runs
};
