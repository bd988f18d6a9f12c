/*
 * Gives a plain node taps, placement and pop-ups. A touch passes through ccTouchBegan, which
 * claims it and sets m_doClick, and then ccTouchEnded, which calls the handler if the finger is
 * still inside. Registration follows the scene: onExit drops it and onEnter restores it. The
 * static helpers take any node, so widgets with another base can share the same hit test,
 * visibility, position and pop-up logic.
 */
#include "ui/BaseNode.h"

#include "engine/actions/Actions.h"
#include "engine/core/Touch.h"
#include "engine/render/Animation.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

// The widget is its own placer; BaseLayout merely stores the pointer, so passing it during
// construction is fine.
BaseNode::BaseNode() : BaseLayout(this) {}

BaseNode::~BaseNode() = default;

BaseNode* BaseNode::create() { return eng::createAutoreleased<BaseNode>(); }

bool BaseNode::init() { return eng::Node::init(); }

void BaseNode::onEnter() {
    eng::Node::onEnter();
    // m_canTouch survives onExit although the registration does not, so setting the same value
    // again is what registers the widget anew.
    if (m_canTouch) setCanTouch(true);
}

void BaseNode::onExit() {
    unregisterTouch();
    eng::Node::onExit();
}

void BaseNode::setVisible(bool visible) {
    eng::Node::setVisible(visible);
    // Runs on each call with true, even if the widget was already visible; popup itself checks
    // whether pop-ups are enabled and none is running.
    if (visible) popup();
}

bool BaseNode::ccTouchBegan(const eng::Touch& touch) {
    // A widget made with touch on registers at once; until its page is on
    // screen (a page may be built and replaced in one frame) it takes nothing.
    if (!m_canTouch || !isRunning() || !isVisible() || !parentVisible() || !isTouchInside(touch.getLocation())) return false;
    // Marks the tap as begun here; ccTouchEnded needs it to tell a click from a stray release.
    m_doClick = true;
    return true;
}

void BaseNode::ccTouchMoved(const eng::Touch&) {}

void BaseNode::ccTouchEnded(const eng::Touch& touch) {
    if (!m_canTouch || !isVisible() || !parentVisible() || !m_doClick) return;
    // Cleared before the position test, so a release outside uses up the tap and the handler runs
    // at most once per touch.
    m_doClick = false;
    if (!isTouchInside(touch.getLocation()) || !m_clickTarget) return;
    if (m_clickHandler) (m_clickTarget->*m_clickHandler)(this);
}

void BaseNode::fillTest(const eng::Color4F& color) {
    // The fill may have been detached elsewhere, so it is removed only while it is still a child.
    if (m_testFill && m_testFill->getParent() == this) removeChild(m_testFill.get());
    const eng::Size& size = getContentSize();
    eng::LayerColor* fill = eng::LayerColor::create(eng::Color4B(color), size.width, size.height);
    if (!fill) return;
    fill->setAnchorPoint(eng::Vec2::ZERO);
    fill->setPosition(eng::Vec2::ZERO);
    addChild(fill);
    m_testFill = fill;
}

void BaseNode::updateTestBorder() {
    if (m_testFill) m_testFill->setContentSize(getContentSize());
}

void BaseNode::clearSpriteFrame(eng::Sprite* sprite) {
    if (sprite) sprite->setDisplayFrameByName("blank.png");
}

eng::Animation* BaseNode::loadAnimation(const std::string& pattern, int count, float duration) {
    return eng::Animation::createWithFramePattern(pattern, count, duration);
}

void BaseNode::setOnClicked(eng::Node* target, ClickHandler handler) {
    m_clickTarget = target;
    m_clickHandler = handler;
}

bool BaseNode::isTouchInside(const eng::Vec2& worldPoint) const { return isNodeTouchInside(*this, worldPoint); }

bool BaseNode::parentVisible() const { return isParentChainVisible(*this); }

void BaseNode::popup() { runPopup(*this, *this, m_popping, m_savedScale); }

void BaseNode::onPopupFinished() { BaseLayout::onPopupFinished(); }

eng::Node* BaseNode::getRoot() {
    eng::Node* node = this;
    while (node->getParent()) node = node->getParent();
    return node;
}

eng::Vec2 BaseNode::getAbsWorldPos() const { return absWorldPos(*this); }

