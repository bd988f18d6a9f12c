#pragma once

#include "stage/StageAwardInfo.h"

#include <vector>

/// One difficulty of a stage: its clock, the bar percentages of its star
/// bands, the award for each band and the awards of the first pass.
class StageHardInfo final {
public:
    enum StageHardTypes { Normal = 0, Medium = 1, Hard = 2, Crazy = 3 };
    /// How many difficulties the campaign has.
    static constexpr int kHardCount = 4;

    int getHard() const { return m_hard; }
    void setHard(int v) { m_hard = v; }
    int getTotalTime() const { return m_totalTime; }
    void setTotalTime(int v) { m_totalTime = v; }
    /// Bar percentage at or above which the clock shows three stars.
    float getStar3() const { return m_star3; }
    void setStar3(float v) { m_star3 = v; }
    /// At or above: two stars.
    float getStar2() const { return m_star2; }
    void setStar2(float v) { m_star2 = v; }
    /// Above: one star.
    float getStar1() const { return m_star1; }
    void setStar1(float v) { m_star1 = v; }
    int getAwardType3() const { return m_awardType3; }
    void setAwardType3(int v) { m_awardType3 = v; }
    int getAwardAmount3() const { return m_awardAmount3; }
    void setAwardAmount3(int v) { m_awardAmount3 = v; }
    int getAwardType2() const { return m_awardType2; }
    void setAwardType2(int v) { m_awardType2 = v; }
    int getAwardAmount2() const { return m_awardAmount2; }
    void setAwardAmount2(int v) { m_awardAmount2 = v; }
    int getAwardType1() const { return m_awardType1; }
    void setAwardType1(int v) { m_awardType1 = v; }
    int getAwardAmount1() const { return m_awardAmount1; }
    void setAwardAmount1(int v) { m_awardAmount1 = v; }
    /// The awards of the first pass.
    const std::vector<StageAwardInfo>& getAwards() const { return m_awards; }
    void setAwards(const std::vector<StageAwardInfo>& v) { m_awards = v; }
    void dumpInfo() const;

private:
    int m_hard = Normal;
    int m_totalTime = 0; ///< seconds
    float m_star3 = 80;
    float m_star2 = 50;
    float m_star1 = 0;
    int m_awardType3 = StageAwardInfo::Hp;
    int m_awardAmount3 = 1;
    int m_awardType2 = StageAwardInfo::Coin;
    int m_awardAmount2 = 200;
    int m_awardType1 = StageAwardInfo::Coin;
    int m_awardAmount1 = 100;
    std::vector<StageAwardInfo> m_awards;
};
