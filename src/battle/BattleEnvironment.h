#pragma once

#include <functional>
#include <vector>

/// What a battle reads from the rest of the game at set-up: the enhancements
/// chosen before the battle, the clock's total time and the skill levels. An
/// empty hook reads the player's state (`ResMgr`, `GameConfig`, `UserSkills`);
/// tests and the simulator set hooks to run without it.
struct BattleEnvironment {
    /// The chosen enhancement prop types, ascending.
    std::function<std::vector<int>()> getEnhanceProps;
    /// Uses the chosen enhancements up.
    std::function<void()> resetEnhanceProps;
    /// Total battle time in seconds.
    std::function<float()> getBarTotalTime;
    /// Level of a skill, 1 or more.
    std::function<int(int skillType)> getSkillLevel;

    static BattleEnvironment& shared();
    /// Puts every hook back to its default.
    void reset();

    std::vector<int> enhanceProps() const;
    void useUpEnhanceProps() const;
    float barTotalTime() const;
    int skillLevel(int skillType) const;
};
