/*
 * Collects triangles into one pending batch and hands it to the backend when something that
 * affects it changes. Positions become device pixels as they are queued, using the target then in
 * force, and flush sends the batch on. Target, clip, clear, read and update operations flush
 * first, so earlier drawing lands under the state it was queued with. The target stack always has
 * the screen at the bottom, and each entry keeps its own clip stack.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Pending triangles are dropped, not flushed: the backend's overrides can no longer be called from
// a base destructor.
Renderer::~Renderer() { dropFrameState(); }

void Renderer::dropFrameState() {
    m_vertices.clear();
    m_indices.clear();
    if (m_batchTexture) m_batchTexture->release();
    m_batchTexture = nullptr;
    for (auto& t : m_targets) {
        if (t.target) t.target->release();
        t.target = nullptr;
    }
    // Leaves one screen entry, because current() takes the back of the list and needs it never to
    // be empty.
    m_targets.assign(1, TargetState{});
}

void Renderer::beginFrame(const Color4B& clearColor) {
    // Flushing before the counter is reset keeps leftover triangles out of the new frame's count.
    flush();
    while (m_targets.size() > 1) {
        Log::printf("Renderer beginFrame: render target left pushed, popped");
        popTarget();
    }
    current().clips.clear();
    backendSetTarget(nullptr);
    // Held for the whole frame, so a window resized midway does not shift the coordinates of later
    // drawing.
    m_screenPixels = getPixelSize();
    backendSetClip(nullptr);
    m_frameCalls = 0;
    backendClear(clearColor);
}

void Renderer::endFrame(Image* capture) {
    flush();
    // The read has to come after the flush and before the present, while the finished frame is
    // still the backend's current picture.
    if (capture && !backendReadPixels(*capture, static_cast<int>(m_screenPixels.width),
                                      static_cast<int>(m_screenPixels.height))) Log::printf("Renderer endFrame: the frame could not be read");
    m_lastFrameCalls = m_frameCalls;
    backendPresent();
}

float Renderer::getTextScale() const {
    if (m_designSize.width <= 0 || m_designSize.height <= 0) return 1;
    const Size pixels = getPixelSize();
    const float scale = std::max(pixels.width / m_designSize.width, pixels.height / m_designSize.height);
    // Whole and half steps only: a density that jitters by a pixel of window
    // size must not rasterise every label again.
    return std::max(1.0f, std::round(scale * 2) / 2);
}

Size Renderer::getTargetSize() const {
    const TargetState& t = current();
    if (!t.target) return m_designSize;
    return t.target->getContentSize();
}

void Renderer::toPixels(float x, float y, float& px, float& py) const {
    const TargetState& t = current();
    if (t.target) {
        // Rows kept bottom-up: the picture reads upside down as a texture.
        px = x;
        py = y;
        return;
    }
    const Size out = m_screenPixels;
    const float sx = m_designSize.width > 0 ? out.width / m_designSize.width : 1.0f;
    const float sy = m_designSize.height > 0 ? out.height / m_designSize.height : 1.0f;
    // Scales each axis by itself and turns y over: with a 1280x720 design on 1920x1080 pixels,
    // (640, 180) becomes (960, 810).
    px = x * sx;
    py = (m_designSize.height - y) * sy;
}

void Renderer::drawQuad(Texture* texture, const Vertex (&c)[4], const BlendFunc& blend) {
    // SDL's software renderer samples only one texel of an axis-aligned quad
    // split along the diagonal that runs up to the right in device pixels, so
    // every quad is split along the other one.
    static const int kSplitBrTl[6] = {0, 1, 2, 2, 1, 3};
    static const int kSplitBlTr[6] = {0, 1, 3, 0, 3, 2};
    float x1, y1, x2, y2;
    toPixels(c[1].x, c[1].y, x1, y1);
    toPixels(c[2].x, c[2].y, x2, y2);
    // Corner 1 is bottom-right and corner 2 top-left. On the screen an upright quad has them at,
    // say, (100, 50) and (0, 0), so the product is positive and they share the split. In a render
    // target, where y is not turned over, they are (100, 0) and (0, 50), and the other pair is
    // used.
    const bool brTlFalls = (x1 - x2) * (y1 - y2) > 0;
    drawTriangles(texture, c, 4, brTlFalls ? kSplitBrTl : kSplitBlTr, 6, blend);
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, const BlendFunc& blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    const BlendFunc::Mode mode = blend.mode();
    if (texture != m_batchTexture || mode != m_batchMode) {
        // Must come before the new texture and mode are stored, since flush draws with the old
        // ones and releases the old texture.
        flush();
        if (texture) texture->retain();
        m_batchTexture = texture;
        m_batchMode = mode;
    }
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < vertexCount; ++i) {
        PixelVertex p;
        toPixels(vertices[i].x, vertices[i].y, p.x, p.y);
        p.u = vertices[i].u;
        p.v = vertices[i].v;
        p.color = vertices[i].color;
        m_vertices.push_back(p);
    }
    // Indices count from the caller's first vertex, so they are shifted past those already queued:
    // after one quad, index 2 becomes 6.
    for (int i = 0; i < indexCount; ++i) m_indices.push_back(base + indices[i]);
}

void Renderer::flush() {
    if (!m_indices.empty()) {
        backendDraw(m_batchTexture ? m_batchTexture->handle() : nullptr, m_batchMode, m_vertices.data(),
                    static_cast<int>(m_vertices.size()), m_indices.data(), static_cast<int>(m_indices.size()));
        ++m_frameCalls;
    }
    m_vertices.clear();
    m_indices.clear();
    // Released only after the backend call above has used its handle; the caller may have let go
    // of the texture long before.
    if (m_batchTexture) m_batchTexture->release();
    m_batchTexture = nullptr;
}

void Renderer::applyClip() {
    const TargetState& t = current();
    // The top entry is already intersected with those below it, so it alone describes the clip.
    backendSetClip(t.clips.empty() ? nullptr : &t.clips.back());
}

void Renderer::pushClipRect(const Rect& rect) {
    flush();
    float x0, y0, x1, y1;
    toPixels(rect.getMinX(), rect.getMinY(), x0, y0);
    toPixels(rect.getMaxX(), rect.getMaxY(), x1, y1);
    // Min and max are needed because y turns over on the screen but not in a render target.
    // Rounding edges, not sizes, lets neighbouring rectangles meet on the same pixel.
    int left = static_cast<int>(std::lround(std::min(x0, x1)));
    int right = static_cast<int>(std::lround(std::max(x0, x1)));
    int top = static_cast<int>(std::lround(std::min(y0, y1)));
    int bottom = static_cast<int>(std::lround(std::max(y0, y1)));
    TargetState& t = current();
    if (!t.clips.empty()) {
        const PixelRect& o = t.clips.back();
        left = std::max(left, o.x);
        top = std::max(top, o.y);
        right = std::min(right, o.x + o.w);
        bottom = std::min(bottom, o.y + o.h);
    }
    // Columns 0..100 narrowed by 50..150 leave x 50, width 50. Disjoint rectangles give a size of
    // 0, yet an entry is still pushed so that the pops match.
    t.clips.push_back(PixelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)});
    applyClip();
}

void Renderer::popClipRect() {
    flush();
    TargetState& t = current();
    if (t.clips.empty()) {
        Log::printf("Renderer popClipRect: no clip pushed");
        return;
    }
    t.clips.pop_back();
    applyClip();
}

// A refused target leaves the stack unchanged, so it must not be followed by a pop.
void Renderer::pushTarget(Texture* target) {
    if (!target || !target->isRenderTarget()) {
        Log::printf("Renderer pushTarget: %s is no render target", target ? target->getName().c_str() : "null");
        return;
    }
    flush();
    target->retain();
    // The new entry starts without clips; those of the target below wait untouched until the pop.
    m_targets.push_back(TargetState{target, {}});
    backendSetTarget(target->handle());
    backendSetClip(nullptr);
}

void Renderer::popTarget() {
    if (m_targets.size() <= 1) {
        Log::printf("Renderer popTarget: no render target pushed");
        return;
    }
    flush();
    Texture* done = current().target;
    m_targets.pop_back();
    backendSetTarget(current().target ? current().target->handle() : nullptr);
    applyClip();
    // Released last, as this may be the final reference and the backend must have moved off the
    // texture by then.
    done->release();
}

void Renderer::clear(const Color4B& color) {
    flush();
    // The clip is lifted for the fill and then put back, so callers keep the one they pushed.
    backendSetClip(nullptr);
    backendClear(color);
    applyClip();
}

bool Renderer::readPixels(Image& out) {
    flush();
    const Texture* t = current().target;
    const Size px = t ? t->getContentSize() : m_screenPixels;
    return backendReadPixels(out, static_cast<int>(px.width), static_cast<int>(px.height));
}

Texture* Renderer::createTexture(const Image& image) {
    // Four bytes per pixel are required: a 2x2 image needs exactly 16. The cast makes the
    // multiplication run in size_t, not int.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::printf("Renderer createTexture: bad image %dx%d", image.width, image.height);
        return nullptr;
    }
    auto handle = backendCreateTexture(image);
    if (!handle) return nullptr;
    return new Texture(std::move(handle), image.width, image.height, false);
}

Texture* Renderer::createRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::printf("Renderer createRenderTarget: bad size %dx%d", width, height);
        return nullptr;
    }
    flush();
    auto handle = backendCreateTarget(width, height);
    if (!handle) return nullptr;
    auto* texture = new Texture(std::move(handle), width, height, true);
    // A new target starts fully transparent, whatever the backend hands out.
    pushTarget(texture);
    clear(Color4B{0, 0, 0, 0});
    // Push and pop restore the previous target and its clip, so a target can be made in the middle
    // of other drawing.
    popTarget();
    return texture;
}

bool Renderer::updateTexture(Texture* texture, const Image& image) {
    if (!texture || texture->isRenderTarget() || image.width != texture->getPixelsWide() ||
        image.height != texture->getPixelsHigh()) {
        Log::printf("Renderer updateTexture: size or kind mismatch");
        return false;
    }
    // Queued triangles may still sample the old pixels, so they are drawn before these are
    // replaced.
    flush();
    return backendUpdateTexture(texture->handle(), image);
}

} // namespace eng
