/*
 * Holds the shared geometry constants and the heavier affine operations: boxing a mapped
 * rectangle, inverting and composing.
 */
#include "engine/core/Geometry.h"

#include <algorithm>

namespace eng {

// Constant-initialised, so static initialisers in other files can read them in any order.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, as a turn can make any of them the extreme: a quarter turn
    // counter-clockwise takes (0, 0, 10, 20) to (-20, 0, 20, 10).
    const Vec2 p1 = apply(Vec2(r.getMinX(), r.getMinY()));
    const Vec2 p2 = apply(Vec2(r.getMaxX(), r.getMinY()));
    const Vec2 p3 = apply(Vec2(r.getMinX(), r.getMaxY()));
    const Vec2 p4 = apply(Vec2(r.getMaxX(), r.getMaxY()));
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A zero scale collapses the plane; answer the identity rather than infinities.
        return IDENTITY;
    }
    const float inv = 1.0f / det;
    // For x' = 2x + 10 this gives a scale of 0.5 and an offset of -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translated(float x, float y) const {
    // The move comes first, in local units: a map scaling by 2, translated by 5, shifts its result
    // by 10.
    return AffineTransform::translation(x, y).concat(*this);
}

AffineTransform AffineTransform::scaled(float sx, float sy) const {
    return AffineTransform::scaling(sx, sy).concat(*this);
}

} // namespace eng
