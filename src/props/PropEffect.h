#pragma once

#include <vector>

class BattleBlock;
class BattleMode;

/// A prop's effect on the running battle, made for one use by the prop
/// effect manager and dropped after it fires. Effects reach the battle
/// through the battle mode factory's current mode; with none they do nothing.
/// The family is small and always read together, so it shares one file.
class PropEffect {
public:
    virtual ~PropEffect() = default;
    int getPropType() const { return m_propType; }
    void setPropType(int type) { m_propType = type; }
    virtual void fireEffect() {}
    virtual void fireEffect(const std::vector<BattleBlock*>& /*blocks*/) {}

protected:
    static BattleMode* runningMode();

private:
    int m_propType = 0;
};

/// Bombs `bombCount` alive blocks in pairs of equal pictures, for 100 points a block.
class PropBomb final : public PropEffect {
public:
    int getBombCount() const { return m_bombCount; }
    void setBombCount(int count) { m_bombCount = count; }
    void fireEffect() override;

private:
    int m_bombCount = 0;
};

/// Asks the board for its big-bomb effect, which clears the board.
class PropBigBomb final : public PropEffect {
public:
    void fireEffect() override;
};

/// The nice notice and `timeDelay` more seconds on the clock.
class PropTimeDelay final : public PropEffect {
public:
    int getTimeDelay() const { return m_timeDelay; }
    void setTimeDelay(int seconds) { m_timeDelay = seconds; }
    void fireEffect() override;

private:
    int m_timeDelay = 0;
};

/// The same notice and `time` more seconds (the stage time-freeze prop).
class PropTimeFreeze final : public PropEffect {
public:
    int getTime() const { return m_time; }
    void setTime(int seconds) { m_time = seconds; }
    void fireEffect() override;

private:
    int m_time = 0;
};

/// Shows the hint of the current pair at once.
class PropShowTip final : public PropEffect {
public:
    void fireEffect() override;
};

/// The mode's manual reshuffle (nothing in free play).
class PropRelayout final : public PropEffect {
public:
    void fireEffect() override;
};
