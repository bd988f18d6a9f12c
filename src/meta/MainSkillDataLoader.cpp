/*
 * Builds four offers that carry just a pay type and a gain type; their amounts stay at zero.
 */
#include "meta/MainSkillDataLoader.h"

#include "meta/UserSkills.h"

void MainSkillDataLoader::loadSkillData() {
    // Emptied first, so loading again does not double the offers.
    m_skillInfos.clear();
    for (int gain : {UserSkills::SkillScoreCoinMult, UserSkills::SkillBomb, UserSkills::SkillTimeDelay,
                     UserSkills::SkillBigBomb}) {
        MainSkillInfo info;
        info.setPayType(UserSkills::PayCoin);
        info.setGainType(gain);
        m_skillInfos.push_back(info);
    }
}
