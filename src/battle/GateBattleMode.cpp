/*
 * Runs a stage as a series of rounds, each dealt from a layout string and shuffled. When blocks
 * remain after an elimination, checkElimResult makes sure a linkable pair is known; when none
 * remain, it deals the next round after a delay or settles the stage as won. A reshuffle that the
 * player sees goes through runTrim, which locks the buttons, shows a notice and shakes the board
 * before it works. Once m_settled is set, the stage stays frozen and cannot be settled again.
 */
#include "battle/GateBattleMode.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleTip.h"
#include "battle/screen/BattleReports.h"
#include "board/BoardDeal.h"
#include "data/PlayerDataHooks.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "props/PropEffectMgr.h"
#include "props/PropItemTypes.h"
#include "stage/StageMgr.h"
#include "ui/BaseShake.h"

#include <cstdlib>

namespace {
constexpr int kPictureKinds = board::kPictureKinds;
} // namespace

GateBattleMode::GateBattleMode()
{
    m_gameMode = Gate;
}

const StageInfo& GateBattleMode::stageInfo()
{
    return StageMgr::shared().getPlayingStageInfo();
}

std::vector<GateBattleMode::LayoutCell> GateBattleMode::readLayout(const std::string& layout, const char* who)
{
    std::vector<LayoutCell> cells;
    int found = 0;
    // The layout is read from the highest cell down: the first digit belongs to cell 83 and the
    // 84th to cell 0. Other characters are skipped, so separators and line ends do no harm.
    for (char c : layout) {
        if (c < '0' || c > '3')
            continue;
        // Cells past the 84th would fall off the board.
        if (found < board::kCells)
            cells.emplace_back(board::kCells - 1 - found, c);
        // Counted beyond the board's size too, so the log can tell a layout that is too long from
        // one that is too short.
        ++found;
    }
    if (found != board::kCells)
        eng::Log::printf("%s layout error! cells=%d, the first 84 are read", who, found);
    return cells;
}

int GateBattleMode::usableKinds(int kinds, const char* who)
{
    // The result is used as a divisor when kinds are dealt, so it must not be zero: 0 becomes 1,
    // and a number that is too large becomes the count of pictures.
    if (kinds >= 1 && kinds <= kPictureKinds)
        return kinds;
    eng::Log::printf("%s block types error! blockTypes=%d", who, kinds);
    return kinds < 1 ? 1 : kPictureKinds;
}

// --- set-up --------------------------------------------------------------------------

void GateBattleMode::initMode()
{
    BattleMode::initMode();
    initPropPanel();
    // The repeating hint is stopped here, but the tip still stores the pair that checkAnswer
    // relies on.
    m_battleTip->stopTipTimer();
    genStageBlocks();
    checkAnswer();
}

void GateBattleMode::initPropPanel()
{
    struct Button {
        int type;
        const char* picture;
        float place; ///< in button widths from the middle of the screen
    };
    static const Button kButtons[] = {
        {GateTip, "propchoose/qucikTip.png", -1.5f},
        {GateRelayout, "propchoose/relayout.png", -0.5f},
        {GateBomb, "propchoose/bombMore.png", 0.5f},
        {GateTimeFreeze, "propchoose/timeFreeze.png", 1.5f},
    };
    const float width = eng::Director::shared().getWinSize().width;
    for (const Button& b : kButtons) {
        // Without a board, or when the board supplies no button of this type, the entry is left
        // out, so m_propBtns holds no null pointers.
        PropButtonReport* button = m_battleBoard ? m_battleBoard->createPropButton(b.type, b.picture) : nullptr;
        if (!button)
            continue;
        eng::Node* node = button->getButtonNode();
        node->setAnchorPoint(eng::Vec2(0.5f, 0));
        // The offset uses the unscaled width. On a screen 960 wide with buttons of 80, place -1.5
        // gives 480 - 120 = 360; the buttons then stand 80 apart but are drawn 60 wide, which
        // leaves gaps.
        node->setPosition(width / 2 + b.place * node->getContentSize().width, 12);
        node->setScale(0.75f);
        addChild(node);
        m_propBtns[b.type] = button;
    }
    m_propEffectMgr->setBombCount(4);
    m_propEffectMgr->setTimeFreeze(20);
}

void GateBattleMode::refreshPropBtns()
{
    for (auto& entry : m_propBtns)
        entry.second->refreshBtn();
}

void GateBattleMode::setPropBtnsTouch(bool canTouch)
{
    for (auto& entry : m_propBtns)
        entry.second->setCanTouch(canTouch);
}

// --- lifecycle -----------------------------------------------------------------------

void GateBattleMode::startGame()
{
    m_gameStatus = StatusRunning;
    if (BattleClockReport* clock = m_battleBoard ? m_battleBoard->getBattleBarClock() : nullptr)
        clock->startTimer();
    // Gives the first elimination a starting point to measure its time from.
    m_lastElimTime = getCurrentTime();
    if (m_battleBoard)
        m_battleBoard->showStartPropGuide();
}

