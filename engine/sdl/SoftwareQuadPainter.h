#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <vector>

struct SDL_Surface;

namespace eng::sdl {

class SdlTexture;

/// Draws a batch of triangles on the off-screen software surface as SDL's
/// software renderer would, pixel for pixel, but paints two kinds of quads
/// itself: a picture stretched to another size (SDL steps through a generic
/// scaling blitter for every pixel, every frame; here the stretch is made once
/// and blended plainly), and an opaque picture at its own size (copied, not
/// blended). Everything else goes to SDL in the order given.
class SoftwareQuadPainter final {
public:
    SoftwareQuadPainter(SDL_Renderer* renderer, SDL_Surface* surface) : m_renderer(renderer), m_surface(surface) {}

    /// The clip rectangle SDL was given (null: none), in surface pixels.
    void setClip(const SDL_Rect* rect);
    /// Off while a render target is drawn to: the surface is not the target then.
    void setEnabled(bool on) { m_enabled = on; }
    long paintedQuads() const { return m_painted; }

    /// Draws like SDL_RenderGeometry with `blend` set on `t`; answers SDL's result.
    int draw(SdlTexture* texture, SDL_Texture* t, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
             const int* indices, int indexCount);

    /// Whether the first quad of the batch paints every pixel of the surface
    /// with opaque texels, so that what lay under it does not show.
    bool coversSurface(SdlTexture* texture, SDL_Texture* t, SDL_BlendMode blend, const SDL_Vertex* vertices,
                       const int* indices, int indexCount) const;

private:
    /// The quad SDL's software renderer sees in two triangles, as rectangles.
    struct Quad {
        SDL_Rect src;
        SDL_Rect dst;
        SDL_Color color;
    };
    /// SDL's reading of the triangle pair; false when SDL would draw triangles.
    static bool readQuad(const SDL_Vertex* v, const int* prev, const int* cur, int texw, int texh, Quad& out);
    enum class Kind { Sdl, Stretch, Copy };
    Kind kindOf(SdlTexture* texture, SDL_Texture* t, SDL_BlendMode blend, const Quad& q) const;
    void paint(SdlTexture* texture, Kind kind, const Quad& q);
    bool insideClip(const SDL_Rect& r) const;

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;
    SDL_Rect m_clip{0, 0, 0, 0};
    bool m_clipped = false;
    bool m_enabled = true;
    long m_painted = 0;
};

} // namespace eng::sdl
