#include "engine/render/NullRenderer.h"

namespace eng {

NullRenderer& NullRenderer::shared() {
    static NullRenderer instance;
    return instance;
}

bool NullRenderer::backendReadPixels(Image& out) {
    const Size s = getTargetSize();
    out.width = static_cast<int>(s.width);
    out.height = static_cast<int>(s.height);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    return !out.empty();
}

} // namespace eng
