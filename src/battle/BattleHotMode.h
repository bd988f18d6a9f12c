#pragma once

#include "engine/core/Node.h"

class BattleMode;
class BattleBlock;

/// Hot mode: after enough eliminated blocks and a combo of at least 4, one
/// touch on a block eliminates it with a partner of the same picture, for
/// `hotModeDur` seconds. Free play only.
class BattleHotMode : public eng::Node {
public:
    BattleHotMode() = default;
    static BattleHotMode* create();
    bool init() override;

    BattleMode* getBattleMode() const { return m_battleMode; }
    void setBattleMode(BattleMode* mode) { m_battleMode = mode; }
    bool isInHotMode() const { return m_inHotMode; }
    void enterHotMode();
    void quiteHotMode();
    void resetHotModeTrigger();
    void updateHotModeTrigger(int eliminated) { m_elimSinceTrigger += eliminated; }
    void startHotModeTimer();
    void stopHotModeTimer();
    void restartHotModeTimer();
    /// Handles a click while hot mode is on; false when it is off.
    bool elimInHotMode(BattleBlock* block);

    int getHotModeTrigger() const { return m_hotModeTrigger; }
    int getElimSinceTrigger() const { return m_elimSinceTrigger; }
    float getHotModePassedTime() const { return m_hotModePassedTime; }
    void setHotModePassedTime(float t) { m_hotModePassedTime = t; }
    float getHotModeDur() const { return m_hotModeDur; }
    void setHotModeDur(float seconds) { m_hotModeDur = seconds; }

private:
    bool m_inHotMode = false;
    int m_hotModeTrigger = 0;     ///< blocks to eliminate before the next hot mode, 50..100
    int m_hitCountSeen = 0;       ///< combo length at the last check
    int m_elimSinceTrigger = 0;   ///< blocks eliminated by links since the trigger was set
    float m_hotModePassedTime = 0;
    float m_hotModeDur = 3.0f;
    BattleMode* m_battleMode = nullptr;
};
