/*
 * Creates the shared instance on first use and answers pixel reads with a zero-filled image of the
 * requested size.
 */
#include "engine/render/NullRenderer.h"

namespace eng {

NullRenderer& NullRenderer::shared() {
    static NullRenderer instance;
    return instance;
}

bool NullRenderer::backendReadPixels(Image& out, int width, int height) {
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    return !out.empty();
}

} // namespace eng
