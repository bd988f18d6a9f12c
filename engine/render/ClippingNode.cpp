/*
 * Draws the children through a stencil in one of two ways. Threshold 1 without inversion needs
 * just a clip rectangle. Otherwise the stencil and the children are drawn into two off-screen
 * targets of equal size, read back, combined pixel by pixel on the CPU and drawn as one quad. The
 * targets and the result texture are kept between visits and remade when the size changes. Since
 * the stencil is not a child, the enter, exit and visit calls are passed to it by hand.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A render target of the given size, reusing the previous one when it fits.
Texture* targetOfSize(Renderer& renderer, RefPtr<Texture>& slot, int w, int h) {
    if (!slot || slot->getPixelsWide() != w || slot->getPixelsHigh() != h) {
        Texture* t = renderer.createRenderTarget(w, h);
        slot = t;
        // The slot holds its own reference, so the one that came with the creation is given up
        // here.
        if (t) t->release();
    }
    return slot.get();
}

} // namespace

ClippingNode::ClippingNode() = default;

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (m_stencil.get() == stencil) return;
    // The old stencil exits before the assignment, which may drop the last reference to it.
    if (m_stencil && isRunning()) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // The stencil leaves before the node itself, the reverse of the order on entering.
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!m_stencil || !m_stencil->isVisible()) {
        // Nothing to show through: an inverted clip shows everything.
        if (m_inverted) Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    // The stencil's content rectangle goes through its own transform first, then this node's, as a
    // child's would.
    const Rect box = m_stencil->getNodeToParentTransform().concat(toWorld).apply(
        Rect(Vec2(), m_stencil->getContentSize()));

    if (m_alphaThreshold >= 1 && !m_inverted) {
        renderer.pushClipRect(box);
        Node::visit(renderer, parentToWorld);
        renderer.popClipRect();
        return;
    }

    // The stencil's area in the current target, in whole units.
    const Size area = renderer.getTargetSize();
    // An inverted clip shows children anywhere outside the stencil, so it works on the whole
    // target. Otherwise the box is rounded outwards and cut to the target: 10.3 to 20.6 becomes 10
    // to 21, 11 pixels wide.
    float x0 = 0, y0 = 0, x1 = area.width, y1 = area.height;
    if (!m_inverted) {
        x0 = std::max(0.0f, std::floor(box.getMinX()));
        y0 = std::max(0.0f, std::floor(box.getMinY()));
        x1 = std::min(area.width, std::ceil(box.getMaxX()));
        y1 = std::min(area.height, std::ceil(box.getMaxY()));
    }
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    if (w <= 0 || h <= 0) return;
    Texture* stencilTarget = targetOfSize(renderer, m_stencilTarget, w, h);
    Texture* contentTarget = targetOfSize(renderer, m_contentTarget, w, h);
    if (!stencilTarget || !contentTarget) return;
    // Moves the area's lower left corner to the origin of the off-screen targets.
    const AffineTransform shift = AffineTransform::translation(-x0, -y0);

    Image mask, content;
    renderer.pushTarget(stencilTarget);
    renderer.clear(Color4B(0, 0, 0, 0));
    m_stencil->visit(renderer, toWorld.concat(shift));
    const bool haveMask = renderer.readPixels(mask);
    // Popped before the read result is looked at, so a failed read still leaves the target stack
    // balanced.
    renderer.popTarget();
    renderer.pushTarget(contentTarget);
    renderer.clear(Color4B(0, 0, 0, 0));
    // Takes the parent's transform, not `toWorld`: Node::visit adds this node's own, which would
    // otherwise count twice.
    Node::visit(renderer, parentToWorld.concat(shift));
    const bool haveContent = renderer.readPixels(content);
    renderer.popTarget();
    if (!haveMask || !haveContent || mask.width != w || content.width != w || mask.height != h ||
        content.height != h) {
        return;
    }

    // Drawn over transparent, the content holds colour times alpha; undone
    // here so that drawing the result blends like the children themselves.
    // At threshold 1 every pixel the stencil covers counts.
    const int threshold = m_alphaThreshold >= 1 ? 0 : static_cast<int>(std::floor(m_alphaThreshold * 255));
    for (size_t i = 0; i < content.rgba.size(); i += 4) {
        const bool inside = mask.rgba[i + 3] > threshold;
        uint8_t* p = &content.rgba[i];
        // Drops covered pixels when inverted and uncovered ones when not. Zero alpha is caught
        // here too, before the division below.
        if (inside == m_inverted || p[3] == 0) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        // White at alpha 128 was stored as 128 and returns to 255; the cap holds back a colour
        // that rounding left above its alpha.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::min(255, p[k] * 255 / p[3]));
    }
    if (!m_result || m_result->getPixelsWide() != w || m_result->getPixelsHigh() != h) {
        Texture* t = renderer.createTexture(content);
        m_result = t;
        if (t) t->release();
    } else {
        renderer.updateTexture(m_result.get(), content);
    }
    if (!m_result) return;
    // Rows were read bottom-up, so the first row of the result is its bottom.
    Vertex q[4];
    // Corners run bottom left, bottom right, top left, top right, in the coordinates the area was
    // taken from.
    const float xs[4] = {x0, x1, x0, x1};
    const float ys[4] = {y0, y0, y1, y1};
    const float vs[4] = {0, 0, 1, 1};
    const float us[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        q[i].x = xs[i];
        q[i].y = ys[i];
        q[i].u = us[i];
        q[i].v = vs[i];
        q[i].color = Color4B(255, 255, 255, 255);
    }
    renderer.drawQuad(m_result.get(), q, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

} // namespace eng
