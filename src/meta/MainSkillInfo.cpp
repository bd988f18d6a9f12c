/*
 * Maps an offer's type codes to picture paths; an unknown code is logged and gets a blank picture,
 * so callers receive a usable name.
 */
#include "meta/MainSkillInfo.h"

#include "engine/core/Log.h"
#include "meta/UserSkills.h"

std::string MainSkillInfo::getGainImg() const {
    switch (m_gainType) {
    // The picture numbers are independent of the loader's order: its first offer,
    // SkillScoreCoinMult, uses gainSkill4.
    case UserSkills::SkillBigBomb: return "skill/gainSkill1.png";
    case UserSkills::SkillBomb: return "skill/gainSkill2.png";
    case UserSkills::SkillTimeDelay: return "skill/gainSkill3.png";
    case UserSkills::SkillScoreCoinMult: return "skill/gainSkill4.png";
    default:
        eng::Log::printf("MainSkillInfo getGainImg not support error!! type=%d", m_gainType);
        return "blank.png";
    }
}

std::string MainSkillInfo::getPayImg() const {
    if (m_payType == UserSkills::PayCoin) return "icons/coin.png";
    eng::Log::printf("MainSkillInfo getPayImg not support error!! type=%d", m_payType);
    return "blank.png";
}
