/*
 * Leads a stage battle from its target panel to the result page, mostly as a chain of callbacks.
 * `startCountDown` shows the targets, the panel's end opens a guide or starts the countdown, and
 * the clock's listener then raises the warning or the revive offer. Every ending goes through
 * `settleStage`, which latches `m_settled`, and then `waitMove`, which holds back until the flying
 * pictures and stars have landed. From there the first-pass awards may show before `runGameOver`
 * opens the result page. The flags `m_targetsShown`, `m_reviveShown`, `m_settled` and
 * `m_gameOverRun` keep repeated callbacks from running a step twice.
 */
#include "battle/screen/GateBattleBoard.h"

#include "app/ReviveDialog.h"
#include "app/RoleGuide.h"
#include "app/SceneMgr.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleSound.h"
#include "battle/BoardMetrics.h"
#include "battle/GateBattleMode.h"
#include "battle/screen/AnimCatcherItem.h"
#include "battle/screen/AnimCatcherPanel.h"
#include "battle/screen/BattleCloud.h"
#include "battle/screen/BattleHitShow.h"
#include "battle/screen/GateBattleBarClock.h"
#include "battle/screen/GateTargetItem.h"
#include "battle/screen/GateTargetPanel.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "meta/AwardDialog.h"
#include "meta/UserAchieveInfo.h"
#include "props/GatePropButton.h"
#include "props/PropItemTypes.h"
#include "stage/StageInfo.h"
#include "stage/StageMgr.h"
#include "ui/BaseFireWorks.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <algorithm>

namespace {
const char* const kBackground = "battleBg/battleBgGate.jpg";
const char* const kWinFrame = "screenEffect/win.png";
constexpr int kCatcherZ = 10;
constexpr int kStarCatcherZ = 10;
constexpr int kFireworksZ = 10;
// Above the notices at 1000, but below the guides at `kGuideZ` 1100 and the dialogs at `kDialogZ`
// 1200, which must cover it.
constexpr int kTargetPanelZ = 1050;
constexpr int kNoticeZ = 1000;
constexpr int kReviveDialogStyle = 98;
constexpr int kAwardDialogStyle = 66;
constexpr float kLabelScale = 0.8f;
constexpr float kTargetPanelScale = 1.5f;
constexpr float kGameOverDelay = 0.5f;
} // namespace

GateBattleBoard* GateBattleBoard::create()
{
    return eng::createAutoreleased<GateBattleBoard>();
}

GateBattleBoard::~GateBattleBoard()
{
    // Done in this destructor's body, while virtual calls on the board still reach this class; in
    // the base destructor they no longer would.
    cleanupGameMode();
    ScreenResources::release(ScreenResources::GateBattleBoard);
}

