/*
 * Turns awards into changes of the player's holdings: coins, lives and gems through ResMgr, props
 * through the payment. payAll wraps a claim and its awards in one payment and commits last.
 */
#include "meta/AwardCredit.h"

#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "engine/core/Log.h"

void AwardCredit::credit(const StageAwardInfo& award, PlayerPayment& payment, const char* unknownLog,
                         bool withType) {
    ResMgr& res = ResMgr::shared();
    switch (award.getAwardType()) {
    case StageAwardInfo::Coin: res.incCoin(award.getAwardAmount()); break;
    case StageAwardInfo::Hp: res.incHp(award.getAwardAmount()); break;
    case StageAwardInfo::Prop: payment.addProp(award.getPropType(), award.getAwardAmount()); break;
    case StageAwardInfo::Gem: res.incGem(award.getAwardAmount()); break;
    default:
        if (withType) {
            eng::Log::printf("%s%d", unknownLog, award.getAwardType());
        } else {
            eng::Log::printf("%s", unknownLog);
        }
        break;
    }
}

bool AwardCredit::payAll(const std::vector<StageAwardInfo>& awards, const std::function<bool()>& claim,
                         const char* unknownLog) {
    // Opened before the claim runs, so what the claim records belongs to this payment. An empty
    // claim is skipped, since calling an empty std::function throws.
    PlayerPayment payment;
    if (claim && !claim()) return false;
    for (const StageAwardInfo& award : awards) credit(award, payment, unknownLog);
    return payment.commit();
}