eng::Vec2 BaseNode::getAbsCenterWorldPos() const { return absCenterWorldPos(*this); }

// --- shared helpers -----------------------------------------------------------------------

bool BaseNode::isNodeTouchInside(const eng::Node& node, const eng::Vec2& worldPoint) {
    const eng::Node* parent = node.getParent();
    if (!parent) return false;
    // The bounding box is in the parent's coordinates, so the world point is converted into the
    // parent's space, not the node's own.
    return node.getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint));
}

bool BaseNode::isParentChainVisible(const eng::Node& node) {
    // Starts at the parent: the node's own flag is not looked at, which is why the touch methods
    // test isVisible separately.
    for (const eng::Node* p = node.getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

eng::Vec2 BaseNode::absWorldPos(const eng::Node& node) {
    const eng::Vec2 position = node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition())
                                                : node.getPosition();
    const eng::Size& size = node.getContentSize();
    const eng::Vec2& anchor = node.getAnchorPoint();
    // Steps back from the anchor point to the corner. A 100 x 50 node at scale 2 with a centred
    // anchor at world (300, 200) gives (300 - 100, 200 - 50) = (200, 150).
    return position - eng::Vec2(size.width * anchor.x * node.getScaleX(), size.height * anchor.y * node.getScaleY());
}

eng::Vec2 BaseNode::absCenterWorldPos(const eng::Node& node) {
    const eng::Size& size = node.getContentSize();
    const eng::Vec2& anchor = node.getAnchorPoint();
    // Distance from anchor to centre in the parent's space: anchor x 0, width 100 and scale 2 give
    // 0.5 * 100 * 2 = 100. It is added before the conversion, so the ancestors' transforms apply
    // to it too.
    const double dx = (0.5 - static_cast<double>(anchor.x)) * size.width * node.getScaleX();
    const double dy = (0.5 - static_cast<double>(anchor.y)) * size.height * node.getScaleY();
    const eng::Vec2 centre(static_cast<float>(node.getPositionX() + dx), static_cast<float>(node.getPositionY() + dy));
    return node.getParent() ? node.getParent()->convertToWorldSpace(centre) : centre;
}

void BaseNode::runPopup(eng::Node& widget, BaseLayout& layout, bool& popping, float& savedScale) {
    // The popping flag matters for the scale as well: a second start in mid-animation would save
    // the shrunken or enlarged scale as the one to return to.
    if (!layout.getPopupEnable() || popping) return;
    popping = true;
    savedScale = widget.getScale();
    widget.setScale(0.8f * savedScale);
    BaseLayout* finisher = &layout;
    // The ease wraps the whole 0.4 s sequence, not each step. With the usual curve 1 - 2^(-10t),
    // three quarters of the progress is reached at t = 0.2, so the rise to 1.1 takes about 0.08 s
    // and the settling fills the rest. The callback is virtual and clears the flag, allowing the
    // next pop-up.
    widget.runAction(eng::EaseExponentialOut::create(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 1.1f * savedScale), eng::ScaleTo::create(0.1f, savedScale),
        eng::CallFunc::create([finisher] { finisher->onPopupFinished(); }))));
}

// --- moves --------------------------------------------------------------------------------

eng::Action* BaseNode::moveExponentialOut(eng::Node* node, const eng::Vec2& to, float duration) {
    if (!node) return nullptr;
    return node->runAction(eng::EaseExponentialOut::create(eng::MoveTo::create(duration, to)));
}

eng::Action* BaseNode::moveExponentialOut(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to,
                                          float duration) {
    if (!node) return nullptr;
    // Placed at once rather than by the action, so the node is not drawn at its old spot first.
    node->setPosition(from);
    return moveExponentialOut(node, to, duration);
}

eng::Action* BaseNode::moveSineOut(eng::Node* node, const eng::Vec2& to, float duration) {
    if (!node) return nullptr;
    return node->runAction(eng::EaseSineOut::create(eng::MoveTo::create(duration, to)));
}

eng::Action* BaseNode::moveSineOut(eng::Node* node, const eng::Vec2& from, const eng::Vec2& to, float duration) {
    if (!node) return nullptr;
    node->setPosition(from);
    return moveSineOut(node, to, duration);
}
