/*
 * Turns a prop type into its effect on the running battle, and hands the score and coins of blocks
 * to the battle mode. Props a player uses and props carried by blocks both go through performProp.
 * It works out the plain bomb here and passes the other effects on to the mode or its board. All
 * state that changes (alive list, score, clock) belongs to the mode, so one must be set before the
 * collect methods are called.
 */
#include "battle/PropEffectMgr.h"

#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleRandom.h"
#include "battle/BattleSound.h"
#include "battle/PropEffectTypes.h"
#include "battle/screen/BattleReports.h"

#include <algorithm>

void PropEffectMgr::performProp(int type)
{
    if (!m_battleMode)
        return;
    switch (type) {
    case Bomb:
    case StageBomb:
        fireBomb();
        break;
    case BigBomb:
        if (m_battleMode->getBattleBoard())
            m_battleMode->getBattleBoard()->bigBombEffect();
        break;
    case TimeDelay: m_battleMode->notifyAddDelayTime(0, m_timeDelay); break;
    case StageTip: m_battleMode->manualShowTip(); break;
    case StageRelayout: m_battleMode->manualRelayout(); break;
    case StageTimeFreeze: m_battleMode->notifyAddDelayTime(0, m_timeFreeze); break;
    default: break;
    }
}

void PropEffectMgr::fireBomb()
{
    // Needs a mode: performProp has already returned if there is none.
    BattleMode& mode = *m_battleMode;
    // A local list to pick from. removeAliveBlocks is called for each bombed block, so both lists
    // have to shrink together.
    BattleMode::BlockList alive = mode.getAliveBlocks();
    BattleMode::BlockList bombed;
    auto bomb = [&](BattleBlock* block) {
        block->setEliming(true);
        block->runAimBombEffect();
        bombed.push_back(block);
    };
    // With fewer bombs than alive blocks, the bomb takes pairs of one kind: a count of 6 with 20
    // alive gives three rounds, and a count of 5 gives two. With 6 alive and a count of 6, the
    // else branch takes them all.
    if (m_bombCount < static_cast<int>(alive.size())) {
        for (int k = 0; k < m_bombCount / 2 && !alive.empty(); ++k) {
            const int p = battle_random::position(static_cast<int>(alive.size()) - 1);
            BattleBlock* x = alive[static_cast<size_t>(p)];
            const int kind = x->getBlockIconType();
            bomb(x);
            alive.erase(alive.begin() + p);
            mode.removeAliveBlocks(x);
            if (alive.empty())
                break;
            // Looks for a partner of the same kind from a random place and wraps round the end, so
            // each remaining block is tried once. With n = 5 and q = 3 the order is 3, 4, 0, 1, 2.
            const int n = static_cast<int>(alive.size());
            const int q = battle_random::position(n - 1);
            for (int step = 0; step < n; ++step) {
                const int at = (q + step) % n;
                BattleBlock* y = alive[static_cast<size_t>(at)];
                if (y->getBlockIconType() == kind) {
                    bomb(y);
                    alive.erase(alive.begin() + at);
                    mode.removeAliveBlocks(y);
                    break;
                }
            }
        }
    } else {
        for (BattleBlock* block : alive) {
            bomb(block);
            mode.removeAliveBlocks(block);
        }
    }
    if (bombed.empty())
        return;
    // A pass of its own, so each bombed block has left the alive list before any neighbour is
    // unlocked.
    for (BattleBlock* block : bombed)
        mode.unlockNeighbor(block);
    mode.collectAnims(bombed);
    mode.addScore(100 * static_cast<int>(bombed.size()));
    mode.updateTotalElim(static_cast<int>(bombed.size()));
    BattleSound::playEffect("bomb");
}

void PropEffectMgr::performAdditionProp(BattleBlock* block)
{
    performProp(block->getAdditionProp());
}

void PropEffectMgr::performAdditionProp(const std::vector<BattleBlock*>& blocks)
{
    for (BattleBlock* block : blocks)
        performAdditionProp(block);
}

void PropEffectMgr::collectScore(BattleBlock* block)
{
    m_battleMode->addScore(block->getScore() * block->collectScoreMulti());
}

void PropEffectMgr::collectScores(const std::vector<BattleBlock*>& blocks)
{
    for (BattleBlock* block : blocks)
        collectScore(block);
}

void PropEffectMgr::collectCoin(BattleBlock* block, int side, float spin)
{
    m_battleMode->collectCoinFrom(block, side, spin);
}

void PropEffectMgr::collectCoins(const std::vector<BattleBlock*>& blocks)
{
    const size_t n = blocks.size();
    // Coins go in pairs: the block in the lower column gets side 0 and spin 360, the other side 1
    // and -360. In equal columns the earlier block gets side 0.
    for (size_t i = 1; i < n; i += 2) {
        BattleBlock* later = blocks[i];
        BattleBlock* earlier = blocks[i - 1];
        if (later->getColumn() < earlier->getColumn()) {
            collectCoin(later, 0, 360);
            collectCoin(earlier, 1, -360);
        } else {
            collectCoin(later, 1, -360);
            collectCoin(earlier, 0, 360);
        }
    }
    // An odd count leaves the last block without a partner: of five, blocks 0 to 3 pair up and
    // block 4 goes alone.
    if (n % 2 == 1)
        collectCoin(blocks[n - 1], 0, 360);
}
