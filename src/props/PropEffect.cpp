/*
 * Turns a fired prop into calls on the current battle mode, looked up at the moment of firing so
 * that no effect keeps a mode. PropBomb does its own work, picking and removing blocks, while the
 * others pass one request on to the mode or its board.
 */
#include "props/PropEffect.h"

#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleSound.h"
#include "battle/screen/BattleReports.h"
#include "board/BattleRandom.h"

BattleMode* PropEffect::runningMode()
{
    return BattleModeFactory::shared().getBattleMode();
}

void PropBomb::fireEffect()
{
    BattleMode* mode = runningMode();
    if (!mode)
        return;
    // A working copy: bomb erases from it as well as telling the mode, so positions drawn from its
    // size stay valid.
    BattleMode::BlockList alive = mode->getAliveBlocks();
    BattleMode::BlockList bombed;
    auto bomb = [&](size_t at) {
        BattleBlock* block = alive[at];
        block->setEliming(true);
        block->runAimBombEffect();
        bombed.push_back(block);
        alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
        mode->removeAliveBlocks(block);
    };
    // With 6 to bomb and 10 alive, three pairs go for 600 points if each finds its partner; with 6
    // or fewer alive everything goes, unpaired. An odd count rounds down, so 7 makes three pairs.
    if (m_bombCount < static_cast<int>(alive.size())) {
        for (int k = 0; k < m_bombCount / 2 && !alive.empty(); ++k) {
            const size_t p = static_cast<size_t>(battle_random::position(static_cast<int>(alive.size()) - 1));
            // Read before bomb(p) erases that entry, after which p no longer names this block.
            const int kind = alive[p]->getBlockIconType();
            bomb(p);
            if (alive.empty())
                break;
            // The partner: the first of the same picture from a random start, wrapping.
            const size_t n = alive.size();
            const size_t q = static_cast<size_t>(battle_random::position(static_cast<int>(n) - 1));
            for (size_t step = 0; step < n; ++step) {
                // With n = 5 and q = 3 the order is 3, 4, 0, 1, 2. When no picture matches, the
                // first block goes alone.
                const size_t at = (q + step) % n;
                if (alive[at]->getBlockIconType() == kind) {
                    bomb(at);
                    break;
                }
            }
        }
    } else {
        while (!alive.empty())
            bomb(0);
    }
    if (bombed.empty())
        return;
    // Waits until every bombed block has been taken off the alive list.
    for (BattleBlock* block : bombed)
        mode->unlockNeighbor(block);
    mode->collectAnims(bombed);
    mode->addScore(100 * static_cast<int>(bombed.size()));
    mode->updateTotalElim(static_cast<int>(bombed.size()));
    BattleSound::playEffect("bomb");
}

void PropBigBomb::fireEffect()
{
    BattleMode* mode = runningMode();
    if (mode && mode->getBattleBoard())
        mode->getBattleBoard()->bigBombEffect();
}

void PropTimeDelay::fireEffect()
{
    if (BattleMode* mode = runningMode())
        mode->notifyAddDelayTime(0, m_timeDelay);
}

void PropTimeFreeze::fireEffect()
{
    if (BattleMode* mode = runningMode())
        mode->notifyAddDelayTime(0, m_time);
}

void PropShowTip::fireEffect()
{
    if (BattleMode* mode = runningMode())
        mode->manualShowTip();
}

void PropRelayout::fireEffect()
{
    if (BattleMode* mode = runningMode())
        mode->manualRelayout();
}
