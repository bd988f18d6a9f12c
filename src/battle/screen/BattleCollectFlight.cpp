/*
 * Animates a picked-up picture on its way to a collector and works out the value of a landing. A
 * launch runs two actions side by side, one on an outer holder and one on the picture inside it,
 * and both use the same random time so they end together. The landing callback is the only signal
 * back to the caller.
 */
#include "battle/screen/BattleCollectFlight.h"

#include "board/BattleRandom.h"
#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace {
const char* const kHolderFrame = "blockElim/blank.png";
const char* const kFlyerFrame = "blockElim/blockElimStar.png";
const char* const kFlightSheet = "battlePage.png";
} // namespace

eng::Node* BattleCollectFlight::flightLayer()
{
    const std::string path = ResolutionUtils::getResolvePath(kFlightSheet);
    if (eng::Texture* texture = eng::TextureCache::shared().textureForKey(path))
        return eng::SpriteBatchNode::createWithTexture(texture, 100);
    return eng::Node::create();
}

void BattleCollectFlight::launch(eng::Node* layer, const eng::Vec2& from, const eng::Vec2& to, int upright,
                                 float spin, std::function<void()> onLanded)
{
    eng::Sprite* holder = eng::Sprite::createWithSpriteFrameName(kHolderFrame);
    holder->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    holder->setPosition(from);
    if (upright == 0)
        holder->setRotation(180);
    layer->addChild(holder);

    eng::Sprite* flyer = eng::Sprite::createWithSpriteFrameName(kFlyerFrame);
    flyer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // A draw of 0.5 puts the picture at x = 90 in the holder, so the holder's turn swings it round
    // in an arc.
    const float r = 60 + 60 * static_cast<float>(battle_random::unit());
    flyer->setPosition(r, 0);
    holder->addChild(flyer);

    // Used for both halves of the flight: a draw of 0.5 gives 0.85 s of turning and 0.85 s of
    // flying, 1.7 s in all. The picture waits through the turn and closes in on the centre during
    // the flight.
    const float t = 0.5f + 0.7f * static_cast<float>(battle_random::unit());
    const eng::Size box = holder->getContentSize();
    flyer->runAction(eng::Sequence::create(
        eng::DelayTime::create(t), eng::MoveTo::create(t, eng::Vec2(box.width / 2, box.height / 2))));
    holder->runAction(eng::Sequence::create(eng::RotateBy::create(t, spin),
        eng::EaseIn::create(eng::MoveTo::create(t, to), 1.4f),
        eng::CallFunc::create([holder, landed = std::move(onLanded)] {
            // The holder takes the picture with it and is gone from the layer before the callback
            // runs. An empty callback is allowed.
            holder->removeFromParent();
            if (landed)
                landed();
        })));
}

int BattleCollectFlight::bulkFor(int multi, double u, const std::string& who)
{
    // With base 4.8, u = 0 gives floor(5.8) = 5 and u = 0.5 gives floor(6.05) = 6; the higher
    // value starts at about u = 0.4. The thresholds below run from high to low, so the first match
    // decides.
    auto roll = [u](double base) { return static_cast<int>(std::floor(u * 0.5 + base + 1)); };
    if (multi >= 100)
        return roll(4.8);
    if (multi >= 50)
        return roll(3.8);
    if (multi >= 20)
        return roll(2.8);
    if (multi >= 4)
        return roll(1.8);
    if (multi == 3)
        return roll(0.8);
    if (multi >= 0)
        return 1;
    eng::Log::printf("%s doubleHit error! collectMulits=%d", who.c_str(), multi);
    return 0;
}
