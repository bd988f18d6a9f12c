/*
 * Runs a battle on the grid: it builds the blocks, turns clicks into picks and links, and settles
 * eliminations into combo, score, coins, targets and effects. A click passes the status and
 * nearest-block tests, then goes to hot mode or to the selection. Eliminating a pair first updates
 * the combo time and rate, which the score step then reads. Bonus props run beside this on a
 * repeating timer. initMode() must come before startGame(), which uses the tip created there.
 * Reports are reached through m_battleBoard and skipped when it is missing.
 */
#include "battle/BattleMode.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleEnvironment.h"
#include "battle/BattleHotMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleSound.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/BattleHitShow.h"
#include "battle/screen/BattleLinkLine.h"
#include "battle/screen/BattleReports.h"
#include "board/BattleRandom.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "props/PropEffectMgr.h"
#include "props/PropEffectTypes.h"
#include "props/PropItemTypes.h"
#include "ui/BaseShake.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
const char* const kAdditionPropTimerKey = "additionProps";

BattleBlock* asBlock(BlockCell* cell)
{
    return static_cast<BattleBlock*>(cell);
}
} // namespace

BattleMode::BattleMode()
{
    // Seeds the process-wide generator behind lrand48(), which genAdditionProp() draws from. Two
    // modes created within the same second start from the same seed.
    srand48(eng::Clock::shared().nowSeconds());
}

BattleMode::~BattleMode()
{
    BattleModeFactory::shared().forget(this);
    // The blocks may outlive the mode in their area: they must not call back.
    for (BattleBlock* block : m_allBlocks) {
        block->setBattleMode(nullptr);
        block->setOnBlockClicked(nullptr);
        block->setOnPropTimeOut(nullptr);
        block->stopPropTimer();
        block->release();
    }
}

// --- set-up -------------------------------------------------------------------------

void BattleMode::initMode()
{
    // Enhancements change the effect manager and the tip, so both must exist before
    // applyEnhancements(). The chosen props are used up last, after they have been read.
    m_propEffectMgr = std::make_unique<PropEffectMgr>(this);
    buildGrid();
    BattleTip* tip = BattleTip::create();
    setBattleTip(tip);
    m_hotMode = BattleHotMode::create();
    m_hotMode->setBattleMode(this);
    addChild(m_hotMode);
    applyEnhancements();
    BattleEnvironment::shared().useUpEnhanceProps();
}

void BattleMode::buildGrid()
{
    BattleBlocksArea* area = m_battleBoard ? m_battleBoard->getBattleBlocksArea() : nullptr;
    for (int row = 0; row < board::kRows; ++row) {
        for (int column = 0; column < board::kColumns; ++column) {
            BattleBlock* block = BattleBlock::create(m_effectsShown);
            // The mode holds its own reference, so m_allBlocks and the callbacks that capture raw
            // block pointers stay valid even with no area to own the block.
            block->retain();
            block->setBattleMode(this);
            block->setBorder(board::isBorder(row, column));
            block->setRow(row);
            block->setColumn(column);
            const int index = board::indexOf(row, column);
            block->setIndex(index);
            block->setClickPriority(index + 600);
            // A bot's battle is played by calls, never by touches: its cells
            // stay out of the touch dispatcher.
            block->setCanTouch(m_effectsShown);
            block->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            block->setPosition(board_metrics::cellCenter(row, column));
            block->setOnBlockClicked([this](BattleBlock* b, const eng::Touch* t) { onBlockClicked(b, t); });
            // Lower rows above higher ones: icons overlap the row above.
            if (area)
                block->addToBattleBlocksArea(area, 7 - row);
            m_allBlocks.push_back(block);
            m_grid.setCell(index, block);
        }
    }
}

