#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

#include <vector>

namespace eng {
class Action;
class Sprite;
}
class BattleBlock;

/// The line of flowers drawn along a successful link. The legs are cut to a
/// whole number of flowers, keep their centres, and are shifted to meet at the
/// corners, so every leg has a flower on each of its ends. The flowers bloom
/// in six steps of 0.05 s; then the line removes itself.
class BattleLinkLine : public eng::Node {
public:
    static constexpr int kBloomSteps = 6;

    BattleLinkLine() = default;
    static BattleLinkLine* create();
    bool init() override;

    /// The path from one end block through the corners to the other (2 to 4
    /// blocks, children of the blocks area this line is added to): lays the flowers.
    void setCorners(const std::vector<BattleBlock*>& corners);
    const std::vector<BattleBlock*>& getCorners() const { return m_corners; }
    void runLinkEffect();

    const std::vector<eng::Sprite*>& getFlowers() const { return m_flowers; }
    float getFlowerWidth() const { return m_flowerWidth; }
    float getFlowerHeight() const { return m_flowerHeight; }
    int getBloomCount() const { return m_bloomCount; }

    /// A leg fitted to whole flowers of `width` (across) or `height` (up).
    static void adjustPos(eng::Vec2& a, eng::Vec2& b, float width, float height);

protected:
    ~BattleLinkLine() override;

private:
    void drawOneLine(const eng::Vec2& a, const eng::Vec2& b);
    void runStep();
    void itemsBloom();

    float m_flowerWidth = 0;
    float m_flowerHeight = 0;
    int m_bloomCount = 0;
    eng::Node* m_batch = nullptr;            ///< child
    std::vector<eng::Sprite*> m_flowers;     ///< children of the batch
    std::vector<BattleBlock*> m_corners;     ///< not owned; blocks live for the whole battle
    eng::RefPtr<eng::Action> m_stepAction;
};
