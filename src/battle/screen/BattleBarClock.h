#pragma once

#include "battle/screen/BattleBarClockBase.h"

/// The free-play clock: the configured battle time on a green bar, with a
/// plus label that flashes the seconds a bonus adds. Time is never added to
/// an empty bar, and a bonus that overfills the bar lengthens it by the bonus.
class BattleBarClock : public BattleBarClockBase {
public:
    BattleBarClock() = default;
    static BattleBarClock* create();
    bool init() override;

    void addDelayTime(int seconds) override;
    void setBarTotalTime(float seconds) override;
    float getBarTotalTime() const override { return m_barTotalTime; }
    void setRemainPercentage(float percentage) override;
    float getRemainPercentage() const override { return m_remainPercentage; }
    void startTimer() override;
    void restartTimer() override { startTimer(); }
    void pauseTimer() override;
    void resumeTimer() override;
    void setOnTimeOut(eng::Node* target, ClickHandler handler) override;

    eng::LabelBMFont* getPlusLabel() const { return m_plusLabel; }
    eng::Node* getIcon() const { return m_icon; }

protected:
    ~BattleBarClock() override;

private:
    void layout();
    void timePlusFinal();

    eng::Node* m_icon = nullptr;             ///< child
    eng::LabelBMFont* m_plusLabel = nullptr; ///< child
};
