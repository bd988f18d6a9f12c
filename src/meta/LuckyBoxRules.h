#pragma once

#include "stage/StageAwardInfo.h"

/// The lucky box's draw and its price: 5 keys, or 5 gems when the player has
/// fewer than 5 keys. All draws come from the process-wide lrand48.
class LuckyBoxRules final {
public:
    enum PayModes { PayNone = -1, PayKeys = 0, PayGems = 1 };
    static constexpr int kOpenPrice = 5;

    LuckyBoxRules() = delete;

    /// A random prize for a box paid with keys (mode 0: coins, lives or a stage
    /// prop) or with gems (mode 1: also gems, and larger amounts).
    static StageAwardInfo randAward(int mode);
    static bool keysEnough();
    static bool gemsEnough();
    /// Draws the prize, takes the price and credits the prize, stored together,
    /// at once: the opening animation only reveals what is already paid. Answers
    /// the way it was paid; PayNone when the player can pay neither or the write
    /// fails, and then nothing is taken or paid.
    static int open(StageAwardInfo& award);
};
