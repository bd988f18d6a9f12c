#include "battle/screen/BattleLinkLine.h"

#include "battle/BattleBlock.h"
#include "engine/render/Renderer.h"

BattleLinkLine* BattleLinkLine::create()
{
    return eng::createAutoreleased<BattleLinkLine>();
}

void BattleLinkLine::runLinkEffect()
{
    // Six bloom steps of 0.05 s, then the line is gone.
    scheduleOnce("bloom", [this](float) { removeFromParent(); }, 0.3f);
}

void BattleLinkLine::draw(eng::Renderer& renderer, const eng::AffineTransform& nodeToWorld)
{
    // The line is a child of the blocks area at its origin, so the blocks'
    // positions are its own coordinates. Each leg is a band, lengthened by
    // half its width so the legs meet at the corners.
    constexpr float kWidth = 10;
    const eng::Color4B color{255, 226, 90, 235};
    for (size_t k = 0; k + 1 < m_corners.size(); ++k) {
        const eng::Vec2 a = m_corners[k]->getPosition();
        const eng::Vec2 b = m_corners[k + 1]->getPosition();
        const eng::Vec2 d = b - a;
        const float length = d.length();
        if (length <= 0)
            continue;
        const eng::Vec2 along = d * (kWidth / 2 / length);
        const eng::Vec2 across(-along.y, along.x);
        const eng::Vec2 corners[4] = {a - along - across, b + along - across, a - along + across, b + along + across};
        eng::Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 p = nodeToWorld.apply(corners[i]);
            quad[i].x = p.x;
            quad[i].y = p.y;
            quad[i].color = color;
        }
        renderer.drawQuad(nullptr, quad, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}
