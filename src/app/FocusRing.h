#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace eng {
class LayerColor;
}

/// The frame drawn around what the keys point at: a focused button or the
/// battle cursor's block. It follows its target every frame (targets bounce,
/// slide and scale) and hides while the target is gone or hidden. Added to the
/// running scene above everything; it takes no touches.
class FocusRing final : public eng::Node {
public:
    static FocusRing* create();
    bool init() override;

    /// Retained while pointed at; null hides the ring.
    void setTarget(eng::Node* target);
    eng::Node* getTarget() const { return m_target.get(); }
    /// A fixed world rectangle instead of a target (a cell of the board).
    void setBox(const eng::Rect& box);
    /// The target's rectangle in world (design) coordinates.
    static eng::Rect worldBox(const eng::Node& node);
    /// Whether the node and every parent of it are shown and on the screen's scene.
    static bool isShown(const eng::Node& node);

    void update(float dt) override;

private:
    void place();

    eng::RefPtr<eng::Node> m_target;
    eng::Rect m_box;
    bool m_fixedBox = false;
    eng::LayerColor* m_sides[4] = {}; ///< children: bottom, top, left, right
};
