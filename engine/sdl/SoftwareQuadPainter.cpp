#include "engine/sdl/SoftwareQuadPainter.h"

#include "engine/sdl/SdlTexture.h"

#include <SDL.h>

#include <cstring>

namespace eng::sdl {

namespace {

// SDL's blend of one ARGB8888 texel over one target pixel (its scaling
// blitters' arithmetic, divisions by 255 included).
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
    const uint32_t da = d >> 24, dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    const uint32_t k = 255 - sa;
    return ((sa + k * da / 255) << 24) | ((sr + k * dr / 255) << 16) | ((sg + k * dg / 255) << 8) | (sb + k * db / 255);
}

} // namespace

void SoftwareQuadPainter::setClip(const SDL_Rect* rect) {
    m_clipped = rect != nullptr;
    if (rect) m_clip = *rect;
}

bool SoftwareQuadPainter::insideClip(const SDL_Rect& r) const {
    if (r.x < 0 || r.y < 0 || r.x + r.w > m_surface->w || r.y + r.h > m_surface->h) return false;
    if (!m_clipped) return true;
    return r.x >= m_clip.x && r.y >= m_clip.y && r.x + r.w <= m_clip.x + m_clip.w && r.y + r.h <= m_clip.y + m_clip.h;
}

bool SoftwareQuadPainter::readQuad(const SDL_Vertex* v, const int* prev, const int* cur, int texw, int texh,
                                   Quad& out) {
    // The same tests, in the same order, as SDL's software path for geometry.
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        if (prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2]) ++shared;
    if (shared != 2) return false;
    const int k0 = cur[0], k1 = cur[1], k2 = cur[2];
    const float x0 = v[k0].position.x, y0 = v[k0].position.y;
    const float x1 = v[k1].position.x, y1 = v[k1].position.y;
    const float x2 = v[k2].position.x, y2 = v[k2].position.y;
    int a, b;
    if (x0 <= x1 && y0 <= y1) a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
    else a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
    if (x0 >= x1 && y0 >= y1) b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
    else b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
    const SDL_FPoint pa = v[a].position, pb = v[b].position;
    auto rectangle = [&](const SDL_FPoint& pc) {
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    if (!rectangle(v[c].position) || !rectangle(v[c2].position)) return false;
    auto same = [](const SDL_Color& p, const SDL_Color& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    if (!same(v[a].color, v[b].color) || !same(v[a].color, v[c].color) || !same(v[a].color, v[c2].color)) return false;
    out.color = v[k0].color;
    out.src.x = static_cast<int>(v[a].tex_coord.x * static_cast<float>(texw));
    out.src.y = static_cast<int>(v[a].tex_coord.y * static_cast<float>(texh));
    out.src.w = static_cast<int>(v[b].tex_coord.x * static_cast<float>(texw) - static_cast<float>(out.src.x));
    out.src.h = static_cast<int>(v[b].tex_coord.y * static_cast<float>(texh) - static_cast<float>(out.src.y));
    // SDL keeps the target rectangle in floats, then truncates each number.
    const float dx = pa.x, dy = pa.y, dw = pb.x - dx, dh = pb.y - dy;
    out.dst = SDL_Rect{static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(dw), static_cast<int>(dh)};
    return true;
}

SoftwareQuadPainter::Kind SoftwareQuadPainter::kindOf(SdlTexture* texture, SDL_Texture* t, SDL_BlendMode blend,
                                                      const Quad& q) const {
    if (!texture || !texture->hasPixels() || blend != SDL_BLENDMODE_BLEND) return Kind::Sdl;
    const SDL_Color& c = q.color;
    if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return Kind::Sdl;
    const SDL_Rect& s = q.src;
    const SDL_Rect& d = q.dst;
    if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > texture->width() || s.y + s.h > texture->height())
        return Kind::Sdl;
    if (d.w <= 0 || d.h <= 0 || !insideClip(d)) return Kind::Sdl;
    if (s.w == d.w && s.h == d.h) {
        // At its own size SDL blends through a fast blitter already; only an
        // opaque picture gains, copied: blending opaque texels over the
        // target (opaque itself, as every frame starts) gives the texels.
        return texture->isOpaque(s.x, s.y, s.w, s.h) ? Kind::Copy : Kind::Sdl;
    }
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(t, &scale) != 0 || scale != SDL_ScaleModeNearest) return Kind::Sdl;
    return Kind::Stretch;
}

