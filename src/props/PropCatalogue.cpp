/*
 * A fixed table holds the picture, price and unlock getter for each prop value, and the static
 * lookups read it through entry(), which answers null outside the table. The picture and price
 * lookups turn that null into a fallback, so callers may pass any integer. Only the unlock stage
 * is read from GameConfig at the time of the call; nothing here changes state.
 */
#include "props/PropCatalogue.h"

#include "data/GameConfig.h"
#include "engine/core/Log.h"
#include "props/PropItemTypes.h"

namespace {

struct Entry {
    const char* image;
    int cost;
    // Null for the two end markers, which is why unlockStage tests it before the call.
    int (GameConfig::*unlock)() const;
};

// Indexed by PropItemTypes; the two end markers are no props.
const Entry kEntries[] = {
    {"propchoose/qucikTip.png", 1000, &GameConfig::getUnlockQuickTip},
    {"propchoose/delayTimeMore.png", 1200, &GameConfig::getUnlockDelayTimeMore},
    {"propchoose/bombMore.png", 1000, &GameConfig::getUnlockBombMore},
    {"propchoose/coinsMore.png", 1400, &GameConfig::getUnlockCoinsMore},
    {"propchoose/4in1.png", 3000, &GameConfig::getUnlock4In1},
    {"propchoose/totalTimeMore.png", 2000, &GameConfig::getUnlockTotalTimeMore},
    {"propchoose/propsMore.png", 1500, &GameConfig::getUnlockPropsMore},
    {"propchoose/easyLink.png", 2500, &GameConfig::getUnlockEasyLink},
    {"propchoose/lock.png", 0, nullptr},
    {"propchoose/qucikTip.png", 1000, &GameConfig::getUnlockGateTip},
    {"propchoose/relayout.png", 3000, &GameConfig::getUnlockGateRelayout},
    {"propchoose/bombMore.png", 3000, &GameConfig::getUnlockGateBomb},
    {"propchoose/timeFreeze.png", 6000, &GameConfig::getUnlockGateTimeFreeze},
    {"propchoose/lock.png", 0, nullptr},
};

const Entry* entry(int type) {
    // GatePropsEnd is let in because the table has a row for it: values 0 to 13 index 14 rows, so
    // a new enum value needs its row at the same place.
    if (type < QuickTip || type > GatePropsEnd) return nullptr;
    return &kEntries[type];
}

} // namespace

bool PropCatalogue::isProp(int type) { return isMainProp(type) || (type > MainPropsEnd && type < GatePropsEnd); }

bool PropCatalogue::isMainProp(int type) { return type >= QuickTip && type < MainPropsEnd; }

std::string PropCatalogue::image(int type) {
    const Entry* e = entry(type);
    return e ? e->image : "blank.png";
}

int PropCatalogue::cost(int type) {
    const Entry* e = entry(type);
    return e ? e->cost : 0;
}

int PropCatalogue::unlockStage(int type) {
    const Entry* e = entry(type);
    if (!e || !e->unlock) {
        eng::Log::printf("BasePropItem getUnlockStage no support item!!");
        return 0;
    }
    return (GameConfig::shared().*(e->unlock))();
}
