#pragma once

#include "ui/BaseNode.h"

#include <array>

namespace eng {
class Sprite;
}

/// The frame with six running stars that marks one hinted block.
class BattleTipRoller : public BaseNode {
public:
    BattleTipRoller() = default;
    static BattleTipRoller* create();
    bool init() override;

    int getTipIndex() const { return m_tipIndex; }
    void setTipIndex(int index) { m_tipIndex = index; }

    /// Stars back in a row from the top-left corner, each 0.75 of the one before.
    void resetRollers();
    /// Starts the stars running round the frame at 500 points a second and
    /// shows the roller.
    void runTip();
    /// Stops the stars and hides the roller.
    void stopTip();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    /// Also lays the frame and the stars out.
    void setContentSize(const eng::Size& size) override;

private:
    void updateLayout();

    int m_tipIndex = -1; ///< cell index, -1 none
    eng::Sprite* m_frame = nullptr;          ///< child
    std::array<eng::Sprite*, 6> m_stars{};   ///< children, in order
};
