#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Texture;

namespace eng::sdl {

/// A texture of the SDL renderer. The off-screen renderer also keeps its
/// pixels (ARGB8888, as uploaded), to tell where a quad can change no pixel
/// and to draw the quads it draws itself.
class SdlTexture final : public TextureHandle {
public:
    explicit SdlTexture(SDL_Texture* t) : texture(t) {}
    ~SdlTexture() override;

    /// Keeps a copy of `argb` (`width` x `height`, rows packed); forgets what
    /// was derived from the old pixels.
    void keepPixels(const uint32_t* argb, int width, int height);
    bool hasPixels() const { return !m_pixels.empty(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const uint32_t* pixels() const { return m_pixels.data(); }

    /// Whether every texel a triangle with texture coordinates in [u0, u1] x
    /// [v0, v1] can sample is fully transparent; false when the texels are not
    /// known (render targets, other renderers).
    bool isClear(float u0, float v0, float u1, float v1);
    /// Whether every texel of the rectangle is fully opaque; false when unknown
    /// or outside the texture.
    bool isOpaque(int x, int y, int w, int h);
    /// The texel rectangle `sx, sy, sw, sh` stretched to `dw` x `dh` pixels by
    /// nearest sampling, exactly as SDL's scaling blitters sample it; made on
    /// first use and kept while the pixels stay. Null when the pixels are not
    /// known or the rectangle leaves the texture.
    const uint32_t* stretched(int sx, int sy, int sw, int sh, int dw, int dh);

    SDL_Texture* texture;

private:
    std::vector<uint32_t> m_pixels;
    int m_width = 0, m_height = 0;
    std::unordered_map<uint64_t, bool> m_clear;  ///< texel rectangle -> wholly transparent
    std::unordered_map<uint64_t, bool> m_opaque; ///< texel rectangle -> wholly opaque
    std::map<std::tuple<int, int, int, int, int, int>, std::vector<uint32_t>> m_stretched;
    std::size_t m_stretchedTexels = 0;
};

} // namespace eng::sdl
