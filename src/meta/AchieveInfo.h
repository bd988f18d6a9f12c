#pragma once

#include "stage/StageAwardInfo.h"

#include <string>
#include <vector>

/// One achievement as the panel shows it: its target level and progress.
class AchieveInfo final {
public:
    int getItemType() const { return m_itemType; }
    void setItemType(int v) { m_itemType = v; }
    bool getCompleted() const { return m_completed; }
    void setCompleted(bool v) { m_completed = v; }
    int getReqAmount() const { return m_reqAmount; }
    void setReqAmount(int v) { m_reqAmount = v; }
    int getDrawAmount() const { return m_drawAmount; }
    void setDrawAmount(int v) { m_drawAmount = v; }
    const std::vector<StageAwardInfo>& getAwards() const { return m_awards; }
    void setAwards(const std::vector<StageAwardInfo>& v) { m_awards = v; }
    const std::string& getAchieveDsp() const { return m_achieveDsp; }
    void setAchieveDsp(const std::string& v) { m_achieveDsp = v; }
    const std::string& getHandlingDsp() const { return m_handlingDsp; }
    void setHandlingDsp(const std::string& v) { m_handlingDsp = v; }

private:
    int m_itemType = 0;        ///< a UserAchieveInfo::UserAchieveTypes value
    bool m_completed = false;  ///< the target level is reached and can be claimed
    int m_reqAmount = 0;       ///< requirement of the target level
    int m_drawAmount = 0;      ///< requirement of the last level claimed
    std::vector<StageAwardInfo> m_awards; ///< awards of the target level
    std::string m_achieveDsp;  ///< description text
    std::string m_handlingDsp; ///< progress text, e.g. "7/12"
};