void BattleMode::applyEnhancements()
{
    std::vector<int> props = BattleEnvironment::shared().enhanceProps();
    std::sort(props.begin(), props.end());
    for (int prop : props) {
        const bool all = prop == FourInOne;
        // FourInOne switches on the four enhancements tested here. The ones in the switch below
        // apply only when chosen themselves.
        if (prop == QuickTip || all)
            m_battleTip->setTipIntervalTime(1.5f);
        if (prop == DelayTimeMore || all)
            m_propEffectMgr->setTimeDelay(10);
        if (prop == BombMore || all)
            m_propEffectMgr->setBombCount(12);
        if (prop == CoinsMore || all)
            m_scoreCoinRate = 2.0f;
        switch (prop) {
        case TotalTimeMore:
            if (BattleClockReport* clock = m_battleBoard ? m_battleBoard->getBattleBarClock() : nullptr) {
                const float total = BattleEnvironment::shared().barTotalTime();
                clock->setGameTotalTime(static_cast<int>(total + 10));
                clock->setBarTotalTime(total + 10);
            }
            break;
        case PropsMore: m_propFreqRate = 1.5f; break;
        case EasyLink:
            // Lowers the base, not just the current count, because updateBlockTypes() recomputes
            // m_blockTypes from it.
            m_blockTypesBase -= 2;
            m_blockTypes = m_blockTypesBase;
            break;
        case MainPropsEnd: m_comboWindow *= 1.6f; break;
        default: break;
        }
    }
}

void BattleMode::setBattleTip(BattleTip* tip)
{
    if (m_battleTip == tip)
        return;
    if (m_battleTip)
        m_battleTip->removeFromParent();
    m_battleTip = tip;
    if (tip) {
        tip->setBattleMode(this);
        addChild(tip);
    }
}

// --- lifecycle ----------------------------------------------------------------------

void BattleMode::startGame()
{
    m_gameStatus = StatusRunning;
    if (BattleClockReport* clock = m_battleBoard ? m_battleBoard->getBattleBarClock() : nullptr)
        clock->startTimer();
    m_battleTip->restartTipTimer();
    restartAdditionPropTimer();
    // The first elimination is timed from the start of the game, not from whatever m_lastElimTime
    // held.
    m_lastElimTime = getCurrentTime();
}

void BattleMode::pauseGame()
{
    m_gameStatus = StatusPaused;
    // Covers this node only; the tip and the blocks that carry props are paused separately below.
    pause();
    m_battleTip->pauseSchedulerAndActions();
    pauseAdditionPropTimer();
    pauseCountDown();
}

void BattleMode::resumeGame()
{
    m_gameStatus = StatusRunning;
    resume();
    m_battleTip->resumeSchedulerAndActions();
    resumeAdditionPropTimer();
    resumeCountDown();
}

void BattleMode::gameFreeze(bool freeze)
{
    // Any status but StatusRunning makes onBlockClicked() drop the click, so no block can be
    // picked by touch during a freeze.
    m_gameStatus = freeze ? StatusFrozen : StatusRunning;
    if (freeze)
        pauseAdditionPropTimer();
    else
        resumeAdditionPropTimer();
    m_battleTip->gameFreeze(freeze);
}

// Returns true when blocks remain and their bombing has been scheduled, false when the board was
// already empty.
bool BattleMode::gameSettling()
{
    m_gameStatus = StatusSettling;
    if (getAliveBlocksCount() > 0) {
        shakeBombAll(0.5f, 10, true);
        return true;
    }
    return false;
}

void BattleMode::shakeBombAll(float duration, float strength, int noCoins)
{
    // Kept in a member because bombAllBlocks() reads it only after the delay; another call before
    // then replaces it.
    m_bombNoCoins = noCoins != 0;
    shakeBattleBoard(duration, strength);
    runLater(duration, [this] { bombAllBlocks(); });
}

void BattleMode::gameOver()
{
    m_gameStatus = StatusOver;
}

void BattleMode::pauseCountDown() {}
void BattleMode::resumeCountDown() {}

bool BattleMode::isGateMode()
{
    return m_gameMode == Gate;
}

// --- stage targets ------------------------------------------------------------------

