/*
 * Reads, prices and raises the skill levels, which live in the settings store under one key for
 * each skill. Prices and the full check work on the level that getSkillLevel has brought into 1 to
 * 100, while skillLevelUp looks at the raw stored value and refuses 0 or below. buySkillLevel
 * joins them in a fixed order: price, coin check, full check, raise, pay, commit, and then a
 * refresh of the bar panel.
 */
#include "meta/UserSkills.h"

#include "data/GameConfig.h"
#include "data/PlayerDataHooks.h"
#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/core/Log.h"

#include <algorithm>

std::string UserSkills::getSkillKeyByType(int type) {
    switch (type) {
    case SkillBigBomb: return "configSkillScoreCoinMult";
    case SkillBomb: return "configSkillBomb";
    case SkillTimeDelay: return "configSkillTimeDelay";
    case SkillScoreCoinMult: return "configSkillBigBomb";
    // The empty key tells getSkillLevel and skillLevelUp to leave the store alone; both then treat
    // the level as 0.
    default:
        eng::Log::printf("UserSkills getSkillKeyByType no support skill!! type=%d", type);
        return "";
    }
}

// Every rule works on a level of 1 to SkillLevelMax, whatever the file holds:
// a stored level of 0 or below reads as 1, one above the maximum as the maximum.
int UserSkills::getSkillLevel(int type) {
    const std::string key = getSkillKeyByType(type);
    const int level = key.empty() ? 0 : UserSettings::shared().getInt(key, 0);
    if (level <= 0) {
        eng::Log::printf("UserSkills::getSkillLevel error! skill=%d", type);
        return 1;
    }
    return std::min(level, static_cast<int>(SkillLevelMax));
}

bool UserSkills::skillLevelUp(int type) {
    const std::string key = getSkillKeyByType(type);
    const int level = key.empty() ? 0 : UserSettings::shared().getInt(key, 0);
    if (level <= 0) {
        eng::Log::printf("UserSkills::skillLevelUp error! skill=%d", type);
        return false;
    }
    // Capping at 99 before adding 1 keeps the result within 100: a stored 42 becomes 43, while 100
    // or 250 becomes 100.
    UserSettings::shared().setInt(key, std::min(level, static_cast<int>(SkillLevelMax) - 1) + 1);
    return true;
}

// The price grows evenly with the level being left: 1000 at level 1, 1400 at level 2. The skill
// type plays no part.
int UserSkills::getSkillCostByLevel(int, int level) {
    return 400 * std::clamp(level, 1, static_cast<int>(SkillLevelMax)) + 600;
}

int UserSkills::getSkillCost(int type) { return getSkillCostByLevel(type, getSkillLevel(type)); }

bool UserSkills::isSkillFull(int type) { return getSkillLevel(type) >= SkillLevelMax; }

int UserSkills::getUnlockStage(int type) {
    const GameConfig& config = GameConfig::shared();
    switch (type) {
    case SkillBigBomb: return config.getUnlockSkillBigBomb();
    case SkillBomb: return config.getUnlockSkillBomb();
    case SkillTimeDelay: return config.getUnlockSkillTimeDelay();
    case SkillScoreCoinMult: return config.getUnlockSkillScoreCoinMult();
    default:
        eng::Log::printf("UserSkills getUnlockStage no support item!!");
        return 0;
    }
}

void UserSkills::getSkillDescription(int type, std::string& out) {
    const char* key = nullptr;
    switch (type) {
    case SkillBigBomb: key = "skillsImproveBigBombOdds"; break;
    case SkillBomb: key = "skillsImproveBombOdds"; break;
    case SkillTimeDelay: key = "skillsImproveDelayTimeOdds"; break;
    case SkillScoreCoinMult: key = "skillsImproveCoinPlusOdds"; break;
    default:
        // An unknown type leaves out exactly as the caller passed it.
        eng::Log::printf("UserSkills::getSkillDescription error! skill=%d", type);
        return;
    }
    out = PlayerDataHooks::shared().i18nTitle(key);
}

bool UserSkills::buySkillLevel(int type) {
    ResMgr& res = ResMgr::shared();
    // Read before the level goes up, because getSkillCost would afterwards give the next level's
    // price.
    const int price = getSkillCost(type);
    if (res.getCoinTotalNum() < price) return false;
    if (isSkillFull(type)) return false;
    // The price and the level are stored together, or neither is.
    PlayerPayment payment;
    // A skill that cannot be raised (stored level 0) is not paid for.
    if (!skillLevelUp(type)) return false;
    res.costCoin(price);
    const bool bought = payment.commit();
    PlayerDataHooks::shared().callRefreshBarPanel(0);
    return bought;
}
