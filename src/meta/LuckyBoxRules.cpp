/*
 * Draws lucky box prizes and settles their price. In randAward() scaled random numbers compete for
 * the kind of prize, and the amount is then drawn by pay mode. open() chooses the mode, keys
 * before gems, and books price and prize in one PlayerPayment, so that they are stored together.
 */
#include "meta/LuckyBoxRules.h"

#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "engine/core/Log.h"
#include "meta/AwardCredit.h"
#include "props/PropItemTypes.h"

#include <cmath>
#include <cstdlib>

namespace {

// Uniform in [0, 1): 0 can occur, 1 cannot.
double r() { return static_cast<double>(lrand48()) * (1.0 / 2147483648.0); }
int ceilOf(double x) { return static_cast<int>(std::ceil(x)); }

int randProp() {
    const double v = r();
    // For v above 0 this gives 1 to 4, each for a quarter of the range: v = 0.3 gives ceil(1.2) =
    // 2, a GateRelayout. Only a v of exactly 0 reaches the default branch.
    switch (ceilOf(4 * v)) {
    case 1: return PropItemTypes::GateTip;
    case 2: return PropItemTypes::GateRelayout;
    case 3: return PropItemTypes::GateBomb;
    case 4: return PropItemTypes::GateTimeFreeze;
    default: eng::Log::printf("randAward get error! rand=%f", v); return -1;
    }
}

int randGems() {
    // The largest number wins, and the smaller factors make the bigger prizes rarer. With 0.1,
    // 0.3, 0.2 and 0.15 the second wins and gives 10 gems. A tie for the top falls through to 5.
    const double w1 = r(), w2 = 0.5 * r(), w3 = 0.3 * r(), w4 = 0.2 * r();
    if (w1 > w2 && w1 > w3 && w1 > w4) return 5;
    if (w2 > w1 && w2 > w3 && w2 > w4) return 10;
    if (w3 > w1 && w3 > w2 && w3 > w4) return 15;
    if (w4 > w1 && w4 > w2 && w4 > w3) return 20;
    return 5;
}

} // namespace

StageAwardInfo LuckyBoxRules::randAward(int mode) {
    const double r1 = r(), r2 = r(), r3 = r();
    // The other three are never negative, so gems at -1 cannot win in a box paid with keys.
    double lives = 0.2 * r1, coins = 0.8 * r2, gems = -1, prop = 0.2 * r3;
    if (mode == PayGems) {
        lives = 0.3 * r();
        coins = 0.5 * r();
        gems = 0.3 * r();
        prop = 0.6 * r();
    }
    int kind = StageAwardInfo::Prop;
    // The order of the tests settles ties: lives before coins, coins before gems. A prop wins only
    // when it beats the others outright. For example, lives 0.1, coins 0.3 and prop 0.15 give
    // coins.
    if (lives >= coins && lives >= gems && lives >= prop) {
        kind = StageAwardInfo::Hp;
    } else if (coins >= lives && coins >= gems && coins >= prop) {
        kind = StageAwardInfo::Coin;
    } else if (gems > lives && gems >= coins && gems >= prop) {
        kind = StageAwardInfo::Gem;
    }
    // The amount 1 stands for props in both modes and for lives won with keys; the other cases
    // overwrite it below.
    StageAwardInfo award(kind, 1);
    if (kind == StageAwardInfo::Prop) award.setPropType(randProp());
    if (mode == PayGems) {
        if (kind == StageAwardInfo::Hp) award.setAwardAmount(ceilOf(5 * r()));
        // A draw of 0.5 gives ceil(12.5) = 13, so 13 * 100 + 1000 = 2300 coins; the same draw in a
        // box paid with keys gives 5 * 100 = 500.
        if (kind == StageAwardInfo::Coin) award.setAwardAmount(ceilOf(25 * r()) * 100 + 1000);
        if (kind == StageAwardInfo::Gem) award.setAwardAmount(randGems());
    } else {
        if (kind == StageAwardInfo::Coin) award.setAwardAmount(ceilOf(10 * r()) * 100);
        if (kind == StageAwardInfo::Gem) award.setAwardAmount((static_cast<int>(std::floor(2 * r())) + 1) * 5);
    }
    return award;
}

bool LuckyBoxRules::keysEnough() { return ResMgr::shared().getLuckyBoxKeys() >= kOpenPrice; }
bool LuckyBoxRules::gemsEnough() { return ResMgr::shared().getGemTotalNum() >= kOpenPrice; }

int LuckyBoxRules::open(StageAwardInfo& award) {
    int mode = PayNone;
    if (keysEnough()) {
        mode = PayKeys;
    } else if (gemsEnough()) {
        mode = PayGems;
    } else {
        return PayNone;
    }
    // Opened before the price is taken and the prize credited, so that commit() covers both.
    PlayerPayment payment;
    award = randAward(mode);
    if (mode == PayKeys) {
        ResMgr::shared().costLuckyBoxKeys(kOpenPrice);
    } else {
        ResMgr::shared().costGem(kOpenPrice);
    }
    AwardCredit::credit(award, payment, "LuckyBox open error award type! type=", true);
    if (!payment.commit()) {
        // The caller's prize was already filled in; clearing it leaves nothing to show for an
        // opening that was not stored.
        award.clear();
        return PayNone;
    }
    return mode;
}