void BattleMode::collectIce(BattleBlock* block)
{
    TargetPanelReport* panel = m_battleBoard ? m_battleBoard->getAnimCatcherPanel() : nullptr;
    if (!panel || panel->catcherEmpty())
        return;
    // Ice is looked up under the fixed key 99, where collectAnims() uses the block's icon type.
    TargetItemReport* item = panel->findItem(99);
    if (!item || item->isFull())
        return;
    panel->collectFrom(getBlockCenterPos(block), 99, item);
    panel->checkGameOver();
}

void BattleMode::collectAnims(const BlockList& blocks)
{
    TargetPanelReport* panel = m_battleBoard ? m_battleBoard->getAnimCatcherPanel() : nullptr;
    if (!panel || panel->catcherEmpty())
        return;
    for (BattleBlock* block : blocks) {
        // The icon type is read here, so callers must collect before the blocks are reset.
        TargetItemReport* item = panel->findItem(block->getBlockIconType());
        if (item && !item->isFull()) {
            panel->collectFrom(getBlockCenterPos(block), block->getBlockIconType(), item);
            panel->checkGameOver();
        }
    }
}

void BattleMode::checkElimResult() {}

void BattleMode::updateBlockTypes()
{
    // Every 50 eliminated blocks add a type up to 3, then every 200 add one up to 6: 150 gives 3,
    // 349 still 3, 350 gives 4, and 750 or more gives 6.
    int e = m_totalElim / 50;
    if (e > 3)
        e = e > 15 ? 6 : (e - 3) / 4 + 3;
    m_blockTypes = m_blockTypesBase + e;
}

void BattleMode::manualShowTip()
{
    m_battleTip->showAllTip();
}

void BattleMode::manualRelayout() {}

bool BattleMode::isCombo()
{
    return m_doubleHitCount >= m_comboThreshold;
}

void BattleMode::performProp(int type)
{
    m_propEffectMgr->performProp(type);
}

// --- picks --------------------------------------------------------------------------

void BattleMode::onBlockClicked(BattleBlock* block, const eng::Touch* touch)
{
    if (m_gameStatus != StatusRunning || !block->hasElimCap() || !isNearestElimAbleBlock(block, touch))
        return;
    // Hot mode goes first and consumes the click, so the selection below is not touched while it
    // is on.
    if (elimInHotMode(block))
        return;
    if (!m_selectedBlock) {
        BattleSound::playEffect("pickBlock");
        m_selectedBlock = block;
        block->setSelected(true);
        std::function<void()> done;
        // A tip on show is hidden during the wiggle and shown again by selectedDone() when it
        // ends.
        if (m_battleTip->shownTipOn(block->getIndex())) {
            m_battleTip->hideTip(block->getIndex());
            done = [this] { selectedDone(); };
        }
        block->runSelectedEffect(std::move(done));
        return;
    }
    if (m_selectedBlock == block) {
        BattleSound::playEffect("pickBlock");
        block->setSelected(false);
        m_selectedBlock = nullptr;
        return;
    }
    // Marked before the test: if the two cannot link, the old block is unmarked and this one stays
    // as the new selection.
    block->setSelected(true);
    if (canElim(m_selectedBlock, block)) {
        BattleSound::playEffect("linkLine");
        elimBlocksByLink(m_selectedBlock, block);
        m_selectedBlock = nullptr;
        checkElimResult();
        // Must follow elimBlocksByLink(), which has just updated the combo and the block count
        // that enterHotMode() checks.
        if (!isGateMode())
            m_hotMode->enterHotMode();
        return;
    }
    BattleSound::playEffect("pickBlock");
    m_selectedBlock->setSelected(false);
    m_selectedBlock = block;
    block->runSelectedEffect(nullptr);
}

void BattleMode::selectedDone()
{
    // The selection may have been cleared while the wiggle ran; otherwise the tip goes to the
    // block selected now.
    if (m_selectedBlock)
        m_battleTip->showTip(m_selectedBlock->getIndex());
}

