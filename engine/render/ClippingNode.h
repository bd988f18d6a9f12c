#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace eng {

/// Shows its children only where its stencil node is drawn. With an alpha
/// threshold below 1, only where the stencil's alpha exceeds the threshold
/// (the stencil is drawn off-screen and its pixels tested); with threshold 1,
/// the stencil's bounding box clips. Inverted shows the children outside.
/// The stencil is placed like a child of this node but is not one; it enters
/// and exits with this node.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ClippingNode();

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    /// 0..1; 1 (the default) clips to the stencil's bounding box.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1;
    bool m_inverted = false;
    RefPtr<Texture> m_stencilTarget;
    RefPtr<Texture> m_contentTarget;
    RefPtr<Texture> m_result;
};

} // namespace eng