void SoftwareQuadPainter::paint(SdlTexture* texture, Kind kind, const Quad& q) {
    const SDL_Rect& s = q.src;
    const SDL_Rect& d = q.dst;
    auto* base = static_cast<uint8_t*>(m_surface->pixels);
    const int pitch = m_surface->pitch;
    if (kind == Kind::Copy) {
        for (int y = 0; y < d.h; ++y)
            std::memcpy(base + static_cast<size_t>(d.y + y) * pitch + static_cast<size_t>(d.x) * 4,
                        texture->pixels() + static_cast<size_t>(s.y + y) * texture->width() + s.x,
                        static_cast<size_t>(d.w) * 4);
        return;
    }
    const uint32_t* src = texture->stretched(s.x, s.y, s.w, s.h, d.w, d.h);
    if (!src) return;
    for (int y = 0; y < d.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(d.y + y) * pitch) + d.x;
        const uint32_t* in = src + static_cast<size_t>(y) * d.w;
        for (int x = 0; x < d.w; ++x) {
            const uint32_t p = in[x];
            const uint32_t a = p >> 24;
            if (a == 0xFF) row[x] = p;
            else if (a != 0) row[x] = blendPixel(p, row[x]);
        }
    }
}

bool SoftwareQuadPainter::coversSurface(SdlTexture* texture, SDL_Texture* t, SDL_BlendMode blend,
                                        const SDL_Vertex* vertices, const int* indices, int indexCount) const {
    if (!m_enabled || m_clipped || indexCount < 6 || !texture || !texture->hasPixels()) return false;
    int texw = 0, texh = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &texw, &texh);
    Quad q;
    if (!readQuad(vertices, indices, indices + 3, texw, texh, q)) return false;
    if (q.dst.x != 0 || q.dst.y != 0 || q.dst.w != m_surface->w || q.dst.h != m_surface->h) return false;
    const Kind kind = kindOf(texture, t, blend, q);
    // A stretched picture covers the surface when every texel it samples is
    // opaque; its whole source rectangle is a safe superset.
    return kind == Kind::Copy || (kind == Kind::Stretch && texture->isOpaque(q.src.x, q.src.y, q.src.w, q.src.h));
}

int SoftwareQuadPainter::draw(SdlTexture* texture, SDL_Texture* t, SDL_BlendMode blend, const SDL_Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) {
    if (!m_enabled || !texture || !texture->hasPixels() || blend != SDL_BLENDMODE_BLEND)
        return SDL_RenderGeometry(m_renderer, t, vertices, vertexCount, indices, indexCount);
    int texw = 0, texh = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &texw, &texh);
    // Walks the triangles as SDL pairs them. A run of triangles before a quad
    // painted here goes to SDL as one call: it starts where SDL's own pairing
    // would start afresh (after a quad), so SDL reads it as it would have.
    int runStart = 0;
    int prevAt = -1;
    int result = 0;
    for (int i = 0; i + 3 <= indexCount; i += 3) {
        if (prevAt < 0) {
            prevAt = i;
            continue;
        }
        Quad q;
        if (!readQuad(vertices, indices + prevAt, indices + i, texw, texh, q)) {
            prevAt = i; // SDL draws the earlier triangle alone
            continue;
        }
        const int quadStart = prevAt;
        prevAt = -1;
        const Kind kind = kindOf(texture, t, blend, q);
        if (kind == Kind::Sdl) continue;
        if (quadStart > runStart) {
            if (SDL_RenderGeometry(m_renderer, t, vertices, vertexCount, indices + runStart, quadStart - runStart) != 0)
                result = -1;
        }
        // Everything queued lands before this quad's pixels are written.
        SDL_RenderFlush(m_renderer);
        paint(texture, kind, q);
        ++m_painted;
        runStart = i + 3;
    }
    if (runStart < indexCount &&
        SDL_RenderGeometry(m_renderer, t, vertices, vertexCount, indices + runStart, indexCount - runStart) != 0)
        result = -1;
    return result;
}

} // namespace eng::sdl