// Compares squared distances from the touch to the centres of the block and its neighbours, up to
// eight. A nearer neighbour that is visible and has a facade wins even if it cannot be eliminated,
// which keeps this block from being picked. On a tie the lower row, then the lower column, wins,
// so two blocks at equal distance do not both answer.
bool BattleMode::isNearestElimAbleBlock(BattleBlock* block, const eng::Touch* touch) const
{
    if (!touch)
        return true;
    const float w = board_metrics::blockWidth();
    const float h = board_metrics::blockHeight();
    // The starting limit: a touch at or beyond it has no nearest block. For blocks of 10 by 10 it
    // is 324 + 324 = 648, about 25.5 from the centre.
    float best = (1.8f * w) * (1.8f * w) + (1.8f * h) * (1.8f * h);
    const BattleBlock* nearest = nullptr;
    for (int row = block->getRow() - 1; row <= block->getRow() + 1; ++row) {
        for (int column = block->getColumn() - 1; column <= block->getColumn() + 1; ++column) {
            if (row < 0 || row >= board::kRows || column < 0 || column >= board::kColumns)
                continue;
            const BattleBlock* other = getBlockByRC(row, column);
            if (!other->isVisible() || !other->hasBlockFacade())
                continue;
            const eng::Vec2 p = other->convertTouchToNodeSpaceAR(*touch);
            const float d = p.x * p.x + p.y * p.y;
            if (d < best) {
                best = d;
                nearest = other;
            }
        }
    }
    return nearest == block;
}

bool BattleMode::elimInHotMode(BattleBlock* block)
{
    return m_hotMode && m_hotMode->elimInHotMode(block);
}

// --- grid ---------------------------------------------------------------------------

BattleBlock* BattleMode::getBlockByRC(int row, int column) const
{
    return getBlockByIndex(board::indexOf(row, column));
}

BattleBlock* BattleMode::getBlockByIndex(int index) const
{
    return asBlock(m_grid.getBlock(index));
}

BattleMode::BlockList BattleMode::getAliveBlocks() const
{
    BlockList out;
    out.reserve(m_grid.getAliveBlocks().size());
    for (BlockCell* cell : m_grid.getAliveBlocks())
        out.push_back(asBlock(cell));
    return out;
}

BattleMode::BlockList BattleMode::getCornerList() const
{
    BlockList out;
    for (BlockCell* cell : m_grid.getCornerList())
        out.push_back(asBlock(cell));
    return out;
}

eng::Vec2 BattleMode::getBlockCenterPos(BattleBlock* block) const
{
    if (m_battleBoard)
        return m_battleBoard->getBlockCenterPos(block);
    return block->getPosition();
}

eng::Vec2 BattleMode::getBlockCenterPos(int index) const
{
    return getBlockCenterPos(getBlockByIndex(index));
}

BattleBlock* BattleMode::findPairBlock(BattleBlock* block) const
{
    return asBlock(m_grid.findPairBlock(*block));
}

bool BattleMode::reshuffleUntilLinkable(bool emptyBoardLinks, int& i1, int& i2)
{
    return m_grid.reshuffleUntilLinkable(emptyBoardLinks, i1, i2, [this] { unLockAllIceBlocks(); });
}

// Unlike unlockNeighbor(), this credits no ice to the stage target.
void BattleMode::unLockAllIceBlocks()
{
    eng::Log::printf("checkAnswer try to unlock blocks!! count=%d", getAliveBlocksCount());
    for (BattleBlock* block : getAliveBlocks()) {
        if (!block->getLocked())
            continue;
        block->runUnlockEffect();
        block->setLocked(false);
    }
}

// --- eliminations -------------------------------------------------------------------

void BattleMode::markBlocksEliming(BattleBlock* a, BattleBlock* b)
{
    a->setEliming(true);
    b->setEliming(true);
    removeAliveBlocks(a, b);
}

