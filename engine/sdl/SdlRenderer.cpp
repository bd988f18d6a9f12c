#include "engine/sdl/SdlRenderer.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstddef>

namespace eng::sdl {

namespace {

class SdlTexture final : public TextureHandle {
public:
    explicit SdlTexture(SDL_Texture* t) : texture(t) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture); }
    SDL_Texture* texture;
};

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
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
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        Log::printf("SdlRenderer createForWindow: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

SdlRenderer::~SdlRenderer() {
    // Textures still alive outside (in caches) must not outlive their
    // renderer; the owner empties the caches first.
    dropFrameState();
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
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    SDL_SetRenderTarget(m_renderer, target);
    return Size{static_cast<float>(w), static_cast<float>(h)};
}

std::unique_ptr<TextureHandle> SdlRenderer::backendCreateTexture(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width,
                                       image.height);
    if (!t) {
        Log::printf("SdlRenderer createTexture %dx%d: %s", image.width, image.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(t);
}

std::unique_ptr<TextureHandle> SdlRenderer::backendCreateTarget(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::printf("SdlRenderer createRenderTarget %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(t);
}

bool SdlRenderer::backendUpdateTexture(TextureHandle* handle, const Image& image) {
    return SDL_UpdateTexture(sdlTexture(handle), nullptr, image.rgba.data(), image.width * 4) == 0;
}

void SdlRenderer::backendSetTarget(TextureHandle* target) {
    if (SDL_SetRenderTarget(m_renderer, sdlTexture(target)) != 0) {
        Log::printf("SdlRenderer setTarget: %s", SDL_GetError());
    }
}

void SdlRenderer::backendSetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // SDL takes an empty rectangle as "no clip"; keep one pixel far outside.
    SDL_Rect r{rect->x, rect->y, rect->w, rect->h};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::backendClear(const Color4B& c) {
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
        m_fill.assign(out, out + vertexCount);
        for (auto& v : m_fill) v.tex_coord = SDL_FPoint{0.5f, 0.5f};
        out = m_fill.data();
    }
    // Plain colour fills go through a white texel: the software renderer
    // ignores the blend mode of untextured geometry.
    SDL_Texture* t = texture ? sdlTexture(texture) : whiteTexel();
    if (!t) return;
    SDL_SetTextureBlendMode(t, sdlBlend(mode));
    if (SDL_RenderGeometry(m_renderer, t, out, vertexCount, indices, indexCount) != 0) {
        Log::printf("SdlRenderer draw: %s", SDL_GetError());
    }
}

bool SdlRenderer::backendReadPixels(Image& out, int w, int h) {
    if (w <= 0 || h <= 0) return false;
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
    if (!m_white) {
        static const unsigned char kWhite[4] = {255, 255, 255, 255};
        m_white = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!m_white) {
            Log::printf("SdlRenderer whiteTexel: %s", SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(m_white, nullptr, kWhite, 4);
    }
    return m_white;
}

void SdlRenderer::backendPresent() { SDL_RenderPresent(m_renderer); }

} // namespace eng::sdl