bool GateBattleBoard::init()
{
    if (!BattleBoardBase::init())
        return false;
    ScreenResources::load(ScreenResources::GateBattleBoard);
    const eng::Size win = eng::Director::shared().getWinSize();
    const float w = win.width;
    const float h = win.height;
    setContentSize(win);
    StageMgr& stages = StageMgr::shared();
    const StageInfo& stage = stages.getPlayingStageInfo();

    addBattleBg(kBackground);

    m_cloud = BattleCloud::create();
    m_cloud->setCenterSpeed(ResolutionUtils::isIphone4() ? 4 : 5);
    m_cloud->setAnchorPoint(eng::Vec2::ZERO);
    m_cloud->setPosition(0, 0);
    m_cloud->setContentSize(win);
    addChild(m_cloud);

    // The field has to stand before the labels and the catcher are placed, because both are fitted
    // against its world position further down.
    addBlocksArea(30);
    addPauseButton(0.85f);

    LangUtils& lang = LangUtils::shared();
    const std::string font = lang.getI18nFont("fonts/battleScoreNum");
    m_stageLabel = BaseLabelBMFont::create();
    m_stageLabel->setFntFile(font);
    // Stage numbers count from 0, so number 0 is shown as 1.
    m_stageLabel->setString(lang.getText("stage") + " " + std::to_string(stages.getPlayingStageNum() + 1));
    m_stageLabel->setAnchorPoint(eng::Vec2(0, 1));
    m_stageLabel->setPosition(10, h - 15);
    m_stageLabel->setScale(kLabelScale);
    addChild(m_stageLabel);

    m_roundsLabel = BaseLabelBMFont::create();
    m_roundsLabel->setFntFile(font);
    m_roundsLabel->setAnchorPoint(eng::Vec2(0, 1));
    // One line under the stage label. The content size is unscaled, so it is multiplied by the
    // label scale: a stage label 40 high puts this one at h - 15 - 32 = h - 47.
    m_roundsLabel->setPosition(10, h - 15 - kLabelScale * m_stageLabel->getContentSize().height);
    m_roundsLabel->setScale(kLabelScale);
    // Hidden where there is no round to count: on thunder stages and on stages with a single
    // round.
    m_roundsLabel->setVisible(!stage.isThunderGate() && stage.getRounds() != 1);
    addChild(m_roundsLabel);
    // Needs both labels at their normal places and the stage label's text set, since it measures
    // from them.
    keepLabelsOffTheField();

    m_gateClock = GateBattleBarClock::create();
    m_gateClock->setOnTimeOut(this, clickHandler(&GateBattleBoard::onClockTimeOut));
    // Anchored at the middle of its lower edge, so the y below is where the bar's bottom lies: a
    // bar 40 high gets h - 44.
    m_gateClock->setAnchorPoint(eng::Vec2(0.5f, 0));
    // At most 30 below the top, and never cut by it: the bar is taller than 30.
    m_gateClock->setPosition(w / 2, std::min(h - 30, h - m_gateClock->getContentSize().height - 4));
    addChild(m_gateClock);
    // The same clock under the base class's pointer, so both names must change together.
    m_barClock = m_gateClock;

    // Only thunder stages have a catcher. On the others `m_catcher` stays null, which is why
    // `onTargetCollectAnim` and `waitMove` test it first.
    if (stage.isThunderGate()) {
        m_catcher = AnimCatcherPanel::create();
        m_catcher->setPosition(0, 0);
        m_catcher->setAnchorPoint(eng::Vec2::ZERO);
        m_catcher->setThunderInfos(stage.getThunderInfos());
        addChild(m_catcher, kCatcherZ);
        m_animCatcherPanel = m_catcher;
        // Clear of the field's first column, where new pictures may hatch.
        const float fieldLeft = m_blocksArea->convertToWorldSpace(eng::Vec2(board_metrics::blockWidth(), 0)).x;
        m_catcher->fitLeftOf(fieldLeft - 4);
    }

    m_starCatcher = StarCatcher::create();
    m_starCatcher->setAnchorPoint(eng::Vec2::ZERO);
    m_starCatcher->setPosition(w / 2, h - 30);
    addChild(m_starCatcher, kStarCatcherZ);
    return true;
}