// Breaks the ice on up to four direct neighbours and reports whether any broke, which picks the
// sound in elimBlocksByLink(). The limits 10 and 5 fit 12 columns and 7 rows: from row 0, column 0
// only (0, 1) and (1, 0) are tried. A hatching neighbour keeps its ice.
bool BattleMode::unlockNeighbor(BattleBlock* block)
{
    const int row = block->getRow();
    const int column = block->getColumn();
    bool broke = false;
    auto tryUnlock = [&](int r, int c) {
        BattleBlock* neighbour = getBlockByRC(r, c);
        if (neighbour->getLocked() && !neighbour->getHatch()) {
            neighbour->runUnlockEffect();
            neighbour->setLocked(false);
            collectIce(neighbour);
            broke = true;
        }
    };
    if (column >= 1)
        tryUnlock(row, column - 1);
    if (column <= 10)
        tryUnlock(row, column + 1);
    if (row > 0)
        tryUnlock(row - 1, column);
    if (row <= 5)
        tryUnlock(row + 1, column);
    return broke;
}

void BattleMode::resetAllBlocks()
{
    for (BattleBlock* block : m_allBlocks)
        block->resetBlock();
}

// The order matters: updateDoubleHit() sets the time gap, combo count and rate that the score and
// coin steps use, and updateBlocksScore() must raise the blocks' scores before collectScores()
// runs. The picture effects come last and are delayed, so the collecting steps work on blocks that
// are still whole.
void BattleMode::elimBlocksByLink(BattleBlock* a, BattleBlock* b)
{
    const bool iceA = unlockNeighbor(a);
    const bool iceB = unlockNeighbor(b);
    BattleSound::playEffect(iceA || iceB ? "unlockIce" : "erase");
    if (!isGateMode()
        && (m_battleTip->hasTipOn(a->getIndex()) || m_battleTip->hasTipOn(b->getIndex())))
        m_battleTip->restartTipTimer();
    markBlocksEliming(a, b);
    updateDoubleHit();
    updateTotalElim(2);
    m_hotMode->updateHotModeTrigger(2);
    const int bonus = updateBlocksScore(a, b);
    // The award shows 2 * bonus because each of the two blocks receives the bonus.
    if (isCombo())
        showDoubleHitAward(b, m_doubleHitCount, 2 * bonus);
    const BlockList pair{a, b};
    collectAnims(pair);
    if (isCombo() || a->collectCoinMulti() > 1 || b->collectCoinMulti() > 1)
        collectCoins(pair);
    collectScores(pair);
    performAdditionProp(pair);
    linkElimBlocks(a, b);
}

// Removes a pair without a path: the blocks explode at once, their bonus props are not performed,
// and coins are paid only in a combo. The hot mode trigger is left alone, so blocks removed this
// way do not bring the next hot mode nearer.
void BattleMode::elimBlocksNoLink(BattleBlock* a, BattleBlock* b)
{
    unlockNeighbor(a);
    unlockNeighbor(b);
    if (!isGateMode()
        && (m_battleTip->hasTipOn(a->getIndex()) || m_battleTip->hasTipOn(b->getIndex())))
        m_battleTip->restartTipTimer();
    markBlocksEliming(a, b);
    updateDoubleHit();
    updateTotalElim(2);
    const int bonus = updateBlocksScore(a, b);
    if (isCombo())
        showDoubleHitAward(a, m_doubleHitCount, 2 * bonus);
    const BlockList pair{a, b};
    collectAnims(pair);
    if (isCombo())
        collectCoins(pair);
    collectScores(pair);
    blocksExplodeImmediate(pair);
}

void BattleMode::linkElimBlocks(BattleBlock* a, BattleBlock* b)
{
    // Copies the corners now, since the grid's list may change before the animation runs.
    if (m_effectsShown)
        m_linkPaths.push_back(getCornerList());
    runLinkElimEffect(a, b);
}

void BattleMode::runLinkElimEffect(BattleBlock* a, BattleBlock* b)
{
    if (m_effectsShown)
        runLater(0, [this] { runLinkAnimation(); });
    runLater(0.15f, [a] { a->runElimEffect(); });
    runLater(0.15f, [b] { b->runElimEffect(); });
}

