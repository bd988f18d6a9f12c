#include "battle/BattleModeThunder.h"

#include "battle/BattleTip.h"
#include "board/BattleRandom.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {
const char* const kHatchActionKey = "hatchAction";
}

BattleModeThunder::BattleModeThunder()
{
    m_gameMode = Main;
    m_gameSubMode = Thunder;
}

BattleModeThunder* BattleModeThunder::create()
{
    return eng::createAutoreleased<BattleModeThunder>();
}

void BattleModeThunder::initMode()
{
    BattleMode::initMode();
    initStageBlocks();
}

void BattleModeThunder::startGame()
{
    BattleMode::startGame();
    genStageLoop();
}

void BattleModeThunder::pauseGame() { BattleMode::pauseGame(); }
void BattleModeThunder::resumeGame() { BattleMode::resumeGame(); }

bool BattleModeThunder::gameSettling()
{
    semiBlocksShowDirect();
    return BattleMode::gameSettling();
}

void BattleModeThunder::shakeBombAll(float duration, float strength, int noCoins)
{
    BattleMode::shakeBombAll(duration, strength, noCoins);
    semiBlocksShowDirect();
}

void BattleModeThunder::updateCurrStep()
{
    const int n = getAliveBlocksCount();
    if (n < 1)
        m_step = 0;
    else if (n < 19)
        m_step = 1;
    else if (n < 31)
        m_step = 2;
    else if (n < m_maxBlocks)
        m_step = 3;
    else
        m_step = 4;
}

void BattleModeThunder::updateHatchTimeSeed()
{
    // Only the steps that use a random number draw one.
    auto r = [] { return static_cast<float>(battle_random::unit()); };
    switch (m_step) {
    case 0: m_hatchTimeSeed = 0; break;
    case 1: m_hatchTimeSeed = 0.5f + 0.5f * r(); break;
    case 2: m_hatchTimeSeed = 2.0f + 2.0f * r(); break;
    case 3: m_hatchTimeSeed = 3.0f + 2.0f * r(); break;
    case 4: m_hatchTimeSeed = 5.0f + 2.0f * r(); break;
    default:
        m_hatchTimeSeed = 0;
        eng::Log::printf("BattleModeThunder::randStageBlocks unknow step error!! step=%d", m_step);
        break;
    }
}

void BattleModeThunder::genBlockIcons()
{
    if (!m_hatchBlocks.empty()) {
        eng::Log::printf("Transparent blocks are not mapped error!!%zu", m_hatchBlocks.size());
        return;
    }
    const int free = m_maxBlocks - getAliveBlocksCount();
    hatchBlockPair(free < 8 ? free / 2 : 4);
}

void BattleModeThunder::hatchBlockPair(int pairs)
{
    if (m_kindBase == -1)
        m_kindBase = static_cast<int>(lrand48() % board::kPictureKinds);
    if (m_kindCounter == -1)
        m_kindCounter = battle_random::position(m_blockTypes - 1);
    for (int k = 0; k < pairs; ++k) {
        const int kind = (m_kindBase + m_kindCounter % m_blockTypes) % board::kPictureKinds;
        m_kindCounter += 1;
        for (int twin = 0; twin < 2; ++twin) {
            auto block = std::make_unique<BlockCell>();
            block->initForHatch();
            block->setBlockIconType(kind);
            m_hatchBlocks.push_back(std::move(block));
        }
    }
}

void BattleModeThunder::randMapHatchBlocks()
{
    std::vector<BattleBlock*> candidates;
    for (BattleBlock* block : m_allBlocks)
        if (block->canHatch())
            candidates.push_back(block);
    for (auto& hatchling : m_hatchBlocks) {
        if (candidates.empty())
            break;
        const int k = battle_random::position(static_cast<int>(candidates.size()) - 1);
        hatchling->swapBlock(*candidates[static_cast<size_t>(k)]);
        candidates.erase(candidates.begin() + k);
    }
    m_hatchBlocks.clear();
}

void BattleModeThunder::resetInvalidBlocks()
{
    for (BattleBlock* block : m_allBlocks)
        if (block->canHatch())
            block->resetBlock();
}

void BattleModeThunder::genStageLoop()
{
    updateCurrStep();
    updateHatchTimeSeed();
    updateBlockTypes();
    if (!isBlocksFull()) {
        resetInvalidBlocks();
        genBlockIcons();
        randMapHatchBlocks();
    }
    enterHatchTsp();
}

