#pragma once

#include "stage/StageAwardInfo.h"

#include <vector>

/// The offers of the exchange screen. The top bars open the screen with 2
/// (hearts), 3 (coins) or 4 (gems); the screen lists every offer whatever it
/// is given.
enum ExchangeRuleType { ExchangeHp = 1, ExchangeHpBar = 2, ExchangeCoin = 3, ExchangeGemBar = 4 };

class ExchangeRules final {
public:
    struct Offer {
        int ruleType;          ///< an ExchangeRuleType value
        StageAwardInfo gain;   ///< what the player gets
        int gemPrice;          ///< what it costs
        const char* picture;   ///< the gain picture
        const char* gainText;
        const char* priceText;
    };

    ExchangeRules() = delete;

    /// Lives first, then coins, as the screen lists them.
    static const std::vector<Offer>& offers();
    /// The offer of a rule type, or null.
    static const Offer* offerOf(int ruleType);
    /// Takes the price and pays the gain, stored together. Answers false and
    /// changes nothing when the gems are too few or the write fails; an unknown
    /// rule type is logged.
    static bool pay(int ruleType);
};