// Compares the box the round label will fill with one cell of the field, column 1 and row 5
// counted from 0, both in world coordinates. If they do not meet, the labels keep the places
// `init` gave them.
void GateBattleBoard::keepLabelsOffTheField()
{
    // Where the field reaches close to the window's corner (the narrower
    // screen classes), its top-left cell would sit under the labels: the stage
    // label shrinks to stay above it and the round label moves to the free
    // bottom-left corner.
    const float w = board_metrics::blockWidth();
    const float h = board_metrics::blockHeight();
    const eng::Vec2 low = m_blocksArea->convertToWorldSpace(eng::Vec2(w, 5 * h));
    const eng::Vec2 high = m_blocksArea->convertToWorldSpace(eng::Vec2(2 * w, 6 * h));
    const eng::Rect cell(low.x, low.y, high.x - low.x, high.y - low.y);
    const eng::Size stageSize = m_stageLabel->getContentSize();
    const float top = m_stageLabel->getPositionY();
    // The round text comes with the mode; it is as tall as the stage label's and about as wide as "x 10/10".
    const float lineHeight = stageSize.height * kLabelScale;
    // The label hangs from its top edge, so the box starts one line below its y. The width is 180
    // * 0.8 = 144.
    const eng::Rect rounds(10, m_roundsLabel->getPositionY() - lineHeight, 180 * kLabelScale, lineHeight);
    if (!rounds.intersectsRect(cell))
        return;
    // The height test also guards the division below, as an empty label would have no height.
    if (stageSize.height > 0 && top - stageSize.height * kLabelScale < cell.getMaxY() + 2) {
        const float raised = getContentSize().height - 6;
        m_stageLabel->setPositionY(raised);
        // Fits the label between the cell and the raised top. With a board 320 high, a cell top at
        // 284 and a label 40 high, the room is 314 - 284 - 2 = 28 and the scale 28 / 40 = 0.7. The
        // floor of 0.55 wins when there is less room.
        m_stageLabel->setScale(std::max(0.55f, std::min(kLabelScale, (raised - cell.getMaxY() - 2) / stageSize.height)));
    }
    // The anchor moves to the bottom-left corner with the label, so that 14 is the height of the
    // text's lower edge.
    m_roundsLabel->setAnchorPoint(eng::Vec2::ZERO);
    m_roundsLabel->setPosition(10, 14);
}

PropButtonReport* GateBattleBoard::createPropButton(int propType, const std::string& picture)
{
    // The button gets a plain pointer to the mode; `m_battleMode` stays the owner.
    return GatePropButton::create(propType, picture, m_battleMode.get());
}

// --- start ---------------------------------------------------------------------------

void GateBattleBoard::startCountDown()
{
    // The countdown itself starts later, from `showUserGuide` or `onGuideDone`, after the panel
    // has finished.
    showGateTarget();
}

void GateBattleBoard::showGateTarget()
{
    // Nothing clears this flag, so a board shows its targets once, however often the start is
    // called.
    if (m_targetsShown)
        return;
    m_targetsShown = true;
    // Nothing is played or used while the targets show.
    gameFreeze(true);
    const StageInfo& stage = StageMgr::shared().getPlayingStageInfo();
    GateTargetPanel* panel = GateTargetPanel::create();
    // Must come before `runShowAction`, which adds the crying and collecting steps only if the
    // panel already has tiles.
    panel->setThunderInfos(stage.getThunderInfos());
    LangUtils& lang = LangUtils::shared();
    if (stage.isThunderGate()) {
        panel->setTargetMsg(lang.getText("gateTargetMsg0"));
        panel->setUseTargetTip(false);
        panel->setOnCollectAnim(this, clickHandler(&GateBattleBoard::onTargetCollectAnim));
    } else {
        panel->setTargetMsg(lang.getText("gateTargetMsg1"));
        panel->setUseTargetTip(true);
    }
    // The title stands above the panel's top: on the lower screens the panel
    // shrinks so that both fit, and the two are centred together.
    const eng::Size size = panel->getContentSize();
    // With a panel 400 high, a title reaching 440 and a board 456 high, the scale is (456 - 16) /
    // 440 = 1. The panel's centre then goes to 228 - 20 = 208, so panel and title together span 8
    // to 448, with 8 left free at both ends.
    const float drawnTop = std::max(size.height, panel->getTitle()->getBoundingBox().getMaxY());
    const float scale = std::min(kTargetPanelScale, (getContentSize().height - 16) / drawnTop);
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    panel->setPosition(getContentSize().width / 2, getContentSize().height / 2 - (drawnTop - size.height) * scale / 2);
    panel->setScale(scale);
    // Set before the show starts, because its last step calls this handler and the battle goes on
    // only from there.
    panel->setOnShowActionDone(this, clickHandler(&GateBattleBoard::onTargetShowDone));
    panel->runShowAction();
    addChild(panel, kTargetPanelZ);
    m_targetPanel = panel;
}

