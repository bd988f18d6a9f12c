/*
 * Maps a prop effect type to a fresh effect object, sets it up with the manager's numbers and
 * fires it at once; the object is gone when performProp returns. The effects find the battle
 * through the factory, while scores and coins go to m_battleMode, so that pointer must be valid
 * before a collect call.
 */
#include "props/PropEffectMgr.h"

#include "props/PropEffect.h"

#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleSound.h"
#include "battle/screen/BattleReports.h"
#include "board/BattleRandom.h"
#include "props/PropEffectTypes.h"

#include <memory>

void PropEffectMgr::performProp(int type)
{
    std::unique_ptr<PropEffect> effect;
    // The values are on the PropEffectTypes scale: 10 is StageTip here, but GateRelayout among
    // PropItemTypes.
    switch (type) {
    case Bomb:
    case StageBomb: {
        auto bomb = std::make_unique<PropBomb>();
        bomb->setBombCount(m_bombCount);
        effect = std::move(bomb);
        break;
    }
    case BigBomb: effect = std::make_unique<PropBigBomb>(); break;
    case TimeDelay: {
        auto delay = std::make_unique<PropTimeDelay>();
        delay->setTimeDelay(m_timeDelay);
        effect = std::move(delay);
        break;
    }
    case StageTip: effect = std::make_unique<PropShowTip>(); break;
    case StageRelayout: effect = std::make_unique<PropRelayout>(); break;
    case StageTimeFreeze: {
        auto freeze = std::make_unique<PropTimeFreeze>();
        // Starts at 0, so without setTimeFreeze the prop adds no seconds.
        freeze->setTime(m_timeFreeze);
        effect = std::move(freeze);
        break;
    }
    // A block with NoProp ends here, as do HotMode, Multi2 and Multi4; past the switch, effect is
    // never null.
    default: return;
    }
    effect->setPropType(type);
    effect->fireEffect();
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
    for (size_t i = 1; i < n; i += 2) {
        BattleBlock* later = blocks[i];
        BattleBlock* earlier = blocks[i - 1];
        // Columns 5 then 2 send the second block to side 0 and the first to side 1. Equal columns
        // count the later block as the right one, and the later block is collected first either
        // way.
        if (later->getColumn() < earlier->getColumn()) {
            collectCoin(later, 0, 360);
            collectCoin(earlier, 1, -360);
        } else {
            collectCoin(later, 1, -360);
            collectCoin(earlier, 0, 360);
        }
    }
    if (n % 2 == 1)
        collectCoin(blocks[n - 1], 0, 360);
}
