/*
 * Lays flowers along a link path and plays their bloom. setCorners turns neighbouring blocks into
 * legs, fits each to whole flowers with adjustPos, slides the legs until they meet and has
 * drawOneLine place the sprites. runLinkEffect then starts a chain of delayed steps that change
 * the pictures of those sprites, so setCorners has to come first for anything to bloom.
 */
#include "battle/screen/BattleLinkLine.h"

#include "battle/BattleBlock.h"
#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
const char* const kFlowerFrame = "flower0.png";
const char* const kFlowerSheet = "ligthning.png";

bool isHorizontal(const eng::Vec2& a, const eng::Vec2& b)
{
    return std::fabs(a.y - b.y) <= 1;
}

struct Leg {
    eng::Vec2 start, end;
    void moveBy(const eng::Vec2& d)
    {
        start = start + d;
        end = end + d;
    }
};
} // namespace

BattleLinkLine* BattleLinkLine::create()
{
    return eng::createAutoreleased<BattleLinkLine>();
}

BattleLinkLine::~BattleLinkLine() = default;

bool BattleLinkLine::init()
{
    if (!eng::Node::init())
        return false;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::shared().spriteFrameByName(kFlowerFrame)) {
        m_flowerWidth = frame->getOriginalSize().width;
        m_flowerHeight = frame->getOriginalSize().height;
    }
    return true;
}

void BattleLinkLine::adjustPos(eng::Vec2& a, eng::Vec2& b, float width, float height)
{
    const bool across = isHorizontal(a, b);
    const float s = across ? width : height;
    if (s <= 0)
        return;
    // The leftover beyond whole flowers is split between the ends. With s = 30, ends at 0 and 100
    // leave 10, so r = 5 and the leg becomes 5 to 95. A leg shorter than one flower shrinks to its
    // middle.
    const float d = a.distance(b);
    const float r = (d - s * std::floor(d / s)) / 2;
    float& ca = across ? a.x : a.y;
    float& cb = across ? b.x : b.y;
    if (ca > cb) {
        ca -= r;
        cb += r;
    } else {
        ca += r;
        cb -= r;
    }
}

void BattleLinkLine::setCorners(const std::vector<BattleBlock*>& corners)
{
    m_corners = corners;
    m_flowers.clear();
    if (m_batch)
        m_batch->removeFromParent();
    eng::Texture* sheet = eng::TextureCache::shared().textureForKey(ResolutionUtils::getResolvePath(kFlowerSheet));
    m_batch = sheet ? eng::SpriteBatchNode::createWithTexture(sheet, 110) : eng::Node::create();
    m_batch->setAnchorPoint(eng::Vec2::ZERO);
    m_batch->setPosition(eng::Vec2::ZERO);
    addChild(m_batch);
    // With anchor and position at zero the line shares its parent's origin, so block centres work
    // as flower positions without conversion.
    setAnchorPoint(eng::Vec2::ZERO);
    setPosition(eng::Vec2::ZERO);
    if (corners.size() < 2 || m_flowerWidth <= 0 || m_flowerHeight <= 0)
        return;

    std::vector<Leg> legs;
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const eng::Rect a = corners[i]->getBoundingBox();
        const eng::Rect b = corners[i + 1]->getBoundingBox();
        Leg leg{eng::Vec2(a.getMidX(), a.getMidY()), eng::Vec2(b.getMidX(), b.getMidY())};
        adjustPos(leg.start, leg.end, m_flowerWidth, m_flowerHeight);
        legs.push_back(leg);
    }
    if (legs.size() >= 2) {
        Leg& s1 = legs[0];
        Leg& s2 = legs[1];
        // With 30 by 30 flowers and centres (0,0), (100,0), (100,100), the fitted legs are
        // (5,0)-(95,0) and (100,5)-(100,95). The corner is then (95,5): the first leg moves by 5
        // in y, the second by -5 in x, and both have a flower there.
        const eng::Vec2 corner = isHorizontal(s1.start, s1.end) ? eng::Vec2(s1.end.x, s2.start.y)
                                                                 : eng::Vec2(s2.start.x, s1.end.y);
        s1.moveBy(corner - s1.end);
        s2.moveBy(corner - s2.start);
        // The second leg has its final place now, so the third must follow that leg's end, not the
        // corner block.
        if (legs.size() >= 3)
            legs[2].moveBy(s2.end - legs[2].start);
    }
    for (const Leg& leg : legs)
        drawOneLine(leg.start, leg.end);
}

void BattleLinkLine::drawOneLine(const eng::Vec2& a, const eng::Vec2& b)
{
    const bool across = isHorizontal(a, b);
    const float s = across ? m_flowerWidth : m_flowerHeight;
    // The small addition keeps a quotient such as 2.99995 from rounding down and dropping the end
    // flower. A leg of 90 with s = 30 gives n = 3 and so four flowers.
    const int n = static_cast<int>(std::floor(a.distance(b) / s + 1e-4f));
    for (int i = 0; i <= n; ++i) {
        const float step = static_cast<float>(i) * s;
        eng::Sprite* flower = eng::Sprite::createWithSpriteFrameName(kFlowerFrame);
        flower->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        flower->setPosition(across ? eng::Vec2(std::min(a.x, b.x) + step, a.y) : eng::Vec2(a.x, std::min(a.y, b.y) + step));
        m_batch->addChild(flower);
        m_flowers.push_back(flower);
    }
}

void BattleLinkLine::runLinkEffect()
{
    runStep();
}

void BattleLinkLine::runStep()
{
    // A second start replaces the waiting step, so two chains do not advance the count together.
    if (m_stepAction)
        stopAction(m_stepAction.get());
    m_stepAction = runAction(eng::Sequence::create(eng::DelayTime::create(0.3f / kBloomSteps),
        eng::CallFunc::create([this] { itemsBloom(); })));
}

void BattleLinkLine::itemsBloom()
{
    ++m_bloomCount;
    if (m_bloomCount < kBloomSteps) {
        const std::string frame = "flower" + std::to_string(m_bloomCount) + ".png";
        for (eng::Sprite* flower : m_flowers)
            flower->setDisplayFrameByName(frame);
        runStep();
        return;
    }
    // Removal may free this object, so it comes last and the action reference is cleared before
    // it.
    m_stepAction = nullptr;
    removeFromParent();
}