void GateBattleBoard::onTargetShowDone(eng::Node*)
{
    // The panel removes itself after this.
    m_targetPanel = nullptr;
    showUserGuide();
}

void GateBattleBoard::onTargetCollectAnim(eng::Node*)
{
    // Both ends of the flight are needed: the panel gives the start positions and the catcher
    // receives the pictures.
    if (!m_catcher || !m_targetPanel)
        return;
    const std::vector<StageThunderInfo>& targets = StageMgr::shared().getPlayingStageInfo().getThunderInfos();
    // Registered before the first `guideFrom`, so that no picture can enter without its tile being
    // hidden.
    m_catcher->setOnGuideFromEnter(this, static_cast<AnimCatcherPanel::ItemHandler>(&GateBattleBoard::onGuideFromEnter));
    for (size_t i = 0; i < targets.size(); ++i) {
        const int type = targets[i].getElimBlockType();
        float scale = m_targetPanel->getScale();
        // Ice is drawn at 0.6 of the other pictures in `GateTargetItem::pictureScale`, so the
        // flying copy needs the same factor: a panel at 1.5 gives 0.9.
        if (type == GateTargetItem::kIceType)
            scale *= 0.6f;
        // The third argument grows by 0.2 per target, the same step by which the panel's `animCry`
        // staggers its tiles.
        m_catcher->guideFrom(m_targetPanel->getBlockPos(type), type, 0.2f * static_cast<float>(i), scale);
    }
}

void GateBattleBoard::onGuideFromEnter(AnimCatcherItem* item)
{
    // The tile disappears as its flying copy enters, so that one picture seems to leave the panel.
    if (m_targetPanel && item)
        m_targetPanel->animOut(item->getBlockType());
}

void GateBattleBoard::showUserGuide()
{
    ResMgr& res = ResMgr::shared();
    const char* text = nullptr;
    // At most one guide shows per battle. The welcome comes first, so a player who meets it on
    // stage number 3 (shown as 4) gets the ice guide only in a later battle there. Each flag is
    // set as its guide is chosen.
    if (!res.getGuideGateWel()) {
        res.setGuideGateWel(true);
        text = "guideGateWel2";
    } else if (StageMgr::shared().getPlayingStageNum() == 3 && !res.getGuideGateIce()) {
        res.setGuideGateIce(true);
        text = "guideGateIce";
    }
    if (!text) {
        // With no guide to tap away, the countdown follows at once and is told whether a prop
        // guide is still due.
        countDownSilent(hasPropGuide());
        return;
    }
    // The guide is seen once it shows: a quit before the tap must not show it again.
    res.flushUserInfo();
    RoleGuide* guide = RoleGuide::create();
    guide->setAnchorPoint(eng::Vec2::ZERO);
    guide->setPosition(0, 0);
    guide->setGuideMsg(LangUtils::shared().getText(text));
    guide->setTouchFullScreen(true);
    guide->setOnSubmit(this, clickHandler(&GateBattleBoard::onGuideDone));
    guide->guideMoveInDelay();
    addChild(guide, kGuideZ);
}

void GateBattleBoard::onGuideDone(eng::Node*)
{
    // After a role guide the countdown gets false, whatever `hasPropGuide` would answer.
    countDownSilent(false);
}

bool GateBattleBoard::hasPropGuide() const
{
    // The prop buttons belong to the stage mode, so without one there is nothing to guide.
    auto* mode = dynamic_cast<GateBattleMode*>(m_battleMode.get());
    if (!mode)
        return false;
    const ResMgr& res = ResMgr::shared();
    for (const auto& entry : mode->getPropBtns()) {
        auto* button = dynamic_cast<GatePropButton*>(entry.second);
        if (!button || !button->isUnlockStage())
            continue;
        // Starts as true so that an unknown prop type is logged and then counts as guided, instead
        // of asking for a guide that does not exist.
        bool guided = true;
        switch (button->getPropType()) {
        case GateTip: guided = res.getGuideGateTip(); break;
        case GateRelayout: guided = res.getGuideGateRelayout(); break;
        case GateBomb: guided = res.getGuideGateBomb(); break;
        case GateTimeFreeze: guided = res.getGuideGateTimeFreeze(); break;
        default: eng::Log::printf("hasPropGuide get unknown prop!!%d", button->getPropType()); break;
        }
        if (!guided)
            return true;
    }
    return false;
}

