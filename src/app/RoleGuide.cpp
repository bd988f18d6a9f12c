/*
 * Lays a dark mask over the page, points at one spot and passes the player's tap on to the owner.
 * init builds every part but leaves only the mask showing; the owner then sets the text, rectangle
 * and handlers and calls guideMoveIn or guideMoveInDelay. Moving in cuts the hole where one is
 * wanted, shows the parts and starts the arrow, whose first bob sets m_loaded and so lets taps
 * count. An accepted tap ends in submit, which runs the handlers once and takes the guide off its
 * parent. The rectangle has to be set before moving in, because the hole and the arrow are both
 * worked out from it.
 */
#include "app/RoleGuide.h"

#include "device/ResolutionUtils.h"
#include "device/ResourceCache.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"

#include <cmath>

namespace {

constexpr float kMoveInTime = 0.1f;
constexpr float kBobDistance = 4;
constexpr float kBobTime = 0.2f;
const eng::Size kMsgBoxSize(600, 200);
const eng::Color3B kMsgColor(52, 34, 17);
constexpr float kMsgFontSize = 28;

// Rounds to the nearest whole pixel but gives at least 1, so a texture is never asked for with a
// zero side: 99.6 becomes 100 and 0.3 becomes 1.
int pixels(float units) { return std::max(1, static_cast<int>(std::lround(units))); }

} // namespace

RoleGuide* RoleGuide::create() { return eng::createAutoreleased<RoleGuide>(); }

RoleGuide::~RoleGuide() = default;

// Gives up at the first part that cannot be built. The other methods use the parts without testing
// them, so they may be called only after init has succeeded.
bool RoleGuide::init() {
    if (!BaseNode::init()) return false;
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);

    // The mask is a window-sized texture, not a plain colour, so that cutHole can later swap in a
    // copy with a clear rectangle. Its alpha is 140/255, about 0.55.
    eng::RenderTexture* dark = eng::RenderTexture::create(pixels(win.width), pixels(win.height));
    if (!dark) return false;
    dark->beginWithClear(0, 0, 0, kMaskAlpha / 255.0f);
    dark->end();
    m_guideMask = BaseSprite::createWithTexture(dark->getTexture());
    if (!m_guideMask) return false;
    m_guideMask->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_guideMask->setPosition(win.width / 2, win.height / 2);
    m_guideMask->setOnClicked(this, clickHandler(&RoleGuide::onMaskClicked));
    addChild(m_guideMask.get());

    // Kept from the loading screen on; a page opened straight from the command
    // line never passed it (loading an atlas twice loads it once).
    ResourceCache::loadPlist("uiImages");
    m_role = BaseSprite::createWithSpriteFrameName("guide/role1.png");
    if (!m_role) return false;
    m_role->setScale(ResolutionUtils::isIphone5() ? 1.0f : 0.8f);
    m_role->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_role.get());

    m_msgBox = eng::Scale9Sprite::create(ResolutionUtils::getResolvePath("guide/roleMsg.png"),
                                         eng::Rect(50, 50, 10, 10));
    if (!m_msgBox) return false;
    m_msgBox->setPreferredSize(kMsgBoxSize);
    m_msgBox->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(m_msgBox.get());

    // The text area is 560 by 156 and hangs from its top-left corner at (20, 182), which leaves
    // margins of 20 at the sides, 18 above and 26 below.
    m_msgLabel = BaseLabel::create("", BaseLabel::kRegularFont, kMsgFontSize,
                                   eng::Size(kMsgBoxSize.width - 40, kMsgBoxSize.height - 44),
                                   eng::TextHAlignment::Left, eng::TextVAlignment::Top);
    if (!m_msgLabel) return false;
    m_msgLabel->setAnchorPoint(eng::Vec2(0, 1));
    m_msgLabel->setPosition(20, kMsgBoxSize.height - 18);
    m_msgLabel->setFontFillColor(kMsgColor);
    m_msgBox->addChild(m_msgLabel.get());

    m_indicator = BaseSprite::createWithSpriteFrameName("guide/indicator.png");
    if (!m_indicator) return false;
    addChild(m_indicator.get());

    // Has no picture: it serves as the touch target and as the measure for the hole.
    m_indicatorArea = BaseSprite::create();
    if (!m_indicatorArea) return false;
    m_indicatorArea->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    m_indicatorArea->setOnClicked(this, clickHandler(&RoleGuide::onIndicatorClicked));
    addChild(m_indicatorArea.get());

    // The mask is not among the parts hidden here, so the page is already dark and blocked while
    // the guide waits to move in.
    setRoleVisible(false);
    m_guideMask->setCanTouch(true);
    m_indicatorArea->setCanTouch(true);
    setClickPriority(kDefaultPriority);
    return true;
}

