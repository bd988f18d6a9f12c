/*
 * Builds one tappable bar and switches its look while it is touched. initWithWidth() creates the
 * two pills, the plus sign and the label, then calls the virtual initBarHead(), where a derived
 * bar can set its own head. addBtnImgDown() and removeBtnImgDown() swap the pills so that one
 * shows at a time. m_frozen links setFrozen() and enterStage(): it is remembered while the bar is
 * off the stage and applied on entry.
 */
#include "meta/MainBarBase.h"

#include "engine/actions/Actions.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

#include <cstdlib>

namespace {

// The pill's rounded ends keep their shape; only its middle stretches.
const eng::Rect kPillCaps(28, 0, 64, 54);
// Both pills share the lowest layer, head and plus sign lie above them, and the count is on top,
// so a wide head cannot hide it.
constexpr int kBgZ = 0;
constexpr int kHeadZ = 2;
constexpr int kLabelZ = 3;

eng::Scale9Sprite* pill(const char* frame, float width) {
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame, kPillCaps);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(eng::Vec2::ZERO);
    sprite->setPosition(0, 0);
    sprite->setPreferredSize(eng::Size(width, MainBarBase::kBarHeight));
    return sprite;
}

} // namespace

MainBarBase::~MainBarBase() = default;

bool MainBarBase::initWithWidth(float width, const std::string& fntFile) {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Size(width, kBarHeight));
    m_bg = pill("mainBarBgNormal.png", width);
    m_bgDown = pill("mainBarBgActive.png", width);
    // A bar without either pill is refused, so the methods that swap them need no null checks
    // after a successful init.
    if (!m_bg || !m_bgDown) return false;
    addChild(m_bg.get(), kBgZ);
    m_bgDown->setVisible(false);
    addChild(m_bgDown.get(), kBgZ);

    m_plus = eng::Sprite::createWithSpriteFrameName("mainBarBtn.png");
    if (!m_plus) return false;
    m_plus->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_plus->setPosition(width - 3, kBarHeight / 2);
    addChild(m_plus.get(), kHeadZ);

    m_label = eng::LabelBMFont::create("0", fntFile);
    if (!m_label) return false;
    m_label->setAnchorPoint(eng::Vec2(0, 0.5f));
    addChild(m_label.get(), kLabelZ);

    // Must stay last: an override may call placeLabel(), which uses m_label without a check.
    initBarHead();
    return true;
}

void MainBarBase::initBarHead() {
    BaseSprite* head = BaseSprite::createWithSpriteFrameName("blank.png");
    placeHead(head, 4);
    // The label starts 4 points after the head: a head 40 points wide gives 4 + 40 + 4 = 48. A
    // missing head counts as width 0.
    placeLabel(4 + (head ? head->getContentSize().width : 0) + 4);
}

void MainBarBase::placeHead(BaseSprite* head, float left) {
    if (!head) return;
    // An earlier head is taken off first, so a derived bar can call this again to change its
    // picture without stacking two.
    if (m_head && m_head->getParent() == this) removeChild(m_head.get());
    m_head = head;
    head->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    const eng::Size size = head->getContentSize();
    // The anchor is the middle, so half the width is added to bring the left edge to `left`: 4 and
    // a width of 40 give x = 24.
    head->setPosition(left + size.width / 2, kBarHeight / 2);
    addChild(head, kHeadZ);
}

void MainBarBase::placeLabel(float left) { m_label->setPosition(left, kBarHeight / 2 - 6); }

void MainBarBase::runIdleBounce(eng::Node* target, float minPause, float maxPause, const eng::Vec2& squash,
                                const eng::Vec2& stretch) {
    if (!target) return;
    // A random point between the limits: 2 and 5 seconds with a draw of 0.5 give 2 + 0.5 * 3 =
    // 3.5.
    const float pause = minPause + static_cast<float>(lrand48() * (1.0 / 2147483648.0)) * (maxPause - minPause);
    target->runAction(eng::Sequence::create(
        eng::DelayTime::create(pause), eng::ScaleTo::create(0.1f, squash.x, squash.y),
        eng::ScaleTo::create(0.075f, stretch.x, stretch.y), eng::ScaleTo::create(0.06f, 1, 1),
        eng::CallFunc::create([target, minPause, maxPause, squash, stretch] {
            // Each round starts a new sequence instead of repeating the old one, so the pause is
            // drawn afresh and several heads do not bounce in step.
            runIdleBounce(target, minPause, maxPause, squash, stretch);
        })));
}

bool MainBarBase::ccTouchBegan(const eng::Touch& touch) {
    // The base class decides first, so a touch it refuses does not light the bar.
    if (!BaseNode::ccTouchBegan(touch)) return false;
    addBtnImgDown();
    return true;
}

void MainBarBase::ccTouchEnded(const eng::Touch& touch) {
    // Done before the early return, so the bar goes dark on each release, also on one that is no
    // click.
    removeBtnImgDown();
    if (!m_doClick) return;
    if (isTouchInside(touch.getLocation())) UiServices::playEffect("btnClick");
    // The handler may switch pages; this bar may be gone after it.
    BaseNode::ccTouchEnded(touch);
}

void MainBarBase::ccTouchCancelled(const eng::Touch& touch) {
    removeBtnImgDown();
    BaseNode::ccTouchCancelled(touch);
}

bool MainBarBase::isTouchInside(const eng::Vec2& worldPoint) const {
    // Measured in the bar's own coordinates, so its place on the screen does not matter. A bar 200
    // points wide takes x from -4 to 212 and y from -32 to 54; nothing is added above it.
    const eng::Vec2 local = convertToNodeSpace(worldPoint);
    const eng::Size& size = getContentSize();
    return local.x >= -4 && local.x <= size.width + 12 && local.y >= -32 && local.y <= size.height;
}

void MainBarBase::addBtnImgDown() {
    m_bgDown->setVisible(true);
    m_bg->setVisible(false);
}

void MainBarBase::removeBtnImgDown() {
    m_bgDown->setVisible(false);
    m_bg->setVisible(true);
}

// The lit pill's visibility is the pressed state itself; no separate flag has to be kept in step.
bool MainBarBase::isPressed() const { return m_bgDown->isVisible(); }

void MainBarBase::enterStage() { setCanTouch(!m_frozen); }

void MainBarBase::setFrozen(bool frozen) {
    // Stored in both cases, so that enterStage() can apply it later. Freezing also stops touches
    // at once, on or off the stage.
    m_frozen = frozen;
    // A bar off the stage registers on entry.
    if (frozen || isRunning()) setCanTouch(!frozen);
}