// --- the clock and the revive offer --------------------------------------------------

void GateBattleBoard::onClockTimeOut(eng::Node*)
{
    // The fill chooses one of three cases. With a two-star band of 40, a fill of 41 hides the
    // warning, 40 already shows it, and 0 freezes the game and makes the revive offer. Time added
    // later can lift the fill over the band and so clear the warning.
    const float percentage = m_gateClock->getRemainPercentage();
    if (percentage <= 0) {
        // The offer comes once per empty bar, and never to an ended stage.
        if (m_reviveShown || m_settled)
            return;
        hideWarning();
        gameFreeze(true);
        showRevive();
    } else if (percentage <= StageMgr::shared().getPlayingHardInfo().getStar2()) {
        showWarning();
    } else {
        hideWarning();
    }
}

void GateBattleBoard::showRevive()
{
    // Set before anything else, so that further reports of an empty bar do not open a second
    // offer.
    m_reviveShown = true;
    BattleSound::playEffect("gameOver");
    SoundMgr::shared().stopMusic();
    ReviveDialog* dialog = ReviveDialog::createWithBtn(kReviveDialogStyle);
    // Without a dialog nobody could answer the offer, so the stage ends as failed at once.
    if (!dialog) {
        settleStage(false);
        return;
    }
    dialog->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    dialog->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    dialog->setOnSubmit(this, clickHandler(&GateBattleBoard::onRevived), clickHandler(&GateBattleBoard::onDied));
    addChild(dialog, kDialogZ);
    m_reviveDialog = dialog;
}

void GateBattleBoard::onRevived(eng::Node*)
{
    SoundMgr::shared().playMusic("battleMusic", true);
    if (m_reviveDialog) {
        m_reviveDialog->removeFromParent();
        m_reviveDialog = nullptr;
    }
    // A revive counts twice: here for this battle, and below in the player's achievement data.
    m_revives += 1;
    ResMgr& res = ResMgr::shared();
    UserAchieveInfo& achieve = res.getUserAchieveInfo();
    achieve.setAchieveRevive(achieve.getAchieveRevive() + 1);
    res.reloadAchieveData(UserAchieveInfo::AchieveRevive);
    // Each revive also gives one tip prop. It is added before the mode refreshes its buttons.
    res.incPropItem(GateTip, 1);
    if (auto* mode = dynamic_cast<GateBattleMode*>(m_battleMode.get()))
        mode->refreshPropBtns();
    // The time goes on while `m_reviveShown` is still set, so a report of an empty bar during this
    // call cannot reopen the offer.
    m_gateClock->addDelayTime(kReviveTime);
    // The bar may empty again: the offer comes again.
    m_reviveShown = false;
    // Undoes the freeze from `onClockTimeOut`, last, when the clock has time again.
    gameFreeze(false);
}

void GateBattleBoard::onDied(eng::Node*)
{
    if (m_reviveDialog) {
        m_reviveDialog->removeFromParent();
        m_reviveDialog = nullptr;
    }
    // Through the mode, so that it also knows the stage has ended.
    if (auto* mode = dynamic_cast<GateBattleMode*>(m_battleMode.get()))
        mode->settleStage(false);
    // Ends the stage even when the mode is not a stage mode. If the mode has already called back
    // into the board, `m_settled` turns this call into nothing.
    settleStage(false);
}

// --- settling ------------------------------------------------------------------------

