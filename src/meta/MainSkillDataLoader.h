#pragma once

#include "meta/MainSkillInfo.h"

#include <vector>

/// The skill upgrade offers of the skill panel, one per skill, paid in coins.
class MainSkillDataLoader final {
public:
    void loadSkillData();
    std::vector<MainSkillInfo>& getSkillInfos() { return m_skillInfos; }

private:
    std::vector<MainSkillInfo> m_skillInfos;
};
