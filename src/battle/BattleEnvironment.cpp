#include "battle/BattleEnvironment.h"

BattleEnvironment& BattleEnvironment::shared()
{
    static BattleEnvironment environment;
    return environment;
}

void BattleEnvironment::reset()
{
    *this = BattleEnvironment{};
}
