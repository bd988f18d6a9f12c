#pragma once

#include "meta/AchieveInfo.h"
#include "meta/AchieveRequireInfo.h"

#include <map>
#include <vector>

/// The achievement ladders (fixed tables built in memory) and the list of
/// achievements shown, brought up to date from the counters of UserAchieveInfo.
class AchieveDataLoader final {
public:
    void loadRequireConfig();
    void loadAchieveData();
    void updateProgressStatus(AchieveInfo& info);
    void reloadAchieveData(int type);
    void reloadAchieveData();
    std::vector<AchieveInfo>& getAchieveItemInfos() { return m_achieveInfos; }
    std::vector<AchieveInfo>& getAchieveItemInfosBySort();
    /// The first listed achievement of the kind, or (logged) the first of the list.
    /// The list must not be empty (it holds four entries once loaded).
    AchieveInfo& getAchieveItemInfoByType(int type);
    void sortData();
    const std::vector<AchieveRequireInfo>& getRequireInfos(int type) const;

    /// Claims the target level of a completed achievement: credits its awards and
    /// records the claim in one transaction (PlayerPayment), then reloads the list.
    /// Answers false (nothing changes) when the kind has no completed level to
    /// claim or the write failed; the level then stays claimable.
    bool drawAchieve(int type);

private:
    std::map<int, std::vector<AchieveRequireInfo>> m_requireInfos; ///< ladder per kind
    std::vector<AchieveInfo> m_achieveInfos;
};
