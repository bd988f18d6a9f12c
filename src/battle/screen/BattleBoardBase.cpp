/*
 * Runs a battle board around one battle mode: it builds the parts the boards share, swaps modes,
 * and passes holds and releases on to the parts that keep time. Switching to a mode starts the
 * count-down, which freezes the game; its finish callback thaws the game and starts the mode. A
 * pause also stops the board's own actions, while a freeze leaves them running, so the delayed
 * steps of the big bomb still fire. The status saved by a pause is used by the next resume. The
 * block area has to exist before a count-down starts, since the count-down is placed in it.
 */
#include "battle/screen/BattleBoardBase.h"

#include "app/SceneMgr.h"
#include "battle/BattleBlock.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleSound.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/BattleCloud.h"
#include "battle/screen/BattleCountDown.h"
#include "battle/screen/BattleLayer.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kPauseFrame = "battleButton/pauseBtn.png";
const char* const kWarningFrame = "screenEffect/warningScreen.png";
constexpr int kWarningZ = 1001;
} // namespace

BattleBoardBase::~BattleBoardBase()
{
    // A mode can outlive the board while something else holds a reference, so its back pointer is
    // cleared before the board is gone.
    cleanupGameMode();
    ScreenResources::release(ScreenResources::BattleBoardBase);
}

void BattleBoardBase::cleanupGameMode()
{
    if (!m_battleMode)
        return;
    // The mode points back at this board.
    m_battleMode->setBattleBoard(nullptr);
    // Removing the child gives up the parent's reference only; m_battleMode keeps the mode alive
    // until it is cleared below.
    if (m_battleMode->getParent() == this)
        removeChild(m_battleMode.get());
    m_battleMode = nullptr;
}

void BattleBoardBase::switchGameMode(GameModes mode, GameSubModes subMode)
{
    cleanupGameMode();
    BattleMode* created = BattleModeFactory::shared().createBattleMode(mode, subMode);
    // An unknown pair answers an earlier mode, which may still be another board's.
    if (!created || created->getBattleBoard() || created->getParent())
        return;
    // The order matters: the mode knows its board before initMode runs, and startCountDown comes
    // last because its freeze reaches the mode through m_battleMode.
    m_battleMode = created;
    created->setBattleBoard(this);
    created->initMode();
    addChild(created);
    startCountDown();
}

void BattleBoardBase::startCountDown()
{
    countDownSilent(false);
}

void BattleBoardBase::countDownSilent(bool silent)
{
    // A count-down dropped here goes without calling its finish handler, so a restart does not
    // start the mode twice.
    if (m_countDown) {
        m_countDown->removeFromParent();
        m_countDown = nullptr;
    }
    m_countDown = BattleCountDown::create();
    if (!m_countDown)
        return;
    m_countDown->setOnCountFinish(this, clickHandler(&BattleBoardBase::countDownFinish));
    m_countDown->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size area = m_blocksArea->getContentSize();
    m_countDown->setPosition(area.width / 2, area.height / 2);
    m_countDown->setSilentMode(silent);
    m_blocksArea->addChild(m_countDown, 1000);
    // Holds until countDownFinish, for a silent count-down just as long as for a visible one.
    gameFreeze(true);
    m_countDown->startCountDown();
}

void BattleBoardBase::countDownFinish(eng::Node*)
{
    // The finished node removes itself after this callback. Clearing the pointer first means a
    // count-down started from startGame does not find the old one here.
    m_countDown = nullptr;
    gameFreeze(false);
    if (m_battleMode)
        m_battleMode->startGame();
}

void BattleBoardBase::onPauseBtnClicked(eng::Node*)
{
    // Clicks count only in running play, so the button cannot break into a count-down, a big bomb
    // or a settling board.
    if (!m_battleMode || m_battleMode->getGameStatus() != BattleMode::StatusRunning)
        return;
    BattleSound::playEffect("btnClick");
    if (BattleLayer* page = SceneMgr::shared().getBattlePage())
        page->pauseShowDialog();
}

void BattleBoardBase::pauseGame()
{
    BattleControl::pauseGame();
    if (m_battleMode) {
        // Read before the mode is paused; afterwards the pause itself could be what is remembered.
        m_statusBeforePause = m_battleMode->getGameStatus();
        m_battleMode->pauseGame();
    }
    // Stops the steps queued by runAfter too: a pause 0.5 s into the big bomb leaves 0.7 s until
    // bigBombEffectDone once the board resumes.
    pause();
    // The count-down belongs to the block area; it holds with the board.
    if (m_countDown)
        m_countDown->pauseSchedulerAndActions();
    holdTimedParts(true);
}

void BattleBoardBase::resumeGame()
{
    BattleControl::resumeGame();
    if (m_battleMode)
        m_battleMode->resumeGame();
    resume();
    if (m_countDown)
        m_countDown->resumeSchedulerAndActions();
    if (m_pauseBtn)
        m_pauseBtn->setCanTouch(true);
    holdTimedParts(false);
    // Has to come last: the clock, warning and clouds have just been released, and a game that was
    // frozen needs them held again.
    restoreStateAfterResume();
}

void BattleBoardBase::gameFreeze(bool freeze)
{
    if (m_battleMode)
        m_battleMode->gameFreeze(freeze);
    holdTimedParts(freeze);
}

