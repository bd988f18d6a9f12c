/*
 * Draws one frame: the scene's node tree first, then, if the scene is a TransitionFade, its colour
 * over the design area. install hands drawScene to the director as its frame function.
 */
#include "engine/render/SceneDrawer.h"

#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/Renderer.h"

namespace eng {

void SceneDrawer::drawScene(Renderer& renderer, Node& scene) {
    scene.visit(renderer, AffineTransform::IDENTITY);
    const auto* fade = dynamic_cast<const TransitionFade*>(&scene);
    if (!fade) return;
    const uint8_t alpha = fade->getOverlayOpacity();
    if (alpha == 0) return;
    const Size s = renderer.getDesignSize();
    const Color4B color(fade->getFadeColor(), alpha);
    Vertex q[4];
    // Corners go bottom-left, bottom-right, top-left, top-right; xs and ys must keep the same
    // order.
    const float xs[4] = {0, s.width, 0, s.width};
    const float ys[4] = {0, 0, s.height, s.height};
    for (int i = 0; i < 4; ++i) {
        q[i].x = xs[i];
        q[i].y = ys[i];
        q[i].color = color;
    }
    renderer.drawQuad(nullptr, q, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void SceneDrawer::install() { Director::shared().setDrawFrame(&SceneDrawer::drawScene); }

} // namespace eng
