/*
 * Answers a battle's set-up questions from a hook when one is set, and otherwise from the player's
 * stored state.
 */
#include "battle/BattleEnvironment.h"

#include "data/GameConfig.h"
#include "data/ResMgr.h"
#include "meta/UserSkills.h"

// One instance serves the whole process, so a hook stays set for later battles until reset().
BattleEnvironment& BattleEnvironment::shared()
{
    static BattleEnvironment environment;
    return environment;
}

void BattleEnvironment::reset()
{
    *this = BattleEnvironment{};
}

std::vector<int> BattleEnvironment::enhanceProps() const
{
    if (getEnhanceProps)
        return getEnhanceProps();
    std::vector<int> types;
    // Keeps each entry's key, the prop type, and drops its value.
    for (const auto& entry : ResMgr::shared().getEnhanceProps())
        types.push_back(entry.first);
    return types;
}

void BattleEnvironment::useUpEnhanceProps() const
{
    if (resetEnhanceProps)
        resetEnhanceProps();
    else
        ResMgr::shared().resetEnhanceProps();
}

float BattleEnvironment::barTotalTime() const
{
    return getBarTotalTime ? getBarTotalTime() : GameConfig::shared().getBarTotalTime();
}

int BattleEnvironment::skillLevel(int skillType) const
{
    return getSkillLevel ? getSkillLevel(skillType) : UserSkills::getSkillLevel(skillType);
}
