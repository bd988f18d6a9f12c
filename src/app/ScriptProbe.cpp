/*
 * Turns the running battle's current tip into two board positions, going from the mode to the
 * tip's two indexes, then to their blocks and centres.
 */
#include "app/ScriptProbe.h"

#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/screen/BattleReports.h"

bool ScriptProbe::hintPair(eng::Vec2& first, eng::Vec2& second) {
    BattleMode* mode = BattleModeFactory::shared().getBattleMode();
    if (!mode || !mode->getBattleTip() || !mode->getBattleBoard()) return false;
    BattleTip* tip = mode->getBattleTip();
    BattleBlock* a = mode->getBlockByIndex(tip->getTipIndex1());
    BattleBlock* b = mode->getBlockByIndex(tip->getTipIndex2());
    // Both outputs are written only past this check, so a false return leaves the caller's vectors
    // untouched.
    if (!a || !b || a == b || !a->isBarrier() || !b->isBarrier()) return false;
    first = mode->getBattleBoard()->getBlockCenterPos(a);
    second = mode->getBattleBoard()->getBlockCenterPos(b);
    return true;
}
