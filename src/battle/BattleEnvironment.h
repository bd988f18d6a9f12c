#pragma once

#include <functional>
#include <vector>

/// What a battle reads from the rest of the game at set-up: the enhancements
/// chosen before the battle, the clock's total time and the skill levels. Each
/// is a replaceable hook so the rules run (and are tested) without the player
/// data; the application wires them to the real services at start-up.
struct BattleEnvironment {
    /// The chosen enhancement prop types, ascending (empty by default).
    std::function<std::vector<int>()> getEnhanceProps;
    /// Uses the chosen enhancements up (nothing by default).
    std::function<void()> resetEnhanceProps;
    /// Total battle time in seconds (60 by default).
    std::function<float()> getBarTotalTime;
    /// Level of a skill, 1 or more (1 by default).
    std::function<int(int skillType)> getSkillLevel;

    static BattleEnvironment& shared();
    /// Puts every hook back to its default.
    void reset();

    std::vector<int> enhanceProps() const { return getEnhanceProps ? getEnhanceProps() : std::vector<int>{}; }
    void useUpEnhanceProps() const
    {
        if (resetEnhanceProps)
            resetEnhanceProps();
    }
    float barTotalTime() const { return getBarTotalTime ? getBarTotalTime() : 60.0f; }
    int skillLevel(int skillType) const { return getSkillLevel ? getSkillLevel(skillType) : 1; }
};
