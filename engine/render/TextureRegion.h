#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

/// A picture inside a texture (rectangle in texture pixels, y down, possibly
/// stored turned 90 degrees clockwise), mapping points of the picture to
/// texture coordinates.
struct TextureRegion {
    Texture* texture = nullptr;
    Rect rect;  ///< picture size, origin of the stored block
    bool rotated = false;

    /// Texture coordinates of the picture point `px` across from the left and
    /// `py` up from the bottom, both in 0..1.
    void uv(float px, float py, float& u, float& v) const {
        const float tw = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
        const float th = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
        const float w = rect.size.width, h = rect.size.height;
        if (!rotated) {
            u = (rect.origin.x + px * w) / tw;
            v = (rect.origin.y + (1 - py) * h) / th;
        } else {
            // Turned clockwise: the picture's top edge is the block's right edge.
            u = (rect.origin.x + py * h) / tw;
            v = (rect.origin.y + px * w) / th;
        }
    }

    /// Queues the part (px0..px1, py0..py1) of the picture drawn over the node
    /// rectangle (x0..x1, y0..y1), mapped by `toWorld`.
    void drawPart(Renderer& renderer, const AffineTransform& toWorld, float x0, float y0, float x1, float y1, float px0,
                  float py0, float px1, float py1, const Color4B& color, const BlendFunc& blend) const {
        Vertex q[5];
        const float xs[5] = {x0, x1, x0, x1, (x0 + x1) / 2};
        const float ys[5] = {y0, y0, y1, y1, (y0 + y1) / 2};
        const float pxs[5] = {px0, px1, px0, px1, (px0 + px1) / 2};
        const float pys[5] = {py0, py0, py1, py1, (py0 + py1) / 2};
        for (int i = 0; i < 5; ++i) {
            const Vec2 p = toWorld.apply(Vec2(xs[i], ys[i]));
            q[i].x = p.x;
            q[i].y = p.y;
            uv(pxs[i], pys[i], q[i].u, q[i].v);
            q[i].color = color;
        }
        if (!rotated) {
            const Vertex corners[4] = {q[0], q[1], q[2], q[3]};
            renderer.drawQuad(texture, corners, blend);
            return;
        }
        // A turned picture as four triangles around its centre: SDL's software
        // renderer draws two-triangle rectangles as unturned copies.
        static const int kFan[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
        renderer.drawTriangles(texture, q, 5, kFan, 12, blend);
    }

    static TextureRegion ofFrame(const SpriteFrame* frame) {
        return frame ? TextureRegion{frame->getTexture(), frame->getRect(), frame->isRotated()} : TextureRegion{};
    }
    static TextureRegion ofTexture(Texture* texture) {
        return TextureRegion{texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect(), false};
    }
};

} // namespace eng