void GateBattleMode::pauseGame()
{
    BattleMode::pauseGame();
    setPropBtnsTouch(false);
}

void GateBattleMode::resumeGame()
{
    BattleMode::resumeGame();
    // Asked after the base class has resumed, so the answer fits the new state and a button does
    // not come back merely because the pause ended.
    setPropBtnsTouch(propBtnsUsable());
}

void GateBattleMode::gameFreeze(bool freeze)
{
    // An ended stage stays frozen: nothing may be played or used on it.
    m_gameStatus = freeze || m_settled ? StatusFrozen : StatusRunning;
    // Depends on the status, so it has to follow the assignment above.
    setPropBtnsTouch(propBtnsUsable());
}

void GateBattleMode::settleStage(bool won)
{
    if (m_settled) {
        eng::Log::printf("GateBattleMode settleStage again ignored! won=%d", won ? 1 : 0);
        return;
    }
    // Set before the board is told, so a second call made during settling is already ignored.
    m_settled = true;
    setPropBtnsTouch(false);
    if (m_battleBoard)
        m_battleBoard->settleStage(won);
}

// --- rounds --------------------------------------------------------------------------

void GateBattleMode::updateBlockTypes()
{
    m_blockTypes = stageInfo().getBlockTypesByRound(m_rounds);
}

void GateBattleMode::updateRoundsLabel()
{
    // Rounds count from 0 inside and from 1 on the label: m_rounds 0 of 3 reads 1/3.
    const std::string text = PlayerDataHooks::shared().text("gateRound") + std::to_string(m_rounds + 1) + "/" +
        std::to_string(stageInfo().getRounds());
    if (m_battleBoard)
        m_battleBoard->updateRoundsLabel(text);
}

void GateBattleMode::genStageBlocks()
{
    // The order matters: old blocks are cleared first, the number of kinds is read before the
    // icons are dealt from it, and the shuffle needs the icons in place.
    resetInvalidBlocks();
    updateBlockTypes();
    updateRoundsLabel();
    genBlockIcons();
    randMapAllBlocks();
}

void GateBattleMode::resetInvalidBlocks()
{
    for (BattleBlock* block : m_allBlocks)
        block->resetBlock();
}

void GateBattleMode::genBlockIcons()
{
    const std::vector<std::string>& layouts = stageInfo().getMapMatrixs();
    // A round without a layout deals nothing, so the index is tested before it is used below.
    if (m_rounds < 0 || m_rounds >= static_cast<int>(layouts.size())) {
        eng::Log::printf("GateBattleMode genBlockIcons error! round=%d rounds=%zu", m_rounds, layouts.size());
        return;
    }
    const int kinds = usableKinds(m_blockTypes, "GateBattleMode genBlockIcons");
    // A random first kind varies the pictures from one deal to the next, even with the same
    // layout.
    const int first = static_cast<int>(lrand48() % kPictureKinds);
    std::vector<LayoutCell> blocks;
    for (const LayoutCell& cell : readLayout(layouts[static_cast<size_t>(m_rounds)], "GateBattleMode genBlockIcons")) {
        BattleBlock* block = getBlockByIndex(cell.first);
        // Walls stay out of the alive list, so they do not keep a round from being cleared.
        if (cell.second == '2') {
            block->setWall(true);
            block->setElim(false);
        } else if (cell.second == '1' || cell.second == '3') {
            // A block on the ring could never be picked, and the round never cleared.
            if (block->getBorder())
                eng::Log::printf("GateBattleMode genBlockIcons border block left out! cell=%d", cell.first);
            else
                blocks.push_back(cell);
        }
    }
    // An odd block would have no partner and the round could not be cleared. The last one
    // collected goes, which is the one with the lowest cell index.
    if (blocks.size() % 2 == 1) {
        eng::Log::printf("GateBattleMode genBlockIcons odd blocks! the last one left out, cell=%d", blocks.back().first);
        blocks.pop_back();
    }
    int started = 0;
    int kind = 0;
    for (const LayoutCell& cell : blocks) {
        // With 3 kinds and first = 17 of 19 pictures, the pairs get 17, 18, then (2 + 17) % 19 =
        // 0, and the fourth pair starts again at 17.
        BattleBlock* block = getBlockByIndex(cell.first);
        // Blocks are dealt in pairs: the first of each pair starts the next kind.
        if (getAliveBlocksCount() % 2 == 0)
            kind = (started++ % kinds + first) % kPictureKinds;
        block->setBlockIconType(kind);
        if (cell.second == '3')
            block->setLocked(true);
        block->setElim(false);
        // This raises the alive count that the parity test above reads, so it must happen once per
        // block and after the kind is chosen.
        addAliveBlock(block);
    }
}

