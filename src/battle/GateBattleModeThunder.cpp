/*
 * Runs a stage as a continuous loop of hatching pairs. initMode deals and shows the first form;
 * startGame enters genStageLoop, which loads the second form, puts hidden pairs on free cells and
 * hands the timing to m_pace, whose callbacks lead back into the loop. A deal passes through
 * m_hatchBlocks: genBlockIcons queues pairs drawn from m_kindPool, then randMapHatchBlocks moves
 * them into m_formCells and empties the queue. m_rounds counts the forms loaded and also indexes
 * the stage's picture counts, so it has to change after loadBlockTypes, not before.
 */
#include "battle/GateBattleModeThunder.h"

#include "battle/BattleTip.h"
#include "battle/screen/BattleReports.h"
#include "board/BattleRandom.h"
#include "engine/core/Log.h"
#include "stage/StageInfo.h"
#include "stage/StageThunderInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {
const char* const kWho = "GateBattleModeThunder";
} // namespace

// The pace object gets two ways back into this mode: one shows the hatching blocks and checks the
// answer before looping, the other goes straight to the next pass. Both capture this, so they are
// valid only while the mode lives.
GateBattleModeThunder::GateBattleModeThunder()
    : m_pace(*this, "GateBattleModeThunder", [this] { enterHatchBorn(); }, [this] { genStageLoop(); })
{
    m_gameSubMode = Thunder;
}

GateBattleModeThunder* GateBattleModeThunder::create()
{
    return eng::createAutoreleased<GateBattleModeThunder>();
}

// --- lifecycle -----------------------------------------------------------------------

void GateBattleModeThunder::initMode()
{
    // Calls BattleMode directly, bypassing GateBattleMode::initMode, so the prop panel is set up
    // here. The tip object is used right after and must exist by then.
    BattleMode::initMode();
    initPropPanel();
    m_battleTip->stopTipTimer();
    initStageBlocks();
}

void GateBattleModeThunder::startGame()
{
    GateBattleMode::startGame();
    // initMode left m_rounds at 1 after dealing the opening form, so this first pass is the one
    // that brings in the second form.
    genStageLoop();
}

void GateBattleModeThunder::pauseGame() { GateBattleMode::pauseGame(); }
void GateBattleModeThunder::resumeGame() { GateBattleMode::resumeGame(); }

void GateBattleModeThunder::settleStage(bool won)
{
    // Read before the base call, which marks the stage as settled; read afterwards, it could not
    // tell the first win from a repeated call.
    const bool first = !m_settled;
    GateBattleMode::settleStage(won);
    if (first && won)
        semiBlocksShowDirect();
}

void GateBattleModeThunder::shakeBombAll(float duration, float strength, int noCoins)
{
    BattleMode::shakeBombAll(duration, strength, noCoins);
    semiBlocksShowDirect();
}

void GateBattleModeThunder::manualRelayout() { GateBattleMode::manualRelayout(); }

void GateBattleModeThunder::checkElimResult()
{
    // The targets are tested before anything else, so a link that collects the last one wins even
    // with blocks left on the board.
    TargetPanelReport* panel = m_battleBoard ? m_battleBoard->getAnimCatcherPanel() : nullptr;
    if (panel && panel->isGameOver()) {
        settleStage(true);
        return;
    }
    // The step has to be fresh here: both the clearing bonus in updateGameDifficulty and the
    // branch below read it.
    updateCurrStep();
    updateGameDifficulty();
    if (m_pace.getStep() != 0) {
        checkAnswerWithEffect(true);
        return;
    }
    // Step 0 needs new blocks without waiting for the pace. If a block is flagged as hatching, the
    // pending ones are shown at once; otherwise a new batch is dealt and shown, and the loop
    // restarts.
    const bool hatching = std::any_of(m_allBlocks.begin(), m_allBlocks.end(), [](BattleBlock* b) { return b->getHatch(); });
    if (hatching) {
        enterHatchBorn();
    } else {
        initStageBlocks();
        genStageLoop();
    }
}

// --- the pace ------------------------------------------------------------------------