void BattleModeThunder::enterHatchTsp()
{
    updateDeltaTime();
    if (m_elimDeltaTime >= 4000 || m_step == 2)
        restoreDifficultyT1();
    if (m_elimDeltaTime >= 800)
        restoreDifficultyT2();
    switch (m_step) {
    case 1:
        holdHatchAction(std::max(0.0f, (m_hatchTimeSeed - 2) * m_gameDiffDegreeT1), &BattleModeThunder::enterHatchSubTsp);
        break;
    case 2:
    case 3:
        holdHatchAction(std::max(0.0f, (m_hatchTimeSeed - 2) * m_gameDiffDegreeT2), &BattleModeThunder::enterHatchSubTsp);
        break;
    case 4: holdHatchAction(m_hatchTimeSeed, &BattleModeThunder::genStageLoop); break;
    default: eng::Log::printf("BattleModeThunder::enterHatchTsp error! step=%d", m_step); break;
    }
}

void BattleModeThunder::enterHatchSubTsp()
{
    float wait = 2;
    switch (m_step) {
    case 1: wait = 2 * m_gameDiffDegreeT1; break;
    case 2:
    case 3: wait = 2 * m_gameDiffDegreeT2; break;
    case 4: wait = 2; break;
    default: eng::Log::printf("BattleModeThunder::enterHatchSubTsp error! step=%d", m_step); break;
    }
    hatchBlocksFadeIn(0.2f, 60);
    holdHatchAction(wait, &BattleModeThunder::enterHatchBorn);
}

void BattleModeThunder::enterHatchBorn()
{
    hatchBlocksShowDirect();
    checkAnswer();
    genStageLoop();
}

void BattleModeThunder::hatchBlocksFadeIn(float duration, unsigned char opacity)
{
    for (BattleBlock* block : m_allBlocks)
        if (block->getHatch())
            block->hatchFadeIn(duration, opacity);
}

void BattleModeThunder::hatchBlocksCompleted(unsigned char opacity)
{
    for (BattleBlock* block : m_allBlocks) {
        if (!block->getHatch())
            continue;
        block->hatchCompleted(opacity);
        addAliveBlock(block);
    }
}

void BattleModeThunder::hatchBlocksShowDirect()
{
    dropHatchAction();
    hatchBlocksCompleted(255);
}

void BattleModeThunder::semiBlocksCompleted(unsigned char opacity)
{
    for (BattleBlock* block : m_allBlocks) {
        if (!block->getHatch() || !block->isHatchFadeIn())
            continue;
        block->hatchCompleted(opacity);
        addAliveBlock(block);
    }
}

void BattleModeThunder::semiBlocksShowDirect()
{
    dropHatchAction();
    semiBlocksCompleted(255);
}

void BattleModeThunder::updateGameDifficulty()
{
    switch (m_step) {
    case 0:
        notifyAddDelayTime(1, 5);
        m_gameDiffDegreeT1 = std::max(0.2f, m_gameDiffDegreeT1 - 0.5f);
        break;
    case 1:
        if (m_elimDeltaTime <= 700)
            m_gameDiffDegreeT1 = std::max(0.2f, m_gameDiffDegreeT1 - 0.1f);
        break;
    case 2:
    case 3:
        if (m_elimDeltaTime < 800)
            m_gameDiffDegreeT2 = std::max(0.5f, m_gameDiffDegreeT2 - 0.1f);
        else
            m_gameDiffDegreeT2 = 1.0f;
        break;
    case 4: m_gameDiffDegreeT2 = 1.0f; break;
    default: break;
    }
}

bool BattleModeThunder::remainBlocksCanElim(int& i1, int& i2)
{
    return m_grid.findLinkablePair(false, i1, i2);
}

void BattleModeThunder::checkAnswer()
{
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    if (getAliveBlocksCount() > 0) {
        const bool stillLinks = a != -1 && b != -1 && canElim(getBlockByIndex(a), getBlockByIndex(b));
        if (!stillLinks && !reshuffleUntilLinkable(false, a, b)) {
            a = m_battleTip->getTipIndex1();
            b = m_battleTip->getTipIndex2();
        }
    }
    m_battleTip->updateTipIndex(a, b);
}

void BattleModeThunder::checkElimResult()
{
    updateCurrStep();
    updateGameDifficulty();
    if (m_step != 0) {
        checkAnswer();
        return;
    }
    const bool hatching = std::any_of(m_allBlocks.begin(), m_allBlocks.end(), [](BattleBlock* b) { return b->getHatch(); });
    if (hatching) {
        enterHatchBorn();
    } else {
        initStageBlocks();
        genStageLoop();
    }
}

void BattleModeThunder::initStageBlocks()
{
    updateCurrStep();
    updateHatchTimeSeed();
    resetInvalidBlocks();
    genBlockIcons();
    randMapHatchBlocks();
    hatchBlocksCompleted(255);
    checkAnswer();
}

bool BattleModeThunder::hasHatchAction() const
{
    return isScheduled(kHatchActionKey);
}

void BattleModeThunder::holdHatchAction(float delay, void (BattleModeThunder::*next)())
{
    scheduleOnce(kHatchActionKey, [this, next](float) { (this->*next)(); }, delay);
}

void BattleModeThunder::dropHatchAction()
{
    unschedule(kHatchActionKey);
}
