#pragma once

/// One award: coins, lives, a prop or gems.
class StageAwardInfo final {
public:
    enum StageAwardTypes { Coin = 0, Hp = 1, Prop = 2, Gem = 3 };

    StageAwardInfo() = default;
    StageAwardInfo(int awardType, int awardAmount, int propType = -1)
        : m_awardType(awardType), m_awardAmount(awardAmount), m_propType(propType) {}

    void clear() {
        m_awardType = -1;
        m_awardAmount = 0;
        m_propType = -1;
    }
    void dumpInfo() const;

    int getAwardType() const { return m_awardType; }
    void setAwardType(int v) { m_awardType = v; }
    int getAwardAmount() const { return m_awardAmount; }
    void setAwardAmount(int v) { m_awardAmount = v; }
    int getPropType() const { return m_propType; }
    void setPropType(int v) { m_propType = v; }

private:
    int m_awardType = -1;  ///< a StageAwardTypes value
    int m_awardAmount = 0;
    int m_propType = -1;   ///< a PropItemTypes value for Prop awards
};