bool GateBattleModeThunder::isBlocksFull() const
{
    // The alive count covers the whole board, not just the form: with a 40-cell form, 30 blocks
    // inside and 10 left outside already make it full.
    return !m_formCells.empty() && getAliveBlocksCount() >= static_cast<int>(m_formCells.size());
}

void GateBattleModeThunder::updateCurrStep()
{
    m_pace.updateCurrStep(getAliveBlocksCount(), m_maxBlocks);
}

void GateBattleModeThunder::updateHatchTimeSeed()
{
    m_pace.updateHatchTimeSeed();
}

void GateBattleModeThunder::updateGameDifficulty()
{
    // The bonus is given before the pace adjusts the difficulty. genStageLoop does not come
    // through here, so refilling the board earns no extra time.
    if (m_pace.getStep() == 0)
        notifyAddDelayTime();
    m_pace.updateGameDifficulty();
}

void GateBattleModeThunder::notifyAddDelayTime()
{
    BattleClockReport* clock = m_battleBoard ? m_battleBoard->getBattleBarClock() : nullptr;
    if (!clock)
        return;
    clock->addDelayTime(2);
    // The parity of a rounded-up tenth picks the picture: 0.34 gives 4, even, so nice; 0.27 gives
    // 3, odd, so great.
    const int tenth = static_cast<int>(std::ceil(10 * battle_random::unit()));
    BattleNoticeMessage notice;
    notice.title = tenth % 2 == 0 ? "screenEffect/nice.png" : "screenEffect/great.png";
    notice.font = "fonts/battlePlusTime.fnt";
    notice.message = "+2s\n";
    notice.seconds = 0.6f;
    notice.showStyle = 1;
    m_battleBoard->showBattleNotice(notice);
}

void GateBattleModeThunder::genStageLoop()
{
    updateCurrStep();
    updateHatchTimeSeed();
    // The second form comes with the first pass of the loop, whether or not
    // the opening left room: a full opening form must not hold it back.
    if (m_rounds == 1)
        loadSecondForm();
    if (!isBlocksFull()) {
        resetInvalidBlocks();
        genBlockIcons();
        randMapHatchBlocks();
    }
    // Reached with a full form too, so the pace is asked to carry on even when this pass dealt
    // nothing.
    enterHatchTsp();
}

void GateBattleModeThunder::enterHatchTsp()
{
    m_pace.enterHatchTsp();
}

void GateBattleModeThunder::enterHatchSubTsp()
{
    m_pace.enterHatchSubTsp();
}

void GateBattleModeThunder::enterHatchBorn()
{
    hatchBlocksShowDirect();
    checkAnswer();
    genStageLoop();
}

// Deals a batch and shows it at once, where genStageLoop leaves its batch hidden for the pace. The
// order matters: cells are reset before pairs are placed, and the answer check comes last so that
// it sees the new blocks. The step is taken before the deal, so a following genStageLoop
// recomputes it.
void GateBattleModeThunder::initStageBlocks()
{
    updateCurrStep();
    updateHatchTimeSeed();
    resetInvalidBlocks();
    genBlockIcons();
    randMapHatchBlocks();
    hatchBlocksShowDirect();
    checkAnswer();
}

// --- forms and pictures --------------------------------------------------------------

void GateBattleModeThunder::resetInvalidBlocks()
{
    int count = 0;
    for (BattleBlock* block : m_allBlocks) {
        if (!block->canHatch())
            continue;
        block->resetBlock();
        ++count;
    }
    if (count % 2 == 1)
        eng::Log::printf("resetInvalidBlocks can hatch count error=%d", count);
}

void GateBattleModeThunder::genBlockIcons()
{
    // The queue must be empty before new pairs join it. Blocks still waiting mean that nothing is
    // added in this pass.
    if (!m_hatchBlocks.empty()) {
        eng::Log::printf("Transparent blocks are not mapped error!!%zu", m_hatchBlocks.size());
        return;
    }
    if (m_rounds == 0) {
        loadFormInfo(0);
        loadBlockTypes();
        // The opening fills the form in one go: 50 cells take 25 pairs, and an odd cell count
        // leaves one cell empty.
        hatchBlockPair(static_cast<int>(m_formCells.size()) / 2);
        m_rounds = 1;
        return;
    }
    if (m_rounds == 1)
        loadSecondForm();
    // Blocks left from the opening outside this form count too: the form is
    // full when the alive blocks fill it, and nothing comes while it is.
    const int free = static_cast<int>(m_formCells.size()) - getAliveBlocksCount();
    // At most four pairs come per pass, and a lone free cell gets none: 20 free cells give 4
    // pairs, 5 give 2, 1 gives 0.
    if (free > 0)
        hatchBlockPair(std::min(free, 8) / 2);
}