void RoleGuide::setGuideMsg(const std::string& text) { m_msgLabel->setString(text); }

// Keeps the rectangle twice: startIndicator reads m_destRect, while cutHole and the touch test use
// the area node. Changing just one would part the arrow from the hole.
void RoleGuide::setDestRect(const eng::Rect& rect) {
    m_destRect = rect;
    m_indicatorArea->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    m_indicatorArea->setPosition(rect.origin);
    m_indicatorArea->setContentSize(rect.size);
}

// A corner at (100, 200) with size 50 by 100 gives origin (90, 180) and size 70 by 140.
eng::Rect RoleGuide::indicatorRectFor(const eng::Vec2& corner, const eng::Size& size) {
    const double w = size.width, h = size.height;
    return eng::Rect(static_cast<float>(corner.x - 0.2 * w), static_cast<float>(corner.y - 0.2 * h),
                     static_cast<float>(1.4 * w), static_cast<float>(1.4 * h));
}

void RoleGuide::setOnSubmit(eng::Node* target, ClickHandler handler) {
    m_submitTarget = target;
    m_submitHandler = handler;
}

// Fills its own handler slot and leaves the plain handler in place, so an owner can register both.
// The target is shared: the later call's target receives both.
void RoleGuide::setOnSubmit(eng::Node* target, ClickDataHandler handler, void* data) {
    m_submitTarget = target;
    m_submitDataHandler = handler;
    m_submitData = data;
}

void RoleGuide::setRoleVisible(bool visible) {
    m_role->setVisible(visible);
    m_msgBox->setVisible(visible);
    m_msgLabel->setVisible(visible);
    m_indicator->setVisible(visible);
    m_indicatorArea->setVisible(visible);
}

void RoleGuide::setClickPriority(int priority) {
    BaseNode::setClickPriority(priority);
    m_guideMask->setClickPriority(priority);
    m_indicatorArea->setClickPriority(priority - 1);
}

// The wait time is read when this is called, so it has to be set before.
void RoleGuide::guideMoveInDelay() {
    runAction(eng::Sequence::create(eng::DelayTime::create(m_waitTime),
                                    eng::CallFunc::create([this] { guideMoveIn(); })));
}

void RoleGuide::guideMoveIn() {
    // A guide dismissed by a tap anywhere keeps its mask whole.
    if (!m_touchFullScreen) cutHole();
    if (m_onlyIndicator) {
        m_indicator->setVisible(true);
        m_indicatorArea->setVisible(true);
    } else {
        setRoleVisible(true);
        const float w = m_role->getContentSize().width * m_role->getScale();
        // The character slides in from half its width outside the left edge while the box rises
        // from -70 to 60. With w = 300 the character goes from x = -150 to 0 and the box stays at
        // x = 230.
        m_role->setPosition(-w / 2, 0);
        m_role->runAction(eng::MoveTo::create(kMoveInTime, eng::Vec2(0, 0)));
        m_msgBox->setPosition(w - 70, -70);
        m_msgBox->runAction(eng::MoveTo::create(kMoveInTime, eng::Vec2(w - 70, 60)));
        // Replaces the owner's rectangle so that the arrow marks the box itself. With w = 300 the
        // box covers x 230 to 830 and the small rectangle starts at (810, 80), by its lower right
        // corner.
        if (m_touchFullScreen) m_destRect = eng::Rect(w - 70 + kMsgBoxSize.width - 20, 80, 10, 10);
    }
    // Comes last because it reads m_destRect, which may just have been replaced.
    startIndicator();
}

