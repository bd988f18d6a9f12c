/*
 * Adds star bursts to a window-sized node. The random form draws three numbers, lets burstPoint
 * turn them into a spot near a side edge and passes it to the form taking a point, which adds the
 * particle systems there. The repeating form calls the random one from an action on the node.
 */
#include "ui/BaseFireWorks.h"

#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cstdlib>

BaseFireWorks::~BaseFireWorks() = default;

BaseFireWorks* BaseFireWorks::create() { return eng::createAutoreleased<BaseFireWorks>(); }

bool BaseFireWorks::init() {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Director::shared().getWinSize());
    return true;
}

void BaseFireWorks::runFireworks(const eng::Vec2& point) {
    m_fire = true;
    for (const char* name : {"particleEffect/starEffect3.plist", "particleEffect/starEffect2.plist",
                             "particleEffect/starEffect1.plist"}) {
        eng::ParticleSystem* stars = eng::ParticleSystem::create(ResolutionUtils::getResolvePath(name));
        // A system that cannot be created is skipped; the others of the burst still show.
        if (!stars) continue;
        stars->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        stars->setPosition(point);
        stars->setAutoRemoveOnFinish(true);
        addChild(stars);
    }
}

eng::Vec2 BaseFireWorks::burstPoint(float width, long r1, long r2, long r3) {
    // A window 600 wide or narrower has no margins; the bursts then hug the edges
    // instead of dividing by zero.
    const long margin = std::max(1L, static_cast<long>((width - 600) * 0.5f));
    // In a window 960 wide the margin is 180, so r1 = 200 gives 20 + 50 = 70: an odd r3 bursts at
    // x = 70, an even one at 890.
    const float inset = static_cast<float>(r1 % margin + 50);
    const float x = (r3 % 2 != 0) ? inset : width - inset;
    const float y = static_cast<float>(r2 % 110 + 440);
    return {x, y};
}

void BaseFireWorks::runFireworks() {
    const long r1 = lrand48();
    const long r2 = lrand48();
    const long r3 = lrand48();
    runFireworks(burstPoint(eng::Director::shared().getWinSize().width, r1, r2, r3));
}

void BaseFireWorks::runFireworksRepeat() {
    // The sequence below begins with its delay, so the first burst is fired here.
    runFireworks();
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { runFireworks(); }))));
}