void GateBattleModeThunder::loadSecondForm()
{
    // loadBlockTypes reads the picture count at index m_rounds, still 1 here. Raising m_rounds
    // first would read the entry after it.
    loadFormInfo(1);
    loadBlockTypes();
    m_rounds = 2;
}

void GateBattleModeThunder::loadFormInfo(int form)
{
    // Cleared before the checks, so a stage without layouts ends up with an empty form, for which
    // no pairs are queued and isBlocksFull stays false.
    m_formCells.clear();
    const std::vector<std::string>& layouts = stageInfo().getMapMatrixs();
    if (layouts.empty()) {
        eng::Log::printf("GateBattleModeThunder::loadFormInfo no form error!! form=%d", form);
        return;
    }
    if (form >= static_cast<int>(layouts.size())) {
        // A stage of one form goes on with it rather than with a form it lacks.
        eng::Log::printf("GateBattleModeThunder::loadFormInfo form error!! form=%d forms=%zu", form, layouts.size());
        form = static_cast<int>(layouts.size()) - 1;
    }
    for (const LayoutCell& cell : readLayout(layouts[static_cast<size_t>(form)], kWho)) {
        BattleBlock* block = getBlockByIndex(cell.first);
        switch (cell.second) {
        case '0':
            // A blank cell is not added to the form, but a block or form type it has from an
            // earlier form stays; the mismatch is only logged.
            if (block->getFormType() != BattleBlock::FormNone)
                eng::Log::printf("loadFormInfo blank block type error!!%d:%d:%d", block->getFormType(), block->getRow(),
                                 block->getColumn());
            break;
        case '1':
            block->setFormType(BattleBlock::FormNormal);
            m_formCells.push_back(block);
            break;
        case '3':
            block->setFormType(BattleBlock::FormIce);
            m_formCells.push_back(block);
            break;
        case '2':
            if (block->getFormType() == BattleBlock::FormWall)
                break;
            if (!block->getElim() || block->getHatch()) {
                eng::Log::printf("loadFormInfo wall block type error!!%d:%d:%d", block->getFormType(), block->getRow(),
                                 block->getColumn());
                // The block goes first, with its partner, so no picture is
                // left without its pair and the alive list names no wall.
                if (!block->getElim() && !block->getEliming()) {
                    // The partner is looked up before either block leaves the alive list, while
                    // the pair is still intact.
                    BattleBlock* partner = findPairBlock(block);
                    removeAliveBlocks(block);
                    if (partner) {
                        removeAliveBlocks(partner);
                        partner->resetBlock();
                    }
                }
                block->resetBlock();
            }
            // These flags follow the reset above, which would otherwise act on the finished wall.
            // Walls are not added to m_formCells, so no pair is placed on them.
            block->setWall(true);
            block->setElim(true);
            block->setEliming(false);
            block->setHatch(true);
            block->setOpacity(0);
            block->setFormType(BattleBlock::FormWall);
            break;
        default: break;
        }
    }
}

void GateBattleModeThunder::loadBlockTypes()
{
    // Without a count for this round, the previous kinds and pool stay in use. If that happens on
    // the first form, the pool is still empty and genBlockType answers with kind 0.
    const std::vector<int>& types = stageInfo().getBlockTypes();
    if (types.empty()) {
        eng::Log::printf("loadBlockTypes get block types error!! ");
        return;
    }
    if (m_rounds >= static_cast<int>(types.size())) {
        eng::Log::printf("loadBlockTypes round error!! %d", m_rounds);
        return;
    }
    m_blockTypes = usableKinds(types[static_cast<size_t>(m_rounds)], kWho);
    m_poolCursor = 0;
    addBlockTypes(m_blockTypes, m_kindPool);
}

