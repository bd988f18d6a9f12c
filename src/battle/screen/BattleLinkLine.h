#pragma once

#include "engine/core/Node.h"

#include <vector>

class BattleBlock;

/// The line drawn along a successful link: it holds the path's blocks, lives
/// 0.3 s after `runLinkEffect` and then removes itself.
class BattleLinkLine : public eng::Node {
public:
    BattleLinkLine() = default;
    static BattleLinkLine* create();

    /// The path from one end block through the corners to the other (2 to 4 blocks).
    void setCorners(const std::vector<BattleBlock*>& corners) { m_corners = corners; }
    const std::vector<BattleBlock*>& getCorners() const { return m_corners; }
    void runLinkEffect();
    void draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld) override;

private:
    std::vector<BattleBlock*> m_corners; ///< not owned; blocks live for the whole battle
};
