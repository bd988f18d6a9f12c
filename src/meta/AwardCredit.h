#pragma once

#include "stage/StageAwardInfo.h"

#include <functional>
#include <vector>

class PlayerPayment;

/// Pays awards through one payment, so the awards and the claim that pays them
/// are stored together or not at all.
class AwardCredit final {
public:
    AwardCredit() = delete;

    /// Adds one award to `payment`: coins, lives and gems change in memory now,
    /// a prop is written with the commit. Any other kind writes `unknownLog` (with
    /// the kind when `withType`) and adds nothing.
    static void credit(const StageAwardInfo& award, PlayerPayment& payment, const char* unknownLog,
                       bool withType = false);

    /// Runs `claim` (may be empty) inside the payment, which records the claim or
    /// refuses it; then credits every award in order and commits. Answers whether
    /// the payment was stored; a refused claim or a failed write pays nothing.
    static bool payAll(const std::vector<StageAwardInfo>& awards, const std::function<bool()>& claim,
                       const char* unknownLog);
};