void BattleMode::runLinkAnimation()
{
    if (m_linkPaths.empty())
        return;
    // Paths queue in link order and each callback takes one, so two quick links do not draw the
    // same line.
    const BlockList path = m_linkPaths.front();
    BattleLinkLine* line = BattleLinkLine::create();
    if (BattleBlocksArea* area = m_battleBoard ? m_battleBoard->getBattleBlocksArea() : nullptr)
        area->addChild(line);
    line->setCorners(path);
    line->runLinkEffect();
    m_linkPaths.pop_front();
}

void BattleMode::blocksExplodeImmediate(const BlockList& blocks)
{
    for (BattleBlock* block : blocks) {
        block->setEliming(true);
        block->runExplodeEffect();
    }
}

void BattleMode::bombAllBlocks()
{
    // The list is a copy, so clearing the grid below does not affect it. Counting and collecting
    // must finish before resetAllBlocks() empties the cells.
    const BlockList alive = getAliveBlocks();
    if (!alive.empty())
        BattleSound::playEffect("bomb");
    updateTotalElim(static_cast<int>(alive.size()));
    collectAnims(alive);
    if (!m_bombNoCoins)
        collectCoins(alive);
    collectScores(alive);
    blocksExplodeImmediate(alive);
    m_grid.clearAliveBlocks();
    resetAllBlocks();
}

void BattleMode::shakeBattleBoard(float duration, float strength)
{
    if (eng::Node* board = m_battleBoard ? m_battleBoard->getBoardNode() : nullptr)
        board->runAction(BaseShake::create(duration, strength));
}

// --- time ---------------------------------------------------------------------------

double BattleMode::getCurrentTime() const
{
    const int64_t micros = eng::Clock::shared().nowMicros();
    // The result is in milliseconds with a fraction: 2500300 microseconds give 2000 + 500.3 =
    // 2500.3.
    return static_cast<double>(micros / 1000000) * 1000.0 + static_cast<double>(micros % 1000000) / 1000.0;
}

void BattleMode::updateElimTime()
{
    const double now = getCurrentTime();
    m_elimDeltaTime = now - m_lastElimTime;
    m_lastElimTime = now;
}

// Measures the gap without moving m_lastElimTime, so the next elimination is still timed from the
// last one.
void BattleMode::updateDeltaTime()
{
    m_elimDeltaTime = getCurrentTime() - m_lastElimTime;
}

void BattleMode::runLater(float delay, std::function<void()> callback)
{
    // The running number gives each call its own key, so the two 0.15 s callbacks of one link do
    // not collide.
    scheduleOnce("later" + std::to_string(m_laterCount++),
        [callback = std::move(callback)](float) { callback(); }, delay);
}

// --- combos and scoring -------------------------------------------------------------

void BattleMode::updateDoubleHit()
{
    updateElimTime();
    // The gap and the window are in milliseconds. An elimination in hot mode takes the other
    // branch and ends the combo, however quick it was.
    if (m_elimDeltaTime <= m_comboWindow && !(m_hotMode && m_hotMode->isInHotMode())) {
        m_doubleHitCount += 1;
        if (isCombo())
            BattleSound::playEffect("combo" + std::to_string((m_doubleHitCount - 1) % 7 + 1));
        // From 1.0 the rate goes to 1.2, 1.44 and so on; the thirteenth hit in a row reaches the
        // cap of 10.
        m_comboRate = std::min(m_comboRate * 1.2f, 10.0f);
        m_maxHitHistory = std::max(m_maxHitHistory, m_doubleHitCount);
    } else {
        m_doubleHitCount = 0;
        m_comboRate = 1.0f;
    }
}

// Faster pairs earn more. A gap of 500 ms gives p = 200; with a combo rate of 1.2, x is 40 and
// each block gains 240. The lower limit of 100 ms caps p at 1000 and keeps a zero gap out of the
// division. A gap above 100000 ms gives p = 0.
int BattleMode::updateBlocksScore(BattleBlock* a, BattleBlock* b)
{
    int d = static_cast<int>(std::floor(m_elimDeltaTime));
    if (d < 100)
        d = 100;
    const int p = static_cast<int>(std::floor(1000.0f / static_cast<float>(d) * 100.0f));
    const int x = static_cast<int>(std::floor((m_comboRate - 1.0f) * static_cast<float>(p)));
    const int bonus = p + x;
    a->setScore(a->getScore() + bonus);
    b->setScore(b->getScore() + bonus);
    return bonus;
}

