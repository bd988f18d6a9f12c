/*
 * Holds a required count together with its awards, as a plain value that AchieveDataLoader keeps
 * in one list per kind.
 */
#pragma once

#include "stage/StageAwardInfo.h"

#include <vector>

/// One level of an achievement ladder: the amount required and its awards.
class AchieveRequireInfo final {
public:
    AchieveRequireInfo() = default;
    // Takes the awards by value and moves them in, so a temporary list is not copied.
    AchieveRequireInfo(int reqAmount, std::vector<StageAwardInfo> awards)
        : m_reqAmount(reqAmount), m_awards(std::move(awards)) {}

    int getReqAmount() const { return m_reqAmount; }
    void setReqAmount(int v) { m_reqAmount = v; }
    const std::vector<StageAwardInfo>& getAwards() const { return m_awards; }
    void setAwards(const std::vector<StageAwardInfo>& v) { m_awards = v; }

private:
    int m_reqAmount = 0;
    std::vector<StageAwardInfo> m_awards;
};
