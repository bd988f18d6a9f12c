#pragma once

#include <string>

/// The four skill levels (1 to 100) in the settings store, their prices and
/// descriptions. The big-bomb and coin-multiplier levels sit under each other's
/// keys ("configSkillScoreCoinMult" holds the big bomb); every access goes
/// through getSkillKeyByType, so stored files keep their meaning.
class UserSkills final {
public:
    enum SkillUpTypes {
        SkillNone = 0,
        SkillBigBomb = 1,
        SkillBomb = 2,
        SkillTimeDelay = 3,
        SkillScoreCoinMult = 4,
        PayCoin = 5,
    };
    static constexpr int SkillLevelMax = 100;

    UserSkills() = delete;

    static std::string getSkillKeyByType(int type);
    static int getSkillLevel(int type);
    /// Stores level + 1, at most SkillLevelMax (no flush); false for a stored
    /// level of 0 or below.
    static bool skillLevelUp(int type);
    static int getSkillCostByLevel(int type, int level);
    static int getSkillCost(int type);
    static bool isSkillFull(int type);
    static int getUnlockStage(int type);
    static void getSkillDescription(int type, std::string& out);
    /// Buying a level: nothing when the coins are fewer than the price or the
    /// skill is full; otherwise pays and raises the level in one transaction.
    /// Answers whether a level was bought (a failed write buys nothing).
    static bool buySkillLevel(int type);
};
