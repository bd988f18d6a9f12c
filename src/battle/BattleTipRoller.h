#pragma once

#include "engine/core/Node.h"

/// The frame with six running stars that marks one hinted block.
class BattleTipRoller : public eng::Node {
public:
    BattleTipRoller() = default;
    static BattleTipRoller* create();
    bool init() override;

    int getTipIndex() const { return m_tipIndex; }
    void setTipIndex(int index) { m_tipIndex = index; }

    /// Starts the stars running and shows the roller.
    void runTip();
    /// Stops the stars and hides the roller.
    void stopTip();
    bool isRunningTip() const { return m_running; }

private:
    int m_tipIndex = -1; ///< cell index, -1 none
    bool m_running = false;
};
