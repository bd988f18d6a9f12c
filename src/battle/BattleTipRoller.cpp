/*
 * Draws a frame with a row of shrinking stars and sends the stars round its border. Changing the
 * content size lays everything out again and puts the stars back in their row. runTip starts from
 * that row, leads each star to the top-left corner and then loops it round the four corners;
 * stopTip ends the actions and hides the node.
 */
#include "battle/BattleTipRoller.h"

#include "engine/actions/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

#include <cmath>

namespace {
constexpr float kStarSpeed = 500; ///< points per second

eng::MoveTo* moveAtStarSpeed(const eng::Vec2& from, const eng::Vec2& to)
{
    // Deriving the time from the distance keeps the speed equal on long and short sides: 100
    // points take 0.2 seconds.
    return eng::MoveTo::create(from.distance(to) / kStarSpeed, to);
}
} // namespace

BattleTipRoller* BattleTipRoller::create()
{
    return eng::createAutoreleased<BattleTipRoller>();
}

bool BattleTipRoller::init()
{
    if (!BaseNode::init())
        return false;
    // Without the battle atlas (headless battles) the pictures stay empty.
    m_frame = eng::Sprite::create();
    m_frame->setDisplayFrameByName("blockTip/border.png");
    addChild(m_frame);
    for (eng::Sprite*& star : m_stars) {
        star = eng::Sprite::create();
        star->setDisplayFrameByName("blockTip/star.png");
        addChild(star);
    }
    // Set once the children exist, since this call also places them.
    setContentSize(m_frame->getContentSize());
    return true;
}

void BattleTipRoller::setContentSize(const eng::Size& size)
{
    BaseNode::setContentSize(size);
    updateLayout();
}

void BattleTipRoller::updateLayout()
{
    // A size set before init has made the frame has nothing to lay out yet.
    if (!m_frame)
        return;
    const eng::Size size = getContentSize();
    m_frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_frame->setPosition(size.width / 2, size.height / 2);
    resetRollers();
}

void BattleTipRoller::resetRollers()
{
    const float h = getContentSize().height;
    float x = 0;
    float scale = 1;
    for (eng::Sprite* star : m_stars) {
        if (!star)
            continue;
        // Stopped first, or a running move would override the new position.
        star->stopAllActions();
        star->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        star->setScale(scale);
        // Each star advances x by half its scaled width before and after it is placed, so
        // neighbours touch. With pictures 20 wide, the first centre is at 10 + 4 = 14 and the
        // second at 20 + 7.5 + 4 = 31.5.
        const float half = star->getContentSize().width * 0.5f * scale;
        x += half;
        star->setPosition(x + 4, h - 4);
        x += half;
        scale *= 0.75f;
    }
}

void BattleTipRoller::runTip()
{
    resetRollers();
    const eng::Size size = getContentSize();
    const eng::Vec2 topLeft(4, size.height - 4);
    const eng::Vec2 bottomLeft(4, 4);
    const eng::Vec2 bottomRight(size.width - 4, 4);
    const eng::Vec2 topRight(size.width - 4, size.height - 4);
    for (eng::Sprite* star : m_stars) {
        // Held by the call-back until the star reaches the corner.
        eng::RefPtr<eng::ActionInterval> loop = eng::Sequence::create(moveAtStarSpeed(topLeft, bottomLeft),
            moveAtStarSpeed(bottomLeft, bottomRight), moveAtStarSpeed(bottomRight, topRight),
            moveAtStarSpeed(topRight, topLeft));
        // The stars lie at different distances from the corner, so they arrive one after another
        // and keep that spacing on the loop. The loop starts in the call-back because its first
        // move is timed from the corner itself.
        star->runAction(eng::Sequence::create(moveAtStarSpeed(star->getPosition(), topLeft),
            eng::CallFunc::createWithNode(
                [loop](eng::Node* target) { target->runAction(eng::RepeatForever::create(loop.get())); })));
    }
    setVisible(true);
}

void BattleTipRoller::stopTip()
{
    for (eng::Sprite* star : m_stars)
        if (star)
            star->stopAllActions();
    setVisible(false);
}

void BattleTipRoller::pauseSchedulerAndActions()
{
    pause();
    // The moves run on the stars, so each star is paused as well as this node.
    for (eng::Sprite* star : m_stars)
        if (star)
            star->pause();
}

void BattleTipRoller::resumeSchedulerAndActions()
{
    resume();
    for (eng::Sprite* star : m_stars)
        if (star)
            star->resume();
}
