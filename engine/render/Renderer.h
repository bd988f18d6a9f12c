#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <memory>
#include <vector>

namespace eng {

/// One corner of a textured triangle: position in the current target's units
/// (y up, origin bottom-left), texture coordinates in 0..1 (v = 0 is the top
/// row of the picture), colour and opacity multiplied into the texture.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

/// A rectangle of device pixels, y down (the backend's space).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Takes textured triangles and draws them through a backend, batched: runs of
/// triangles with the same texture, blend mode, target and clip go to the
/// backend as one call.
///
/// The screen's units are the design size, stretched over the output pixels
/// (exact fit). A render target's units are its pixels; its rows are stored so
/// that a sprite showing the target texture must be flipped vertically to look
/// upright. Drawing never changes the scene; the renderer keeps no node.
class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Output size in pixels (the window's drawable size, or the surface's).
    virtual Size getPixelSize() const = 0;

    void setDesignSize(const Size& size) { m_designSize = size; }
    Size getDesignSize() const { return m_designSize; }
    /// Output pixels per design unit (the larger of the two axes), at least 1:
    /// the density system-font text is drawn at.
    float getTextScale() const;

    /// Starts a frame on the screen, cleared to `clear`.
    void beginFrame(const Color4B& clear = Color4B{0, 0, 0, 255});
    /// Draws what is pending and shows the frame; when `capture` is given, the
    /// frame's pixels are read into it first.
    void endFrame(Image* capture = nullptr);

    /// Queues one quad; corners in the order bottom-left, bottom-right,
    /// top-left, top-right. A null texture fills with the vertex colours.
    void drawQuad(Texture* texture, const Vertex (&corners)[4], const BlendFunc& blend);
    /// Queues triangles given by indices into `vertices`.
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, const BlendFunc& blend);

    /// Narrows drawing to `rect` (current target units) intersected with the
    /// clip in force; every push needs its pop.
    void pushClipRect(const Rect& rect);
    void popClipRect();

    /// Draws into `target` (made by createRenderTarget) until the matching pop.
    /// The target is retained while it is pushed.
    void pushTarget(Texture* target);
    void popTarget();
    /// Fills the whole current target with `color`, ignoring the clip.
    void clear(const Color4B& color);
    /// Units of the current target.
    Size getTargetSize() const;

    /// Pixels of the current target (after drawing what is pending).
    bool readPixels(Image& out);

    /// A texture from pixels; null (and a log line) on failure. One reference, the caller's.
    Texture* createTexture(const Image& image);
    /// An empty (transparent) render target of `width` x `height` pixels.
    Texture* createRenderTarget(int width, int height);
    /// Replaces the pixels of a texture made by createTexture of the same size.
    bool updateTexture(Texture* texture, const Image& image);

    /// Backend draw calls in the last finished frame and so far in this one.
    int getDrawCallsLastFrame() const { return m_lastFrameCalls; }
    int getDrawCallsThisFrame() const { return m_frameCalls; }

protected:
    Renderer() = default;
    /// Lets go of the pending batch and pushed targets; a backend calls it
    /// before it tears down, since those textures are its own.
    void dropFrameState();

    /// Laid out as SDL_Vertex (position, colour, texture coordinates).
    struct PixelVertex {
        float x, y;
        Color4B color;
        float u, v;
    };

    virtual std::unique_ptr<TextureHandle> backendCreateTexture(const Image& image) = 0;
    virtual std::unique_ptr<TextureHandle> backendCreateTarget(int width, int height) = 0;
    virtual bool backendUpdateTexture(TextureHandle* handle, const Image& image) = 0;
    /// Null means the screen.
    virtual void backendSetTarget(TextureHandle* target) = 0;
    /// Null means no clip.
    virtual void backendSetClip(const PixelRect* rect) = 0;
    virtual void backendClear(const Color4B& color) = 0;
    virtual void backendDraw(TextureHandle* texture, BlendFunc::Mode mode, const PixelVertex* vertices,
                             int vertexCount, const int* indices, int indexCount) = 0;
    /// Reads the current target, which is `width` x `height` pixels.
    virtual bool backendReadPixels(Image& out, int width, int height) = 0;
    virtual void backendPresent() = 0;

private:
    struct TargetState {
        Texture* target = nullptr;  // retained; null for the screen
        std::vector<PixelRect> clips;
    };

    void flush();
    void applyClip();
    TargetState& current() { return m_targets.back(); }
    const TargetState& current() const { return m_targets.back(); }
    void toPixels(float x, float y, float& px, float& py) const;

    Size m_designSize{1280, 720};
    Size m_screenPixels{1280, 720};  ///< the output size, taken at the start of each frame
    std::vector<TargetState> m_targets{TargetState{}};

    Texture* m_batchTexture = nullptr;  // retained until the batch is flushed
    BlendFunc::Mode m_batchMode = BlendFunc::Mode::Alpha;
    std::vector<PixelVertex> m_vertices;
    std::vector<int> m_indices;

    int m_frameCalls = 0;
    int m_lastFrameCalls = 0;
};

} // namespace eng
