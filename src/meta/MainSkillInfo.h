#pragma once

#include <string>

/// One skill upgrade offer: what it costs and what it raises.
class MainSkillInfo final {
public:
    const std::string& getPayNumStr() const { return m_payNumStr; }
    void setPayNumStr(const std::string& v) { m_payNumStr = v; }
    int getPayNum() const { return m_payNum; }
    void setPayNum(int v) { m_payNum = v; }
    int getPayType() const { return m_payType; }
    void setPayType(int v) { m_payType = v; }
    int getGainNum() const { return m_gainNum; }
    void setGainNum(int v) { m_gainNum = v; }
    int getGainType() const { return m_gainType; }
    void setGainType(int v) { m_gainType = v; }
    /// The gain picture of the gain type; "blank.png" (logged) for any other.
    std::string getGainImg() const;
    /// "icons/coin.png" for PayCoin; "blank.png" (logged) for any other.
    std::string getPayImg() const;

private:
    std::string m_payNumStr;
    int m_payNum = 0;
    int m_payType = 0;  ///< a UserSkills::SkillUpTypes value
    int m_gainNum = 0;
    int m_gainType = 0; ///< a UserSkills::SkillUpTypes value
};