// Builds the pool as a shuffled list in which a kind appears as often as its weight. Target kinds
// take their block rate, and other kinds fill up to count with weight 1.
void GateBattleModeThunder::addBlockTypes(int count, std::vector<int>& pool)
{
    // This compares entries, not distinct kinds: a pool of 14 entries is kept unchanged for a
    // count of 12.
    if (static_cast<int>(pool.size()) >= count)
        return;
    std::map<int, int> weights;
    for (int kind : pool)
        weights[kind] = 1;
    TargetPanelReport* panel = m_battleBoard ? m_battleBoard->getAnimCatcherPanel() : nullptr;
    if (panel) {
        for (TargetItemReport* item : panel->getCatcherItems()) {
            const int kind = item->getBlockType();
            if (kind == StageThunderInfo::kIceType)
                continue;
            // A kind that is no picture would deal blocks nothing can show.
            if (kind < 0 || kind >= board::kPictureKinds) {
                eng::Log::printf("GateBattleModeThunder::addBlockTypes target kind error! kind=%d", kind);
                continue;
            }
            // A negative rate becomes 0, since the weight is later cast to an unsigned repeat
            // count. A kind with weight 0 still counts towards the number of kinds but adds no
            // entry.
            weights[kind] = std::max(0, item->getBlockRate());
        }
    }
    const int kinds = static_cast<int>(weights.size());
    if (count < kinds || count > board::kPictureKinds) {
        eng::Log::printf("Load block types error!!%d:%d", count, kinds);
        // Dealt anyway, within what exists: every target still gets its
        // pictures, and the walk below always ends.
        count = std::clamp(count, kinds, board::kPictureKinds);
    }
    // Fills up with neighbouring kinds from a random start, wrapping at the end: with targets 2
    // and 7, a count of 4 and a start at 3, kinds 3 and 4 join.
    int i = static_cast<int>(lrand48() % board::kPictureKinds);
    while (static_cast<int>(weights.size()) < count) {
        weights[i] = 1;
        i = (i + 1) % board::kPictureKinds;
    }
    std::vector<int> entries;
    for (const auto& [kind, weight] : weights)
        entries.insert(entries.end(), static_cast<size_t>(weight), kind);
    pool.clear();
    // Drawing without replacement shuffles the entries and keeps the weights exact: a kind with
    // weight 3 comes up three times per trip through the pool.
    while (!entries.empty()) {
        const size_t p = static_cast<size_t>(std::floor(battle_random::unit() * static_cast<double>(entries.size())));
        pool.push_back(entries[p]);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(p));
    }
}

int GateBattleModeThunder::genBlockType()
{
    if (m_kindPool.empty()) {
        // Only a pool of weight-0 targets can be empty: deal the first kind.
        eng::Log::printf("GateBattleModeThunder::genBlockType empty pool error!");
        return 0;
    }
    if (m_poolCursor >= static_cast<int>(m_kindPool.size()))
        m_poolCursor = 0;
    const int kind = m_kindPool[static_cast<size_t>(m_poolCursor)];
    // The pool is dealt in a circle, so with 6 entries the seventh pair repeats the kind of the
    // first.
    m_poolCursor = (m_poolCursor + 1) % static_cast<int>(m_kindPool.size());
    return kind;
}

void GateBattleModeThunder::hatchBlockPair(int pairs)
{
    for (int k = 0; k < pairs; ++k) {
        // One draw serves both blocks of a pair, so pool weights count pairs, not single blocks.
        const int kind = genBlockType();
        BattleModeThunderPace::addWaitingPair(m_hatchBlocks, kind);
    }
}

