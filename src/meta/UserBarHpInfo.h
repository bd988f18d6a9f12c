#pragma once

#include <string>

/// The lives state: lives, how far the next one has refilled (quarters), the
/// seconds counted towards it and the GMT moment it was last brought up to date.
class UserBarHpInfo final {
public:
    int getHpNum() const { return m_hpNum; }
    void setHpNum(int v) { m_hpNum = v; }
    int getHpProgress() const { return m_hpProgress; }
    void setHpProgress(int v) { m_hpProgress = v; }
    float getHpPassedTime() const { return m_hpPassedTime; }
    void setHpPassedTime(float v) { m_hpPassedTime = v; }
    const std::string& getHpEndTime() const { return m_hpEndTime; }
    void setHpEndTime(const std::string& v) { m_hpEndTime = v; }

private:
    int m_hpNum = 0;
    int m_hpProgress = 4;     ///< 0..4
    float m_hpPassedTime = 0; ///< seconds, 0 <= t < 300
    std::string m_hpEndTime;  ///< GMT date-time
};