// Draws the present mask and then a clear patch into a new texture, which becomes the mask's
// picture. If that texture cannot be made the mask stays whole; an area under 1 unit wide or high
// gets no hole.
void RoleGuide::cutHole() {
    const eng::Size win = getContentSize();
    const eng::Size area = m_indicatorArea->getContentSize();
    eng::RenderTexture* result = eng::RenderTexture::create(pixels(win.width), pixels(win.height));
    if (!result) return;
    eng::Sprite* hole = nullptr;
    if (area.width >= 1 && area.height >= 1) {
        eng::RenderTexture* clear = eng::RenderTexture::create(pixels(area.width), pixels(area.height));
        if (clear) {
            clear->beginWithClear(0, 0, 0, 0);
            clear->end();
            hole = eng::Sprite::createWithTexture(clear->getTexture());
            hole->setAnchorPoint(m_indicatorArea->getAnchorPoint());
            hole->setPosition(m_indicatorArea->getPosition());
            // The clear texels replace the dark ones instead of blending over them.
            hole->setBlendFunc(eng::BlendFunc{eng::BlendFunc::ONE, eng::BlendFunc::ZERO});
        }
    }
    // The mask is drawn where the guide places it; the guide sits at the window's origin.
    result->beginWithClear(0, 0, 0, 0);
    // The mask has to be drawn first, or its dark texels would cover the hole again.
    result->render(m_guideMask.get());
    if (hole) result->render(hole);
    result->end();
    m_guideMask->setTexture(result->getTexture());
    m_guideMask->setTextureRect(eng::Rect(0, 0, win.width, win.height));
    // The rendered picture is stored upside down. Without the flip, a hole near the bottom would
    // show near the top.
    m_guideMask->setFlipY(true);
}

// From below, the arrow's top edge sits at the rectangle's centre; otherwise the arrow is flipped
// and its lower edge sits on the rectangle's top. For a rectangle at (100, 200) of 50 by 80 these
// points are (125, 240) and (125, 280).
void RoleGuide::startIndicator() {
    eng::Vec2 at(m_destRect.getMidX(), m_destRect.getMidY());
    if (m_indFromBottom) {
        m_indicator->setAnchorPoint(eng::Vec2(0.5f, 1));
        m_indicator->setFlipY(false);
    } else {
        at.y = m_destRect.getMaxY();
        m_indicator->setAnchorPoint(eng::Vec2(0.5f, 0));
        m_indicator->setFlipY(true);
    }
    m_indicator->setPosition(at);
    m_indicator->stopAllActions();
    // One round is a move up, a move down and a rest of 0.2 s each, so taps begin to count about
    // 0.6 s after the start. Later rounds set the flag again without effect.
    m_indicator->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(kBobTime, at + eng::Vec2(0, kBobDistance)),
        eng::MoveTo::create(kBobTime, at - eng::Vec2(0, kBobDistance)), eng::DelayTime::create(kBobTime),
        eng::CallFunc::create([this] { m_loaded = true; }))));
}

void RoleGuide::onMaskClicked(eng::Node*) {
    // In an indicator guide a tap beside the target ends here and changes nothing.
    if (!m_loaded || !m_touchFullScreen) return;
    submit();
}

void RoleGuide::onIndicatorClicked(eng::Node*) {
    if (!m_loaded) return;
    submit();
}

void RoleGuide::submit() {
    if (m_submitted) return;
    m_submitted = true;
    // The handlers may open the next guide or press a button that leaves the page.
    eng::RefPtr<RoleGuide> self(this);
    // With both kinds registered the plain handler runs first. Without a target the guide just
    // goes away.
    if (m_submitTarget) {
        if (m_submitHandler) (m_submitTarget->*m_submitHandler)(this);
        if (m_submitDataHandler) (m_submitTarget->*m_submitDataHandler)(this, m_submitData);
    }
    removeFromParent();
}