void GateBattleMode::randMapAllBlocks()
{
    // Dealing gives both blocks of a pair to successive layout cells; the shuffle breaks up that
    // order.
    board_deal::shuffleAvoidingEqualNeighbours(m_grid);
}

void GateBattleMode::checkElimResult()
{
    if (getAliveBlocksCount() > 0) {
        checkAnswer();
        return;
    }
    // Raised before the comparison: clearing the third of three rounds makes it 3, which settles
    // the stage, while clearing the second makes it 2 and deals again.
    m_rounds += 1;
    if (m_rounds >= stageInfo().getRounds()) {
        settleStage(true);
        return;
    }
    notifyAddFreezeTime(0);
    // The new round is dealt inside the delayed call, and its pair is looked for only after the
    // blocks are there.
    runLater(kNextRoundDelay, [this] {
        genStageBlocks();
        checkAnswer();
    });
}

// --- answers and trims ---------------------------------------------------------------

bool GateBattleMode::remainBlocksCanElim(int& i1, int& i2)
{
    return m_grid.findLinkablePair(true, i1, i2);
}

void GateBattleMode::checkAnswer()
{
    checkAnswerWithEffect(false);
}

void GateBattleMode::checkAnswerWithEffect(bool withNotice)
{
    const int a = m_battleTip->getTipIndex1();
    const int b = m_battleTip->getTipIndex2();
    // A stored pair that still links is enough, so no search or reshuffle is done. The tests for
    // -1 come first because the indices are used to fetch blocks.
    if (a != -1 && b != -1 && a != b && canElim(getBlockByIndex(a), getBlockByIndex(b)))
        return;
    int x = -1;
    int y = -1;
    // The search runs only when a notice is wanted, and decides whether the player must see a
    // reshuffle. The pair it finds is not kept; trimForAnswer settles on one itself.
    if (withNotice && !remainBlocksCanElim(x, y)) {
        runTrim(false, [this] { trimForAnswer(); });
        return;
    }
    trimForAnswer();
}

void GateBattleMode::trimForAnswer()
{
    // Both indices are handed over as variables and stored in the tip only on success; on failure
    // the tip keeps its old pair.
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    // The bounded loop: a board on which nothing can ever link breaks its ice,
    // then gives up and leaves the end to the clock.
    if (reshuffleUntilLinkable(true, a, b))
        m_battleTip->updateTipIndex(a, b);
}

void GateBattleMode::forceTrim()
{
    if (getAliveBlocksCount() == 0)
        return;
    // Unlike trimForAnswer, this moves the blocks even when a pair could be linked, since the
    // player asked for a new layout. A linkable pair is then secured for the moved blocks.
    randLayoutRemainIcons();
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    if (reshuffleUntilLinkable(true, a, b))
        m_battleTip->updateTipIndex(a, b);
}

void GateBattleMode::manualRelayout()
{
    // The work is passed as a callback, so the blocks move after the notice and the shake and not
    // at once.
    runTrim(true, [this] { forceTrim(); });
}

// The flag has no name and no effect here: a relayout by the player and an automatic one run the
// same way.
void GateBattleMode::runTrim(bool, std::function<void()> callback)
{
    notifyAddFreezeTime(1);
    if (m_battleBoard) {
        // Locked for the whole sequence, so that no button is used while a reshuffle is pending;
        // trimEffectDone unlocks them.
        m_battleBoard->enableBattleBtns(false);
        BattleNoticeMessage notice;
        notice.title = "notifyStrCN/trimManual.png";
        notice.seconds = 1;
        notice.showStyle = 1;
        m_battleBoard->showBattleNotice(notice);
    }
    // The notice stands for 1 second and the shake takes 0.4, so the blocks change 1.4 seconds
    // after the call. The callback is captured by value at both levels because it outlives this
    // function.
    runLater(1.0f, [this, callback = std::move(callback)] {
        trimEffectEnter();
        runLater(0.4f, [this, callback] {
            // An ended stage is left as it ended.
            if (!m_settled)
                callback();
            trimEffectDone();
        });
    });
}

void GateBattleMode::trimEffectEnter()
{
    // Lasts as long as the wait before the callback, so the shaking covers the time up to the
    // change. Without a blocks area there is nothing to shake and the timing stays the same.
    if (BattleBlocksArea* area = m_battleBoard ? m_battleBoard->getBattleBlocksArea() : nullptr)
        area->runAction(BaseShake::create(0.4f, 10));
}

void GateBattleMode::trimEffectDone()
{
    // Buttons come back only to a battle still being played: not after the
    // stage has ended (a second settle would pay twice), not while frozen.
    if (m_battleBoard && !m_settled && m_gameStatus != StatusFrozen)
        m_battleBoard->enableBattleBtns(true);
}
