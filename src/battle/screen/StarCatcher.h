#pragma once

#include "battle/screen/BattleReports.h"
#include "ui/BaseNode.h"

#include <deque>

/// The star catcher of the stage board: stars fly from eliminated blocks to
/// its centre and each landing adds stars by the multiplier the star was sent
/// with, in the order they were sent. A listener hears once, 0.1 s after the
/// last star in the air has landed.
class StarCatcher : public BaseNode, public StarCatcherReport {
public:
    StarCatcher() = default;
    static StarCatcher* create();
    bool init() override;

    /// `from` is a world point; `multi` the collect multiplier.
    void collectStarFrom(const eng::Vec2& from, int multi, int upright, float spin) override;
    bool isStarMoving() const { return !m_multis.empty(); }
    /// Called once with the catcher, then forgotten; the target is not retained.
    void setOnStarMoveDone(eng::Node* target, ClickHandler handler);

    int getStarNumBulking() const { return m_starNum; }
    void setStarNumBulking(int stars) { m_starNum = stars; }
    int getSpinScale() const { return m_spinScale; }
    void setSpinScale(int scale) { m_spinScale = scale; }

    virtual void onStarMoveDone();
    /// Adds the stars of the oldest multiplier; with none waiting, logs and adds nothing.
    void caculateStarNum();
    eng::Node* getTargetNode() const { return m_target; }

protected:
    ~StarCatcher() override;

private:
    std::deque<int> m_multis;
    int m_starNum = 0;
    int m_spinScale = 1;
    eng::Node* m_doneTarget = nullptr;
    ClickHandler m_doneHandler = nullptr;
    eng::Node* m_target = nullptr;  ///< child
    eng::Node* m_flights = nullptr; ///< child
};