void GateBattleBoard::settleStage(bool passed)
{
    // The first result stands: a failure reported after a pass, or the reverse, changes nothing.
    if (m_settled)
        return;
    m_settled = true;
    // A pair already on its way when the clock ran out can still win the stage under the offer.
    if (m_reviveDialog) {
        // The dialog goes together with its buttons, so neither `onRevived` nor `onDied` can be
        // chosen for a stage that has ended.
        m_reviveDialog->removeFromParent();
        m_reviveDialog = nullptr;
    }
    if (passed)
        BattleSound::playEffect("gatePassed");
    m_stagePassed = passed;
    hideWarning();
    gameFreeze(true);
    enableBattleBtns(false);
    // A failed stage goes straight on to `waitMove`. A passed one gets there through the win
    // notice, set to 3 seconds, whose end calls `onWinShown`.
    if (!passed) {
        waitMove();
        return;
    }
    notifyWin(3);
    if (!m_fireworks) {
        m_fireworks = BaseFireWorks::create();
        m_fireworks->setAnchorPoint(eng::Vec2::ZERO);
        m_fireworks->setPosition(0, 0);
        addChild(m_fireworks, kFireworksZ);
        // Repeats with no end of its own; `runGameOver` removes it.
        m_fireworks->runFireworksRepeat();
    }
}

void GateBattleBoard::notifyWin(float seconds)
{
    BattleHitShow* notice = BattleHitShow::create();
    notice->setHitMsgTitleSprite(kWinFrame);
    notice->setShowStyle(BattleHitShow::StylePopup2);
    notice->setTotalTime(seconds);
    notice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    notice->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    notice->setOnShowDone(this, static_cast<BattleHitShow::DoneHandler>(&GateBattleBoard::onWinShown));
    addChild(notice, kNoticeZ);
    notice->showNotify();
}

void GateBattleBoard::onWinShown()
{
    waitMove();
}

void GateBattleBoard::waitMove(eng::Node*)
{
    // Registers itself as the listener and returns, then starts again from the top when called
    // back. If pictures and then stars are still flying, it runs three times before it goes on.
    // The sender is ignored, so a direct call may pass none.
    if (m_catcher && m_catcher->isAnimMoving()) {
        m_catcher->setOnAnimMoveDone(this, clickHandler(&GateBattleBoard::waitMove));
        return;
    }
    if (m_starCatcher && m_starCatcher->isStarMoving()) {
        m_starCatcher->setOnStarMoveDone(this, clickHandler(&GateBattleBoard::waitMove));
        return;
    }
    const int stage = StageMgr::shared().getPlayingStageNum();
    // Stage numbers 1 to 4, shown as 2 to 5, skip the awards dialog here even if awards are due.
    // Number 0 and those from 5 on can show it.
    if (m_stagePassed && (stage < 1 || stage > 4) && hasBossAwards()) {
        runBossAwards();
        return;
    }
    runGameOver();
}

namespace {

/// The setting that records, with the payment itself, that the first-pass
/// awards of the playing stage and difficulty were paid: the stage record is
/// written later by the result page, and a kill in between must not pay twice.
std::string bossAwardsPaidKey()
{
    // Difficulty 1 and stage number 7 give "gateBossPaid-1-7". The number is the one counted from
    // 0, not the one on the label.
    return "gateBossPaid-" + std::to_string(ResMgr::shared().getPlayingStageHard()) + "-" +
        std::to_string(StageMgr::shared().getPlayingStageNum());
}

} // namespace

bool GateBattleBoard::hasBossAwards() const
{
    // No stars in the record is read as never passed. The setting covers the time between the
    // payment and the writing of that record.
    StageMgr& stages = StageMgr::shared();
    return stages.getPlayingStageRecord().getStars() == 0 && !stages.getPlayingHardInfo().getAwards().empty() &&
        !UserSettings::shared().getBool(bossAwardsPaidKey(), false);
}