void GateBattleModeThunder::randMapHatchBlocks()
{
    std::vector<BattleBlock*> candidates;
    for (BattleBlock* block : m_formCells)
        if (block->canHatch())
            candidates.push_back(block);
    // Blocks wait in pairs: a pair lands whole or not at all.
    for (size_t i = 0; i + 1 < m_hatchBlocks.size() && candidates.size() >= 2; i += 2) {
        for (size_t twin = i; twin <= i + 1; ++twin) {
            const int p = battle_random::position(static_cast<int>(candidates.size()) - 1);
            BattleBlock* cell = candidates[static_cast<size_t>(p)];
            m_hatchBlocks[twin]->swapBlock(*cell);
            // A used cell leaves the candidates, so the twin cannot land on it.
            candidates.erase(candidates.begin() + p);
            if (cell->getFormType() == BattleBlock::FormIce)
                cell->setLocked(true);
        }
    }
    // Pairs that found no room are dropped, not kept for later: 3 waiting pairs and 5 free cells
    // place 2 pairs, leave one cell free and discard the third pair.
    m_hatchBlocks.clear();
}

// --- answers -------------------------------------------------------------------------

bool GateBattleModeThunder::remainBlocksCanElim(int& i1, int& i2)
{
    return m_grid.findLinkablePair(false, i1, i2);
}

// Clears the locks of alive blocks but does not set the form type, which is what
// randMapHatchBlocks goes by when it locks a newly placed block.
void GateBattleModeThunder::unLockAllIceBlocks()
{
    for (BattleBlock* block : getAliveBlocks()) {
        if (!block->getLocked())
            continue;
        block->runUnlockEffect();
        block->setLocked(false);
    }
}

void GateBattleModeThunder::trimForAnswer()
{
    // An empty board cannot yield a pair, so without this exit it would go through all the
    // reshuffles for nothing.
    if (getAliveBlocksCount() == 0)
        return;
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    bool found = remainBlocksCanElim(a, b);
    // Seven reshuffles run with the ice intact; the locks are cleared just before the eighth. A
    // pair found at the start skips the loop and leaves the board as it is.
    for (int t = 1; !found && t <= kTriesBeforeUnlock; ++t) {
        if (t == kTriesBeforeUnlock) {
            unLockAllIceBlocks();
            eng::Log::printf("checkAnswer try to unlock blocks!! count=%d", kTriesBeforeUnlock);
        }
        randLayoutRemainIcons();
        found = remainBlocksCanElim(a, b);
    }
    // Still nothing: the bounded loop gives up on a board where nothing can
    // link, and the clock ends the stage.
    if (found || reshuffleUntilLinkable(false, a, b))
        m_battleTip->updateTipIndex(a, b);
}

void GateBattleModeThunder::forceTrim()
{
    if (getAliveBlocksCount() == 0)
        return;
    // Unconditional, so the board changes even when a pair already links. The tip moves to a new
    // pair only if one is found.
    randLayoutRemainIcons();
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    if (reshuffleUntilLinkable(false, a, b))
        m_battleTip->updateTipIndex(a, b);
}

void GateBattleModeThunder::dumpBlocks(const std::string& text) const
{
    int canHatch = 0, disHatch = 0, border = 0, elim = 0, hatch = 0, wall = 0, ice = 0, normal = 0, none = 0;
    // Cells enter the form as normal or ice, so a wall or none count above zero means a type
    // changed afterwards. The last figure printed is the number of queued blocks, not of free
    // cells.
    for (const BattleBlock* block : m_formCells) {
        canHatch += block->canHatch() ? 1 : 0;
        disHatch += block->canHatch() ? 0 : 1;
        border += block->getBorder() ? 1 : 0;
        elim += block->getElim() ? 1 : 0;
        hatch += block->getHatch() ? 1 : 0;
        wall += block->getFormType() == BattleBlock::FormWall ? 1 : 0;
        ice += block->getFormType() == BattleBlock::FormIce ? 1 : 0;
        normal += block->getFormType() == BattleBlock::FormNormal ? 1 : 0;
        none += block->getFormType() == BattleBlock::FormNone ? 1 : 0;
    }
    eng::Log::printf("dumpBlocks %s  formSz:%zu canHatchSz:%d disHatchSz:%d boderSz:%d elimSz:%d hatchSz:%d wallSz:%d "
                     "iceSz:%d normalSz:%d noneSz:%d candiSz:%zu",
                     text.c_str(), m_formCells.size(), canHatch, disHatch, border, elim, hatch, wall, ice, normal, none,
                     m_hatchBlocks.size());
}
