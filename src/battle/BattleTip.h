#pragma once

#include "engine/core/Node.h"

class BattleMode;
class BattleTipRoller;

/// The hint display: the last linkable pair found, and two rollers that mark
/// it when shown. The indices are kept until replaced, also after the blocks
/// are gone, which is why every check first tests whether the old pair still
/// links.
class BattleTip : public eng::Node {
public:
    BattleTip() = default;
    ~BattleTip() override;
    static BattleTip* create();
    bool init() override;

    /// Stores the mode and makes two fresh, hidden rollers on its blocks area.
    void setBattleMode(BattleMode* mode);
    BattleMode* getBattleMode() const { return m_battleMode; }

    int getTipIndex1() const;
    void setTipIndex1(int index);
    int getTipIndex2() const;
    void setTipIndex2(int index);
    float getTipIntervalTime() const { return m_tipIntervalTime; }
    void setTipIntervalTime(float seconds) { m_tipIntervalTime = seconds; }
    BattleTipRoller* getRoller1() const { return m_roller1; }
    BattleTipRoller* getRoller2() const { return m_roller2; }

    /// Shows the hint every interval, repeating.
    void startTipTimer();
    /// Hides the hint and cancels the timer.
    void stopTipTimer();
    void restartTipTimer();
    void gameFreeze(bool freeze);
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Act on the roller whose index matches, roller1 first; nothing if none.
    void runTip(int index);
    void stopTip(int index);
    void showTip(int index);
    void hideTip(int index);
    bool shownTipOn(int index) const;

    /// Whether index is one of a valid (two different cells) pair.
    bool hasTipOn(int index) const;
    /// A different pair replaces the old one, hidden; the same pair stays as it is.
    void updateTipIndex(int a, int b);
    bool blockValid(int index) const;
    void stopAllTip();
    void showAllTip();

private:
    BattleTipRoller* rollerFor(int index) const;
    void tipBlocks(float dt);

    BattleTipRoller* m_roller1 = nullptr; ///< retained; child of the blocks area
    BattleTipRoller* m_roller2 = nullptr;
    float m_tipIntervalTime = 2.5f;
    BattleMode* m_battleMode = nullptr;
};
