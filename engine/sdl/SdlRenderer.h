#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace eng::sdl {

class SdlTexture;
class SoftwareQuadPainter;

/// The renderer drawn through SDL_RenderGeometry, on a window or on an
/// off-screen software surface (no display needed).
class SdlRenderer final : public Renderer {
public:
    /// An off-screen software renderer of `width` x `height` pixels; null and a
    /// log line on failure.
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height);
    /// A renderer on `window` (not owned; it must outlive the renderer); null
    /// and a log line on failure.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    ~SdlRenderer() override;

    Size getPixelSize() const override;
    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    /// Name of the SDL driver in use ("software", "opengl", ...).
    std::string driverName() const;
    /// The off-screen renderer leaves out quads that can change no pixel (on
    /// by default); tests turn it off to compare.
    void setDropInvisibleQuads(bool on) { m_dropInvisible = on; }
    /// The off-screen renderer paints stretched and opaque pictures itself,
    /// and skips the clear under an opaque picture that covers the frame, with
    /// the pixels SDL would give (on by default); tests turn it off to compare.
    void setPaintQuads(bool on);
    /// Quads painted that way since the renderer was made.
    long getPaintedQuads() const;

protected:
    std::unique_ptr<TextureHandle> backendCreateTexture(const Image& image) override;
    std::unique_ptr<TextureHandle> backendCreateTarget(int width, int height) override;
    bool backendUpdateTexture(TextureHandle* handle, const Image& image) override;
    void backendSetTarget(TextureHandle* target) override;
    void backendSetClip(const PixelRect* rect) override;
    void backendClear(const Color4B& color) override;
    void backendDraw(TextureHandle* texture, BlendFunc::Mode mode, const PixelVertex* vertices, int vertexCount,
                     const int* indices, int indexCount) override;
    bool backendReadPixels(Image& out, int width, int height) override;
    void backendPresent() override;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Texture* whiteTexel();
    void keepPixels(SdlTexture& texture, const Image& image);
    /// Runs a clear held back by `backendClear`.
    void clearNow();
    /// The pixel format of every texture and of the off-screen surface.
    uint32_t pixelFormat() const;
    /// Puts `image` (RGBA) into `texture` of the same size.
    bool upload(SDL_Texture* texture, const Image& image);
    /// Fills m_kept with `indices` less the quads that change no pixel; returns its size.
    int dropInvisibleQuads(SdlTexture* texture, const SDL_Vertex* vertices, const int* indices, int indexCount);
    bool isInvisibleQuad(SdlTexture* texture, const SDL_Vertex* vertices, const int* six);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_white = nullptr;
    std::vector<PixelVertex> m_fill;  ///< laid out as SDL_Vertex (checked where it is used)
    std::vector<int> m_kept;
    std::vector<uint8_t> m_converted;
    bool m_dropInvisible = true;
    bool m_paintQuads = true;
    bool m_onTarget = false;
    bool m_clearPending = false;
    Color4B m_pendingClear;
    std::unique_ptr<SoftwareQuadPainter> m_painter; ///< off-screen renderer only
    SDL_Surface* m_surface;  ///< owned; null for a window renderer
};

} // namespace eng::sdl