void BattleMode::showDoubleHitAward(BattleBlock* block, int count, int value)
{
    BattleBlocksArea* area = m_battleBoard ? m_battleBoard->getBattleBlocksArea() : nullptr;
    if (!area || !m_effectsShown)
        return;
    BattleHitShow* notice = BattleHitShow::create();
    notice->setHitMsgTitle("COMBO X" + std::to_string(count));
    if (isGateMode()) {
        notice->setHitMsgFntFile("fonts/hitShowMsg.fnt");
        const char* praise = count <= 1 ? "GOOD" : count == 2 ? "NICE" : count == 3 ? "BRILLIANT" : "PERFECT";
        notice->setHitMsg(praise);
    } else {
        notice->setHitMsgFntFile("fonts/battleCoinNum.fnt");
        // A leading character, not "+" + text: GCC 12 at -O3 sees a false overlap in
        // the inlined copy and -Werror=restrict stops the Release build.
        notice->setHitMsg(std::to_string(value).insert(0, 1, '+'));
    }
    notice->setTotalTime(0.8f);
    notice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Rect box = block->getBoundingBox();
    notice->setPosition(box.getMidX(), box.getMidY());
    area->addChild(notice);
    notice->showNotify();
}

void BattleMode::addScore(int points)
{
    // Rounds up after applying the rate: 5 points at a rate of 1.5 give 8.
    if (BattleScoreReport* score = m_battleBoard ? m_battleBoard->getBattleScore() : nullptr)
        score->addScore(static_cast<int>(std::ceil(static_cast<float>(points) * m_scoreCoinRate)));
}

void BattleMode::collectScores(const BlockList& blocks)
{
    m_propEffectMgr->collectScores(blocks);
}

void BattleMode::collectCoins(const BlockList& blocks)
{
    m_propEffectMgr->collectCoins(blocks);
}

void BattleMode::collectCoinFrom(BattleBlock* block, int side, float spin)
{
    const eng::Vec2 point = getBlockCenterPos(block);
    if (BattleCoinReport* coins = m_battleBoard ? m_battleBoard->getBattleBarCoin() : nullptr) {
        // The combo count is added to the block's multiplier before the rate applies: multiplier
        // 2, combo 3 and rate 2 give 10. The star below stays at one per block.
        const int amount = static_cast<int>(
            std::ceil(static_cast<float>(block->collectCoinMulti() + m_doubleHitCount) * m_scoreCoinRate));
        coins->collectCoinFrom(point, amount, side, spin);
    }
    if (StarCatcherReport* stars = m_battleBoard ? m_battleBoard->getStarCatcher() : nullptr)
        stars->collectStarFrom(point, 1, side, spin);
}

void BattleMode::notifyAddDelayTime(int kind, int seconds)
{
    BattleClockReport* clock = m_battleBoard ? m_battleBoard->getBattleBarClock() : nullptr;
    if (!clock)
        return;
    // Added before the board node is checked, so the time counts even when there is nowhere to
    // show the notice.
    clock->addDelayTime(seconds);
    eng::Node* board = m_battleBoard->getBoardNode();
    if (!board)
        return;
    BattleHitShow* notice = BattleHitShow::create();
    if (kind == 0)
        notice->setHitMsgTitleSprite("screenEffect/nice.png");
    else if (kind == 1)
        notice->setHitMsgTitleSprite("screenEffect/great.png");
    notice->setHitMsgFntFile("fonts/battlePlusTime.fnt");
    notice->setHitMsg(std::to_string(seconds).insert(0, 1, '+') + "s\n");
    notice->setTotalTime(0.6f);
    notice->setShowStyle(BattleHitShow::StylePopup);
    notice->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size size = board->getContentSize();
    notice->setPosition(size.width / 2, size.height / 2);
    board->addChild(notice);
    notice->showNotify();
}

