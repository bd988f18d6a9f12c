#pragma once

#include "ui/BaseNode.h"

#include <vector>

class BaseSprite;

/// The clouds drifting left behind the stage board: a top row and a centre
/// row, each moving at its own speed; a cloud that has left the left edge
/// comes in again at the right edge, at the same height.
class BattleCloud : public BaseNode {
public:
    BattleCloud() = default;
    static BattleCloud* create();
    bool init() override;

    /// Points per second.
    void setTopSpeed(float speed) { m_topSpeed = speed; }
    float getTopSpeed() const { return m_topSpeed; }
    void setCenterSpeed(float speed) { m_centerSpeed = speed; }
    float getCenterSpeed() const { return m_centerSpeed; }

    /// Lays the clouds out over the layer.
    void setContentSize(const eng::Size& size) override;
    void update(float dt) override;

    eng::Node* getTopBatch() const { return m_topBatch; }
    eng::Node* getCenterBatch() const { return m_centerBatch; }
    const std::vector<BaseSprite*>& getTopClouds() const { return m_topClouds; }
    const std::vector<BaseSprite*>& getCenterClouds() const { return m_centerClouds; }

protected:
    ~BattleCloud() override;

private:
    static void drift(eng::Node* batch, const std::vector<BaseSprite*>& clouds, float distance, float width);

    float m_topSpeed = 14;
    float m_centerSpeed = 4;
    eng::Node* m_topBatch = nullptr;    ///< child
    eng::Node* m_centerBatch = nullptr; ///< child
    std::vector<BaseSprite*> m_topClouds;    ///< children of the top batch
    std::vector<BaseSprite*> m_centerClouds; ///< children of the centre batch
};