void GateBattleBoard::runBossAwards()
{
    if (m_awardDialog)
        return;
    AwardDialog* dialog = AwardDialog::createWithBtn(kAwardDialogStyle);
    // Without a dialog the end of the stage still has to go on, or the board would stay frozen.
    if (!dialog) {
        runGameOver();
        return;
    }
    dialog->setBgStyle(0);
    dialog->setAnchorPoint(eng::Vec2::ZERO);
    dialog->setPosition(0, 0);
    dialog->setAwards(StageMgr::shared().getPlayingHardInfo().getAwards());
    LangUtils& lang = LangUtils::shared();
    dialog->setTitleMsg(lang.getText("gatePassBossTitle"));
    dialog->setTipMsg(lang.getText("gatePassBossMsg"));
    // Paid only while the stage is still unpassed: a stage record written
    // meanwhile means these awards were already due once.
    dialog->setOnClaim([] {
        if (StageMgr::shared().getPlayingStageRecord().getStars() != 0 ||
            UserSettings::shared().getBool(bossAwardsPaidKey(), false))
            return false;
        // Written before true is returned, so a second claim for the same stage and difficulty
        // gets false.
        UserSettings::shared().setBool(bossAwardsPaidKey(), true);
        return true;
    });
    // Both of the dialog's answers lead to the same place: the result page follows whichever is
    // chosen.
    dialog->setOnSubmit(this, clickHandler(&GateBattleBoard::onBossAwardsDone),
        clickHandler(&GateBattleBoard::onBossAwardsDone));
    dialog->setVisible(true);
    addChild(dialog, kDialogZ);
    m_awardDialog = dialog;
}

void GateBattleBoard::onBossAwardsDone(eng::Node*)
{
    if (m_awardDialog) {
        m_awardDialog->removeFromParent();
        m_awardDialog = nullptr;
    }
    runGameOver();
}

void GateBattleBoard::runGameOver()
{
    // Reached from `waitMove`, `runBossAwards` and `onBossAwardsDone`; the flag keeps it to one
    // result page.
    if (m_gameOverRun)
        return;
    m_gameOverRun = true;
    if (m_fireworks) {
        m_fireworks->removeFromParent();
        m_fireworks = nullptr;
    }
    runAfter(kGameOverDelay, [this] { showGameOver(); });
}

void GateBattleBoard::showGameOver()
{
    // A pass takes at least one star to the result page, even if the clock stands at none, because
    // no stars is what `hasBossAwards` reads as never passed.
    if (m_stagePassed && m_gateClock->getBarStars() == GateBattleBarClock::NoStar)
        m_gateClock->setBarStars(GateBattleBarClock::OneStar);
    SceneMgr::shared().runGateGameOverPage(m_stagePassed, m_gateClock->getBarStars());
}

// --- buttons and notices ------------------------------------------------------------

void GateBattleBoard::updateRoundsLabel(const std::string& text)
{
    m_roundsLabel->setString(text);
}

void GateBattleBoard::enableBattleBtns(bool enable)
{
    // An ended stage keeps its buttons off: a prop used then would settle it again.
    const bool on = enable && !m_settled;
    // Without a stage mode there are no prop buttons to switch, and only the pause button changes.
    if (auto* mode = dynamic_cast<GateBattleMode*>(m_battleMode.get())) {
        for (const auto& entry : mode->getPropBtns())
            entry.second->setCanTouch(on);
    }
    m_pauseBtn->setCanTouch(on);
}

void GateBattleBoard::showBattleNotice(const BattleNoticeMessage& message)
{
    BattleHitShow* notice = BattleHitShow::create();
    if (!message.title.empty())
        notice->setHitMsgTitleSprite(message.title);
    // The text depends on its font: a message that comes without one is not set. The title picture
    // is independent of both.
    if (!message.font.empty()) {
        notice->setHitMsgFntFile(message.font);
        notice->setHitMsg(message.message);
    }
    notice->setShowStyle(message.showStyle);
    notice->setTotalTime(message.seconds);
    notice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    notice->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(notice, kNoticeZ);
    notice->showNotify();
}
