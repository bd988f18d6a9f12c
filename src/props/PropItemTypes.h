#pragma once

/// Boosters chosen before a free-play battle and stage props.
enum PropItemTypes {
    QuickTip = 0,
    DelayTimeMore = 1,
    BombMore = 2,
    CoinsMore = 3,
    FourInOne = 4,
    TotalTimeMore = 5,
    PropsMore = 6,
    EasyLink = 7,
    MainPropsEnd = 8,
    GateTip = 9,
    GateRelayout = 10,
    GateBomb = 11,
    GateTimeFreeze = 12,
    GatePropsEnd = 13,
};