void BattleBoardBase::holdTimedParts(bool hold)
{
    if (m_barClock) {
        if (hold)
            m_barClock->pauseTimer();
        else
            m_barClock->resumeTimer();
    }
    // Holding the overlay silences the warning as well, since the sound is a step of the overlay's
    // action. Holding the clouds stops their scheduled update.
    for (eng::Node* part : {m_warningOverlay, static_cast<eng::Node*>(m_cloud)}) {
        if (!part)
            continue;
        if (hold)
            part->pause();
        else
            part->resume();
    }
}

void BattleBoardBase::addBattleBg(const char* image)
{
    const eng::Size win = getContentSize();
    m_battleBg = BaseSprite::create(image);
    m_battleBg->setScale(ResolutionUtils::getBestScale());
    m_battleBg->setPosition(win.width / 2, win.height / 2);
    addChild(m_battleBg);
}

void BattleBoardBase::addBlocksArea(float lift)
{
    const eng::Size win = getContentSize();
    m_blocksArea = BattleBlocksArea::create();
    m_blocksArea->setContentSize(board_metrics::areaSize());
    m_blocksArea->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_blocksArea->setPosition(win.width / 2, win.height / 2 + lift);
    // Scaling works about the middle anchor, so the area keeps its centre.
    if (ResolutionUtils::isHighRes())
        m_blocksArea->setScale(ResolutionUtils::getBlockScale());
    addChild(m_blocksArea);
}

void BattleBoardBase::addPauseButton(float scale)
{
    const eng::Size win = getContentSize();
    m_pauseBtn = BaseSprite::createWithSpriteFrameName(kPauseFrame);
    m_pauseBtn->setClickPriority(kPauseBtnPriority);
    m_pauseBtn->setCanTouch(true);
    m_pauseBtn->setOnClicked(this, clickHandler(&BattleBoardBase::onPauseBtnClicked));
    m_pauseBtn->setAnchorPoint(eng::Vec2(1, 1));
    m_pauseBtn->setPosition(win.width, win.height);
    m_pauseBtn->setScale(scale);
    addChild(m_pauseBtn);
}

void BattleBoardBase::showWarning()
{
    if (m_warningOverlay)
        return;
    const eng::Size win = getContentSize();
    // Only the 10 x 10 middle of the frame stretches in both directions, so the corners keep their
    // shape at window size.
    eng::Scale9Sprite* overlay = eng::Scale9Sprite::createWithSpriteFrameName(kWarningFrame, eng::Rect(30, 30, 10, 10));
    if (!overlay)
        return;
    overlay->setContentSize(win);
    overlay->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    overlay->setPosition(win.width / 2, win.height / 2);
    // The first cycle fades in from 0; later ones swing between 120 and 255. A cycle takes 0.8 s
    // and opens with the sound.
    overlay->setOpacity(0);
    addChild(overlay, kWarningZ);
    overlay->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([this] { warningSound(); }), eng::FadeTo::create(0.2f, 255),
        eng::FadeTo::create(0.6f, 120))));
    m_warningOverlay = overlay;
}

void BattleBoardBase::warningSound()
{
    BattleSound::playEffect("screenWarn");
}

void BattleBoardBase::hideWarning()
{
    if (!m_warningOverlay)
        return;
    m_warningOverlay->removeFromParent();
    m_warningOverlay = nullptr;
}

void BattleBoardBase::restoreStateAfterResume()
{
    const int before = m_statusBeforePause;
    // Cleared so that a saved state is put back once. If a pause falls within the big bomb, its
    // resume freezes the game again; the later resumeGame in bigBombEffectDone then finds
    // StatusRunning and does not refreeze.
    m_statusBeforePause = BattleMode::StatusRunning;
    if (!m_battleMode)
        return;
    if (before == BattleMode::StatusFrozen)
        gameFreeze(true);
    else if (before == BattleMode::StatusSettling || before == BattleMode::StatusOver)
        m_battleMode->setGameStatus(before);
}

void BattleBoardBase::changeBattleBg(const std::string& image)
{
    if (m_battleBg)
        m_battleBg->setDisplayFrameFrom(image);
}

eng::Vec2 BattleBoardBase::getBlockCenterPos(BattleBlock* block)
{
    const eng::Vec2 world = m_blocksArea->convertToWorldSpace(block->getPosition());
    const eng::Vec2 anchor = block->getAnchorPoint();
    const eng::Size size = block->getContentSize();
    return eng::Vec2(world.x + (0.5f - anchor.x) * size.width, world.y + (0.5f - anchor.y) * size.height);
}

void BattleBoardBase::runAfter(float delay, std::function<void()> step)
{
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(std::move(step))));
}

void BattleBoardBase::bigBombEffect()
{
    // Both delays count from this moment, so the second step follows the first by 0.9 s. Both
    // steps are virtual, and a subclass can replace either.
    gameFreeze(true);
    runAfter(0.3f, [this] { bigBombEffectHandling(); });
    runAfter(1.2f, [this] { bigBombEffectDone(); });
}

void BattleBoardBase::bigBombEffectHandling()
{
    if (m_battleMode)
        m_battleMode->shakeBombAll(0.2f, 10.0f, 0);
}

void BattleBoardBase::bigBombEffectDone()
{
    // Ends the freeze from bigBombEffect before the result is checked, so the check works on a
    // resumed mode.
    resumeGame();
    if (m_battleMode)
        m_battleMode->checkElimResult();
    changeBattleBg("battleBg/battleBg.jpg");
}

