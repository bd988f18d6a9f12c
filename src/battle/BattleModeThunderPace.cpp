/*
 * Sorts the board into steps 0 to 4 by its alive count and times the hatch loop by that step.
 * updateCurrStep has to run before the seed, the difficulty and the waits, which switch on the
 * stored step. A pass runs from enterHatchTsp to enterHatchSubTsp to the mode's hatch callback; at
 * step 4 enterHatchTsp goes to the next-pass callback instead. The waits share one schedule key,
 * so the pending one can be queried or dropped by that key alone.
 */
#include "battle/BattleModeThunderPace.h"

#include "battle/BattleMode.h"
#include "board/BattleRandom.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace {
const char* const kHatchActionKey = "hatchAction";
}

BattleModeThunderPace::BattleModeThunderPace(BattleMode& mode, const char* who, std::function<void()> hatch,
                                             std::function<void()> nextPass)
    : m_mode(mode), m_who(who), m_hatch(std::move(hatch)), m_nextPass(std::move(nextPass))
{
}

void BattleModeThunderPace::updateCurrStep(int alive, int maxBlocks)
{
    // The limits are exclusive: 18 alive blocks give step 1, 19 give step 2 and 31 give step 3
    // while maxBlocks is higher.
    if (alive < 1)
        m_step = 0;
    else if (alive < 19)
        m_step = 1;
    else if (alive < 31)
        m_step = 2;
    else if (alive < maxBlocks)
        m_step = 3;
    else
        m_step = 4;
}

void BattleModeThunderPace::updateHatchTimeSeed()
{
    auto r = [] { return static_cast<float>(battle_random::unit()); };
    // The seed is a base plus a random share: a draw of 0.5 gives 0.75 seconds at step 1 and 3
    // seconds at step 2.
    switch (m_step) {
    case 0: m_hatchTimeSeed = 0; break;
    case 1: m_hatchTimeSeed = 0.5f + 0.5f * r(); break;
    case 2: m_hatchTimeSeed = 2.0f + 2.0f * r(); break;
    case 3: m_hatchTimeSeed = 3.0f + 2.0f * r(); break;
    case 4: m_hatchTimeSeed = 5.0f + 2.0f * r(); break;
    default:
        m_hatchTimeSeed = 0;
        eng::Log::printf("%s::randStageBlocks unknow step error!! step=%d", m_who, m_step);
        break;
    }
}

void BattleModeThunderPace::updateGameDifficulty() const
{
    BattleMode& mode = m_mode;
    const double delta = mode.getElimDeltaTime();
    switch (m_step) {
    case 0: mode.setGameDiffDegreeT1(std::max(0.2f, mode.getGameDiffDegreeT1() - 0.5f)); break;
    case 1:
        if (delta <= 700)
            mode.setGameDiffDegreeT1(std::max(0.2f, mode.getGameDiffDegreeT1() - 0.1f));
        break;
    case 2:
    case 3:
        // Quick eliminations add up while one slow one clears them: from 1.0, two quick ones give
        // 0.8, and a delta of 800 or more sets 1.0 again.
        if (delta < 800)
            mode.setGameDiffDegreeT2(std::max(0.5f, mode.getGameDiffDegreeT2() - 0.1f));
        else
            mode.setGameDiffDegreeT2(1.0f);
        break;
    case 4: mode.setGameDiffDegreeT2(1.0f); break;
    default: break;
    }
}

void BattleModeThunderPace::enterHatchTsp()
{
    BattleMode& mode = m_mode;
    // Refreshed first, because both restore tests below read the delta.
    mode.updateDeltaTime();
    if (mode.getElimDeltaTime() >= 4000 || m_step == 2)
        mode.restoreDifficultyT1();
    if (mode.getElimDeltaTime() >= 800)
        mode.restoreDifficultyT2();
    auto shadows = [this] { enterHatchSubTsp(); };
    switch (m_step) {
    case 1: holdHatchAction(std::max(0.0f, (m_hatchTimeSeed - 2) * mode.getGameDiffDegreeT1()), shadows); break;
    // The 2 seconds taken off here come back as the shadow wait. At step 3, seed 4 and factor 0.5
    // wait (4 - 2) * 0.5 = 1 second, then 2 * 0.5 = 1 more, together the seed times the factor.
    // Step 1 seeds drawn below 2 clamp to no first wait.
    case 2:
    case 3: holdHatchAction(std::max(0.0f, (m_hatchTimeSeed - 2) * mode.getGameDiffDegreeT2()), shadows); break;
    case 4: holdHatchAction(m_hatchTimeSeed, m_nextPass); break;
    default: eng::Log::printf("%s::enterHatchTsp error! step=%d", m_who, m_step); break;
    }
}

void BattleModeThunderPace::enterHatchSubTsp()
{
    // An unexpected step is logged but keeps this wait, so the pass still hatches.
    float wait = 2;
    switch (m_step) {
    case 1: wait = 2 * m_mode.getGameDiffDegreeT1(); break;
    case 2:
    case 3: wait = 2 * m_mode.getGameDiffDegreeT2(); break;
    case 4: wait = 2; break;
    default: eng::Log::printf("%s::enterHatchSubTsp error! step=%d", m_who, m_step); break;
    }
    for (BattleBlock* block : m_mode.getAllBlocks())
        if (block->getHatch())
            block->hatchFadeIn(0.2f, 60);
    holdHatchAction(wait, m_hatch);
}

void BattleModeThunderPace::addWaitingPair(std::vector<std::unique_ptr<BlockCell>>& waiting, int kind)
{
    // Added in twos so that the new kind has a partner to link with.
    for (int twin = 0; twin < 2; ++twin) {
        auto block = std::make_unique<BlockCell>();
        block->initForHatch();
        block->setBlockIconType(kind);
        waiting.push_back(std::move(block));
    }
}

void BattleModeThunderPace::showHatched(bool shadowsOnly)
{
    for (BattleBlock* block : m_mode.getAllBlocks()) {
        if (!block->getHatch() || (shadowsOnly && !block->isHatchFadeIn()))
            continue;
        block->hatchCompleted(255);
        if (block->getFormType() != BattleBlock::FormWall)
            m_mode.addAliveBlock(block);
    }
}

bool BattleModeThunderPace::hasHatchAction() const
{
    return m_mode.isScheduled(kHatchActionKey);
}

void BattleModeThunderPace::holdHatchAction(float delay, std::function<void()> next)
{
    // The callback is owned by the scheduled closure, since it runs after this call has returned.
    m_mode.scheduleOnce(kHatchActionKey, [next = std::move(next)](float) { next(); }, delay);
}

void BattleModeThunderPace::dropHatchAction()
{
    m_mode.unschedule(kHatchActionKey);
}
