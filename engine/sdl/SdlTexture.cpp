/*
 * Owns one SDL texture and, when given its pixels, answers questions about them without asking
 * SDL. Transparency and opacity tests scan a texel rectangle once and remember the answer, and
 * stretched copies are likewise made once per source rectangle and target size. All of these
 * results depend on the kept pixels, so replacing the pixels empties every cache.
 */
#include "engine/sdl/SdlTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// Pictures animated through many sizes (a pop, a zoom) would each keep a copy;
// past this many texels per texture the copies start again from none.
constexpr std::size_t kStretchBudget = 4u << 20;

// Packs four corners of 16 bits each: 1, 2, 3, 4 gives 0x0001000200030004. Larger coordinates
// would lose their high bits and could share a key.
uint64_t rectKey(int left, int top, int right, int bottom) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(left)) << 48) |
           (static_cast<uint64_t>(static_cast<uint16_t>(top)) << 32) |
           (static_cast<uint64_t>(static_cast<uint16_t>(right)) << 16) | static_cast<uint16_t>(bottom);
}

} // namespace

SdlTexture::~SdlTexture() { SDL_DestroyTexture(texture); }

void SdlTexture::keepPixels(const uint32_t* argb, int width, int height) {
    m_width = width;
    m_height = height;
    m_pixels.assign(argb, argb + static_cast<size_t>(width) * height);
    m_clear.clear();
    m_opaque.clear();
    m_stretched.clear();
    m_stretchedTexels = 0;
}

bool SdlTexture::isClear(float u0, float v0, float u1, float v1) {
    // Written as a negated test so that a NaN coordinate is refused too.
    if (m_pixels.empty() || !(u0 >= 0 && v0 >= 0 && u1 <= 1 && v1 <= 1)) return false;
    // Every texel the rounding of either edge could reach.
    const int x0 = static_cast<int>(std::floor(u0 * static_cast<float>(m_width))) - 1;
    const int y0 = static_cast<int>(std::floor(v0 * static_cast<float>(m_height))) - 1;
    const int x1 = static_cast<int>(std::ceil(u1 * static_cast<float>(m_width))) + 1;
    const int y1 = static_cast<int>(std::ceil(v1 * static_cast<float>(m_height))) + 1;
    // In a texture 64 texels wide, u from 0.25 to 0.5 gives columns 15 to 33. At the edges, u from
    // 0 to 1 gives -1 to 65, clamped to 0 to 63.
    const int left = std::max(0, x0), top = std::max(0, y0);
    const int right = std::min(m_width - 1, x1), bottom = std::min(m_height - 1, y1);
    const uint64_t key = rectKey(left, top, right, bottom);
    const auto found = m_clear.find(key);
    if (found != m_clear.end()) return found->second;
    bool clear = true;
    for (int y = top; clear && y <= bottom; ++y) {
        const uint32_t* row = m_pixels.data() + static_cast<size_t>(y) * m_width;
        clear = std::all_of(row + left, row + right + 1, [](uint32_t p) { return (p >> 24) == 0; });
    }
    m_clear.emplace(key, clear);
    return clear;
}

bool SdlTexture::isOpaque(int x, int y, int w, int h) {
    if (m_pixels.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > m_width || y + h > m_height) return false;
    const uint64_t key = rectKey(x, y, x + w - 1, y + h - 1);
    const auto found = m_opaque.find(key);
    if (found != m_opaque.end()) return found->second;
    bool opaque = true;
    for (int r = y; opaque && r < y + h; ++r) {
        const uint32_t* row = m_pixels.data() + static_cast<size_t>(r) * m_width;
        opaque = std::all_of(row + x, row + x + w, [](uint32_t p) { return (p >> 24) == 0xFF; });
    }
    m_opaque.emplace(key, opaque);
    return opaque;
}

const uint32_t* SdlTexture::stretched(int sx, int sy, int sw, int sh, int dw, int dh) {
    if (m_pixels.empty() || sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > m_width || sy + sh > m_height ||
        dw <= 0 || dh <= 0 || dw > 0xFFFF || dh > 0xFFFF)
        return nullptr;
    const auto key = std::make_tuple(sx, sy, sw, sh, dw, dh);
    if (auto found = m_stretched.find(key); found != m_stretched.end()) return found->second.data();
    const std::size_t texels = static_cast<std::size_t>(dw) * dh;
    // Emptying the map invalidates pointers returned earlier, so callers must finish with one
    // before asking for another. A single copy above the budget is still made and kept.
    if (m_stretchedTexels + texels > kStretchBudget) {
        m_stretched.clear();
        m_stretchedTexels = 0;
    }
    std::vector<uint32_t> out(texels);
    // 16.16 steps from half a step in, as SDL's nearest-sampling blitters walk.
    const int incy = (sh << 16) / dh;
    const int incx = (sw << 16) / dw;
    // Stretching 4 texels to 8 pixels steps by 32768 from 16384, which samples 0,0,1,1,2,2,3,3.
    // The step is rounded down, so the last sample stays inside the source.
    uint32_t posy = static_cast<uint32_t>(incy / 2);
    uint32_t* dst = out.data();
    for (int y = 0; y < dh; ++y, posy += static_cast<uint32_t>(incy)) {
        const uint32_t* row = m_pixels.data() + static_cast<size_t>(sy + static_cast<int>(posy >> 16)) * m_width + sx;
        uint32_t posx = static_cast<uint32_t>(incx / 2);
        for (int x = 0; x < dw; ++x, posx += static_cast<uint32_t>(incx)) *dst++ = row[posx >> 16];
    }
    m_stretchedTexels += texels;
    // Map nodes do not move, so adding a copy leaves earlier pointers valid until the map is
    // emptied.
    return m_stretched.emplace(key, std::move(out)).first->second.data();
}

} // namespace eng::sdl
