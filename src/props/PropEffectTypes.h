#pragma once

/// Bonus props carried on blocks and prop effects share one integer scale.
enum PropEffectTypes {
    NoProp = 0,
    Bomb = 1,
    BigBomb = 2,
    HotMode = 5,
    TimeDelay = 6,
    Multi2 = 8,
    Multi4 = 9,
    StageTip = 10,
    StageRelayout = 11,
    StageBomb = 12,
    StageTimeFreeze = 13,
};
