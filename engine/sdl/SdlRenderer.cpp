/*
 * Draws the engine's pictures through SDL2, into a window or into an off-screen ARGB surface.
 * Images come in as RGBA, are converted if the textures use another format, and become SdlTexture
 * handles. Draws come in as indexed triangles; off-screen, quads that change nothing are dropped
 * and SoftwareQuadPainter takes the rest, while a window goes straight to SDL_RenderGeometry. An
 * off-screen clear may wait for the first draw, so read-back, present, target changes and new clip
 * rectangles run it first. The conversion, fill and index buffers are scratch space, overwritten
 * by later calls.
 */
#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SoftwareQuadPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace eng::sdl {

namespace {

// SDL's software renderer stretches and blends into ARGB8888 with its
// specialised blitters, about a third faster than into RGBA32, and with the
// same arithmetic (frames come out identical). Images stay RGBA everywhere
// else; upload and read-back convert.
constexpr uint32_t kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

// Null stays null, which SDL_SetRenderTarget takes as the default target. The cast is unchecked,
// so handles must come from this backend.
SDL_Texture* sdlTexture(TextureHandle* h) { return h ? static_cast<SdlTexture*>(h)->texture : nullptr; }

SDL_BlendMode sdlBlend(BlendFunc::Mode mode) {
    switch (mode) {
    case BlendFunc::Mode::Additive: return SDL_BLENDMODE_ADD;
    case BlendFunc::Mode::Copy: return SDL_BLENDMODE_NONE;
    case BlendFunc::Mode::Modulate: return SDL_BLENDMODE_MOD;
    case BlendFunc::Mode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendFunc::Mode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::printf("SdlRenderer createSoftware: bad size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSoftwareFormat);
    if (!surface) {
        Log::printf("SdlRenderer createSoftware: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::printf("SdlRenderer createSoftware: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The new object owns both from here; no failure path below needs to free them.
    auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
    out->m_painter = std::make_unique<SoftwareQuadPainter>(renderer, surface);
    return out;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    // SDL reads this hint as each texture is created, so it is set before the renderer can make
    // one. It is process-wide: an off-screen texture made later can be linear too, and the painter
    // then leaves its stretched quads to SDL.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    // Even on this software fallback m_surface stays null, so textures are RGBA32, no pixels are
    // kept and no painter is made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::printf("SdlRenderer createForWindow: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : m_renderer(renderer), m_surface(surface) {}

SdlRenderer::~SdlRenderer() {
    // Textures still alive outside (in caches) must not outlive their
    // renderer; the owner empties the caches first.
    dropFrameState();
    // The order matters: the texture goes before its renderer, and the surface goes last because
    // the software renderer draws into it.
    if (m_white) SDL_DestroyTexture(m_white);
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

std::string SdlRenderer::driverName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) != 0) return "unknown";
    return info.name;
}

Size SdlRenderer::getPixelSize() const {
    int w = 0, h = 0;
    // With a texture as target SDL would report that texture's size, so the default target is
    // selected for the query and the old one put back.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_SetRenderTarget(m_renderer, target);
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

uint32_t SdlRenderer::pixelFormat() const {
    return m_surface ? kSoftwareFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_RGBA32);
}

bool SdlRenderer::upload(SDL_Texture* texture, const Image& image) {
    const void* pixels = image.rgba.data();
    if (pixelFormat() != SDL_PIXELFORMAT_RGBA32) {
        // Both formats take 4 bytes a pixel, so size and pitch carry over: a row of 100 pixels is
        // 400 bytes in each. The ARGB result stays in m_converted for keepPixels to copy.
        m_converted.resize(image.rgba.size());
        if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                              pixelFormat(), m_converted.data(), image.width * 4) != 0) {
            Log::printf("SdlRenderer upload %dx%d: %s", image.width, image.height, SDL_GetError());
            return false;
        }
        pixels = m_converted.data();
    }
    return SDL_UpdateTexture(texture, nullptr, pixels, image.width * 4) == 0;
}

std::unique_ptr<TextureHandle> SdlRenderer::backendCreateTexture(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, pixelFormat(), SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) {
        Log::printf("SdlRenderer createTexture %dx%d: %s", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    // The handle owns the texture from here and destroys it with itself.
    auto handle = std::make_unique<SdlTexture>(t);
    upload(t, image);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (m_surface) keepPixels(*handle, image);
    return handle;
}

// No pixels are kept for a target, since its content comes from later draws. Quads that sample it
// are therefore never judged clear or opaque, and the painter hands them to SDL.
std::unique_ptr<TextureHandle> SdlRenderer::backendCreateTarget(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, pixelFormat(), SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::printf("SdlRenderer createRenderTarget %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(t);
}

bool SdlRenderer::backendUpdateTexture(TextureHandle* handle, const Image& image) {
    if (!upload(sdlTexture(handle), image)) return false;
    // Refreshing the copy also discards the clear, opaque and stretched results worked out from
    // the old pixels.
    if (m_surface) keepPixels(*static_cast<SdlTexture*>(handle), image);
    return true;
}

// Must follow the upload of the same image directly: m_converted holds the latest conversion, and
// the size test cannot tell two images of equal size apart.
void SdlRenderer::keepPixels(SdlTexture& texture, const Image& image) {
    // The software renderer always converts on upload (see pixelFormat).
    if (m_converted.size() != image.rgba.size()) return;
    texture.keepPixels(reinterpret_cast<const uint32_t*>(m_converted.data()), image.width, image.height);
}

void SdlRenderer::clearNow() {
    if (!m_clearPending) return;
    m_clearPending = false;
    const Color4B& c = m_pendingClear;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::backendSetTarget(TextureHandle* target) {
    // The waiting clear belongs to the target being left, so it has to run before the switch.
    clearNow();
    m_onTarget = target != nullptr;
    // The painter writes into the surface's own memory, so it must be off while a texture is the
    // target.
    if (m_painter) m_painter->setEnabled(m_paintQuads && !m_onTarget);
    if (SDL_SetRenderTarget(m_renderer, sdlTexture(target)) != 0) {
        Log::printf("SdlRenderer setTarget: %s", SDL_GetError());
    }
}

void SdlRenderer::backendSetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        if (m_painter) m_painter->setClip(nullptr);
        return;
    }
    // A clear waiting for the frame's first picture is not clipped.
    clearNow();
    // SDL takes an empty rectangle as "no clip"; keep one pixel far outside.
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &r);
    // SDL's clip does not bind the painter's direct writes, so it gets its own copy and paints
    // only quads that lie wholly inside.
    if (m_painter) m_painter->setClip(&r);
}

void SdlRenderer::backendClear(const Color4B& c) {
    if (m_painter && m_paintQuads && !m_onTarget) {
        // Held back: when the frame's first picture is an opaque one over the
        // whole surface, clearing under it would only cost time.
        m_clearPending = true;
        // A second clear before any draw just replaces the colour, as only the last one could be
        // seen.
        m_pendingClear = c;
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::backendDraw(TextureHandle* texture, BlendFunc::Mode mode, const PixelVertex* vertices,
                              int vertexCount, const int* indices, int indexCount) {
    static_assert(sizeof(PixelVertex) == sizeof(SDL_Vertex) && offsetof(SDL_Vertex, color) == 8 &&
                      offsetof(SDL_Vertex, tex_coord) == 12,
                  "our pixel vertex is laid out as SDL_Vertex");
    const auto* out = reinterpret_cast<const SDL_Vertex*>(vertices);
    if (!texture) {
        // One texture coordinate for all corners keeps SDL off its rectangle
        // shortcut, which loses small clipped parts of a stretched texel.
        m_fill.assign(vertices, vertices + vertexCount);
        for (auto& v : m_fill) v.u = v.v = 0.5f;
        out = reinterpret_cast<const SDL_Vertex*>(m_fill.data());
    }
    // Plain colour fills go through a white texel: the software renderer
    // ignores the blend mode of untextured geometry.
    SDL_Texture* t = texture ? sdlTexture(texture) : whiteTexel();
    if (!t) return;
    SDL_SetTextureBlendMode(t, sdlBlend(mode));
    // With source alpha 0 these two modes leave the target alone. Copy would overwrite it, and the
    // multiplying modes can still change its colour, so their quads all stay.
    if (m_surface && m_dropInvisible && (mode == BlendFunc::Mode::Alpha || mode == BlendFunc::Mode::Additive)) {
        indexCount = dropInvisibleQuads(static_cast<SdlTexture*>(texture), out, indices, indexCount);
        indices = m_kept.data();
        // A waiting clear keeps waiting here, so a later picture that covers the surface can still
        // make it needless.
        if (indexCount == 0) return;
    }
    // A clear waits only when m_painter exists, so the pointer is valid. The test looks at the
    // first two triangles of the filtered list; if they form an opaque quad over the whole
    // surface, no cleared pixel would remain visible.
    if (m_clearPending &&
        !m_painter->coversSurface(static_cast<SdlTexture*>(texture), t, sdlBlend(mode), out, indices, indexCount))
        clearNow();
    // The clear has either run or been replaced by the covering picture. Left set, it would later
    // wipe that picture.
    m_clearPending = false;
    const int drawn = m_painter ? m_painter->draw(static_cast<SdlTexture*>(texture), t, sdlBlend(mode), out, vertexCount,
                                                  indices, indexCount)
                                : SDL_RenderGeometry(m_renderer, t, out, vertexCount, indices, indexCount);
    if (drawn != 0) Log::printf("SdlRenderer draw: %s", SDL_GetError());
}

int SdlRenderer::dropInvisibleQuads(SdlTexture* texture, const SDL_Vertex* vertices, const int* indices,
                                    int indexCount) {
    // Software blending costs every covered pixel, even where it changes
    // none: blending or adding with alpha 0 leaves the target as it was.
    // Only whole quads (two triangles sharing an edge) go, so SDL pairs the
    // remaining triangles into rectangles as it would have.
    m_kept.clear();
    // Moves six indices past a dropped quad but three past a kept triangle, so a quad may start at
    // any triangle. Given a lone visible triangle followed by an invisible quad, 9 indices in all,
    // the first pass keeps 0 to 2, the second drops 3 to 8, and 3 remain.
    int i = 0;
    while (i + 3 <= indexCount) {
        if (i + 6 <= indexCount && isInvisibleQuad(texture, vertices, indices + i)) {
            i += 6;
            continue;
        }
        m_kept.insert(m_kept.end(), indices + i, indices + i + 3);
        i += 3;
    }
    // One or two indices short of a triangle are passed on as they came.
    m_kept.insert(m_kept.end(), indices + i, indices + indexCount);
    return static_cast<int>(m_kept.size());
}

bool SdlRenderer::isInvisibleQuad(SdlTexture* texture, const SDL_Vertex* vertices, const int* six) {
    // Counts equal indices, not equal positions. Triangles 0,1,2 and 1,3,2 share 1 and 2 and pass;
    // the same triangle given twice counts 3 and is refused.
    int shared = 0;
    for (int a = 0; a < 3; ++a)
        for (int b = 3; b < 6; ++b)
            if (six[a] == six[b]) ++shared;
    if (shared != 2) return false;
    bool transparent = true;
    // The box starts inside out and each corner widens it. A coordinate below 0 or above 1 ends up
    // in an edge, and isClear then answers false.
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int k = 0; k < 6; ++k) {
        const SDL_Vertex& v = vertices[six[k]];
        transparent = transparent && v.color.a == 0;
        u0 = std::min(u0, v.tex_coord.x);
        v0 = std::min(v0, v.tex_coord.y);
        u1 = std::max(u1, v.tex_coord.x);
        v1 = std::max(v1, v.tex_coord.y);
    }
    // Alpha 0 at every corner is enough for any texture. Otherwise the texels decide, and a plain
    // fill has none, so it stays.
    return transparent || (texture && texture->isClear(u0, v0, u1, v1));
}

bool SdlRenderer::backendReadPixels(Image& out, int w, int h) {
    clearNow();
    if (w <= 0 || h <= 0) return false;
    // Filled locally and moved at the end, so a failed read leaves the caller's image untouched.
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(m_renderer, &all, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        Log::printf("SdlRenderer readPixels: %s", SDL_GetError());
        return false;
    }
    out = std::move(img);
    return true;
}

SDL_Texture* SdlRenderer::whiteTexel() {
    // Made on first use and kept until the destructor. After a failed creation m_white is still
    // null, so the next fill tries again.
    if (!m_white) {
        static const unsigned char kWhite[4] = {255, 255, 255, 255};
        m_white = SDL_CreateTexture(m_renderer, pixelFormat(), SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!m_white) {
            Log::printf("SdlRenderer whiteTexel: %s", SDL_GetError());
            return nullptr;
        }
        upload(m_white, Image{1, 1, {kWhite, kWhite + 4}});
    }
    return m_white;
}

void SdlRenderer::backendPresent() {
    // A frame that was cleared but had nothing visible drawn must still show the clear colour.
    clearNow();
    SDL_RenderPresent(m_renderer);
}

long SdlRenderer::getPaintedQuads() const { return m_painter ? m_painter->paintedQuads() : 0; }

void SdlRenderer::setPaintQuads(bool on) {
    // The clear was held back under the old setting, so it runs before that changes.
    clearNow();
    m_paintQuads = on;
    // While a texture is the target the painter stays off whatever is asked; backendSetTarget
    // applies the setting on the way back.
    if (m_painter) m_painter->setEnabled(m_paintQuads && !m_onTarget);
}

} // namespace eng::sdl
