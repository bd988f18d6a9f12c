/*
 * Splits one block's motion over three nodes: the item follows the travel curve, its inner body
 * spins and hops, and the sprite in the body swaps pictures. Picture and scale have to be set
 * before start(), which reads the item's scaled height to lay out the path. From then on update()
 * counts time and begins each flip and hop, and the end of the curve calls onMoveOut().
 */
#include "app/IntradaItem.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"

namespace {
constexpr int kSpinTag = 1;
constexpr int kHopTag = 2;
} // namespace

IntradaItem::~IntradaItem() = default;

IntradaItem* IntradaItem::create() { return eng::createAutoreleased<IntradaItem>(); }

bool IntradaItem::init() {
    if (!BaseNode::init()) return false;
    m_body = eng::Node::create();
    m_sprite = eng::Sprite::create();
    if (!m_body || !m_sprite) return false;
    // With its corner on the body's origin the sprite fills the body exactly, so the body's middle
    // anchor is the picture's centre and the spin turns about it.
    m_sprite->setAnchorPoint(eng::Vec2::ZERO);
    m_body->addChild(m_sprite.get());
    addChild(m_body.get());
    scheduleUpdate();
    return true;
}

void IntradaItem::setFrameNameAbbr(const std::string& stem) {
    m_frameName1 = stem + ".png";
    m_frameName2 = stem + "s.png";
    m_currentFrame = m_frameName1;
    updateTurnFrame();
}

void IntradaItem::setOnMoveOut(eng::Node* target, ClickHandler handler) {
    m_moveOutTarget = target;
    m_moveOutHandler = handler;
}

void IntradaItem::updateTurnFrame() {
    m_currentFrame = m_currentFrame == m_frameName1 ? m_frameName2 : m_frameName1;
    m_sprite->setDisplayFrameByName(m_currentFrame);
    const eng::Size size = m_sprite->getContentSize();
    setContentSize(size);
    m_body->setContentSize(size);
    m_body->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // A hop under way drives the body's position, so the body is centred only when no hop is
    // running.
    if (!m_body->getActionByTag(kHopTag)) m_body->setPosition(size.width / 2, size.height / 2);
}

void IntradaItem::start() {
    const float m = getContentSize().height * getScaleY() / 2;
    setPosition(-40, 260 + m);
    eng::BezierConfig path{eng::Vec2(398, 330 + m), eng::Vec2(908, 326 + m), eng::Vec2(1320, 248 + m)};
    runAction(eng::Sequence::create(eng::BezierTo::create(kTravelTime, path),
                                    eng::CallFunc::create([this] { onMoveOut(); })));
    eng::Action* spin = eng::RepeatForever::create(eng::RotateBy::create(1, 360));
    spin->setTag(kSpinTag);
    m_body->runAction(spin);
}

void IntradaItem::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed < m_turnTime) return;
    m_elapsed = 0;
    updateTurnFrame();
    jumpStep1();
}

void IntradaItem::jumpStep1() {
    m_body->stopActionByTag(kHopTag);
    eng::Action* hop = eng::Sequence::create(eng::JumpBy::create(0.2f, eng::Vec2::ZERO, 20, 1),
                                             eng::CallFunc::create([this] { jumpStep2(); }));
    hop->setTag(kHopTag);
    m_body->runAction(hop);
}

// The second hop ends by flipping the picture back, so the look changed in update() lasts about
// 0.3 s (0.2 + 0.1).
void IntradaItem::jumpStep2() {
    eng::Action* hop = eng::Sequence::create(eng::JumpBy::create(0.1f, eng::Vec2::ZERO, 10, 1),
                                             eng::CallFunc::create([this] { updateTurnFrame(); }));
    hop->setTag(kHopTag);
    m_body->runAction(hop);
}

void IntradaItem::onMoveOut() {
    // The handler runs before the removal, while the parent still holds the item.
    if (m_moveOutTarget && m_moveOutHandler) (m_moveOutTarget->*m_moveOutHandler)(this);
    removeFromParent();
}