void BattleMode::notifyAddFreezeTime(float seconds)
{
    if (BattleClockReport* clock = m_battleBoard ? m_battleBoard->getBattleBarClock() : nullptr)
        clock->addFreezeTime(seconds);
}

// --- bonus props on blocks ----------------------------------------------------------

void BattleMode::startAdditionPropTimer()
{
    // The interval is drawn once per start and then repeats unchanged until the timer is started
    // again.
    const float interval = 2.0f + 2.0f * static_cast<float>(battle_random::unit());
    schedule(kAdditionPropTimerKey, [this](float) { showAdditionProp(); }, interval);
}

void BattleMode::stopAdditionPropTimer()
{
    hideAdditionProp();
    unschedule(kAdditionPropTimerKey);
}

void BattleMode::restartAdditionPropTimer()
{
    stopAdditionPropTimer();
    startAdditionPropTimer();
}

void BattleMode::pauseAdditionPropTimer()
{
    // Holds only the countdowns on the blocks. The timer that adds props belongs to this node and
    // is not touched here.
    for (BattleBlock* block : m_additionPropBlocks)
        block->pause();
}

void BattleMode::resumeAdditionPropTimer()
{
    for (BattleBlock* block : m_additionPropBlocks)
        block->resume();
}

// Gives a share per thousand that falls as blocks are eliminated. Level 3 after 40 blocks at a
// rate of 1 gives 300 - 200 = 100; after 60 blocks the difference is 0, so the fallback of level *
// 3 = 9 applies.
int BattleMode::getSkillFreq(int skillType)
{
    const int level = BattleEnvironment::shared().skillLevel(skillType);
    int f = static_cast<int>(std::ceil(static_cast<float>(level * 100 - 5 * m_totalElim) * m_propFreqRate));
    if (f <= 0)
        f = level * 3;
    return f;
}

void BattleMode::showAdditionProp()
{
    genAdditionProp(Multi2, 700 + getSkillFreq(4));
    genAdditionProp(Multi4, 600 + getSkillFreq(4));
    genAdditionProp(Bomb, 300 + getSkillFreq(2));
    genAdditionProp(TimeDelay, 300 + getSkillFreq(3));
    genAdditionProp(BigBomb, 100 + getSkillFreq(1));
}

// The draw of 0 to 999 passes unless it is above freq, so a freq of 300 passes on 301 of the 1000
// values and 999 or more on all of them. One random cell must then qualify; if it does not,
// nothing is added and no other cell is tried.
void BattleMode::genAdditionProp(int type, int freq)
{
    if (lrand48() % 1000 > freq)
        return;
    BattleBlock* block = getBlockByIndex(battle_random::position(board::kCells - 1));
    if (!block->isBarrier() || block->hasAdditionProp())
        return;
    block->setAdditionProp(type);
    block->setPropDurTime(3);
    block->setOnPropTimeOut([this](BattleBlock* b) { onPropTimeOut(b); });
    block->startPropTimer();
    m_additionPropBlocks.push_back(block);
}

void BattleMode::hideAdditionProp()
{
    for (BattleBlock* block : m_additionPropBlocks) {
        block->stopPropTimer();
        block->setAdditionProp(0);
    }
    m_additionPropBlocks.clear();
}

// Does nothing for a block that is not on the list, so it may be called for any block. The other
// props keep counting down.
void BattleMode::hideAdditionProp(BattleBlock* block)
{
    auto it = std::find(m_additionPropBlocks.begin(), m_additionPropBlocks.end(), block);
    if (it == m_additionPropBlocks.end())
        return;
    block->stopPropTimer();
    block->setAdditionProp(0);
    m_additionPropBlocks.erase(it);
}

void BattleMode::onPropTimeOut(BattleBlock* block)
{
    // Removes just the prop that ran out and takes its block off the list, so later pauses leave
    // that block alone.
    hideAdditionProp(block);
}

void BattleMode::performAdditionProp(const BlockList& blocks)
{
    m_propEffectMgr->performAdditionProp(blocks);
}
