/*
 * Holds the fixed table of exchange offers and settles a purchase against it: pay() looks the
 * offer up by rule type, checks the gems and books gain and price in one PlayerPayment.
 */
#include "meta/ExchangeRules.h"

#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "engine/core/Log.h"
#include "meta/AwardCredit.h"

const std::vector<ExchangeRules::Offer>& ExchangeRules::offers() {
    static const std::vector<Offer> kOffers = {
        {ExchangeHp, StageAwardInfo(StageAwardInfo::Hp, 10), 40, "icons/heartExchange.png", "x 10", "40"},
        {ExchangeCoin, StageAwardInfo(StageAwardInfo::Coin, 4000), 10, "icons/coinExchange.png", "x 4,000", "10"},
    };
    return kOffers;
}

const ExchangeRules::Offer* ExchangeRules::offerOf(int ruleType) {
    for (const Offer& offer : offers()) {
        // Types 2 and 4 have no entry and end in null. A found pointer leads into the static
        // table, so callers must not delete it.
        if (offer.ruleType == ruleType) return &offer;
    }
    return nullptr;
}

bool ExchangeRules::pay(int ruleType) {
    const Offer* offer = offerOf(ruleType);
    if (!offer) {
        eng::Log::printf("ExchangeLayer pay error type!!");
        return false;
    }
    ResMgr& res = ResMgr::shared();
    // A balance equal to the price is enough: 40 gems buy the lives, 39 do not.
    if (res.getGemTotalNum() < offer->gemPrice) return false;
    PlayerPayment payment;
    AwardCredit::credit(offer->gain, payment, "ExchangeLayer pay error type!!");
    res.costGem(offer->gemPrice);
    return payment.commit();
}
