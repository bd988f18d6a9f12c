#pragma once

/// The player's best result on one stage of one difficulty (a row of `StageRecord`).
class StageRecord final {
public:
    int getStageHard() const { return m_stageHard; }
    void setStageHard(int v) { m_stageHard = v; }
    int getStageNum() const { return m_stageNum; }
    void setStageNum(int v) { m_stageNum = v; }
    int getStars() const { return m_stars; }
    void setStars(int v) { m_stars = v; }
    int getCostTime() const { return m_costTime; }
    void setCostTime(int v) { m_costTime = v; }

private:
    int m_stageHard = 0; ///< a StageHardInfo::StageHardTypes value
    int m_stageNum = 0;  ///< counting from 0
    int m_stars = 0;     ///< 0..3; 0 = open but never passed
    int m_costTime = 0;
};
