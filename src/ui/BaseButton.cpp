/*
 * Turns a press on an image into a handler call, with optional press effects, a badge and a sweep
 * of light. The create functions all end in attachImage(), which sets up the image and label that
 * the rest works on. A press sets m_doClick and starts the effects; the click is then delivered by
 * performClickFinished() at the release, or at the end of the bounce if that comes later. With
 * m_autoBan on, addBan() bans the current page during this and removeBan() lifts the ban.
 */
#include "ui/BaseButton.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/BaseLayer.h"
#include "ui/UiServices.h"

#include <cmath>

namespace {

// Also the upper limit for the delay in setSparkEffect(): the last wait there is kSparkCycle minus
// the delay and must not be negative.
constexpr float kSparkCycle = 2.2f;
constexpr float kSparkDelayFallback = 2.1f;
constexpr uint8_t kHighLightAlpha = 60;

// Runs one init step on a new button. A failed button is released and gives nullptr; a good one is
// autoreleased, so the caller must retain it or add it to a parent to keep it.
template <class Init>
BaseButton* build(Init init) {
    auto* button = new BaseButton();
    if (!init(*button)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

} // namespace

BaseButton::BaseButton() = default;

BaseButton::~BaseButton() = default;

BaseButton* BaseButton::create() {
    return build([](BaseButton& b) { return b.init(); });
}

BaseButton* BaseButton::create(const std::string& file) {
    return build([&](BaseButton& b) { return b.initWithFile(file); });
}

BaseButton* BaseButton::createWithSize(const eng::Size& size) {
    return build([&](BaseButton& b) { return b.initWithSize(size); });
}

BaseButton* BaseButton::createWithTexture(eng::Texture* texture) {
    return build([&](BaseButton& b) { return b.initWithTexture(texture); });
}

BaseButton* BaseButton::createWithSpriteFrame(eng::SpriteFrame* frame) {
    return build([&](BaseButton& b) { return b.initWithSpriteFrame(frame); });
}

BaseButton* BaseButton::createWithSpriteFrameName(const std::string& name) {
    return build([&](BaseButton& b) { return b.initWithSpriteFrameName(name); });
}

bool BaseButton::init() { return initWithSize(eng::Size()); }

// The image is a sprite without a picture that only lends its size to the button.
bool BaseButton::initWithSize(const eng::Size& size) {
    BaseSprite* image = BaseSprite::create();
    if (!image) return false;
    image->setContentSize(size);
    return attachImage(image, "");
}

bool BaseButton::initWithTexture(eng::Texture* texture) {
    return attachImage(BaseSprite::createWithTexture(texture), "");
}

bool BaseButton::initWithSpriteFrame(eng::SpriteFrame* frame) {
    return attachImage(BaseSprite::createWithSpriteFrame(frame), "");
}

bool BaseButton::initWithSpriteFrameName(const std::string& name) {
    return attachImage(BaseSprite::createWithSpriteFrameName(name), name);
}

bool BaseButton::initWithFile(const std::string& file) { return attachImage(BaseSprite::create(file), file); }

// frameName is empty for a texture or a bare frame, and addBtnImgDown() then has no name to build
// a pressed picture from. The label hangs on the image, not on the button, so it goes along when
// setSparkEffect() moves the image into the clip.
bool BaseButton::attachImage(BaseSprite* image, const std::string& frameName) {
    if (!BaseNode::init() || !image) return false;
    setCanTouch(true);
    m_bgSprite = image;
    m_bgFrameName = frameName;
    addChild(image);
    m_btnLabel = BaseSprite::create();
    image->addChild(m_btnLabel.get());
    updateBtnLayout();
    return true;
}

void BaseButton::onEnter() {
    BaseNode::onEnter();
    updateBtnLayout();
}

// isScaleRunning() is read before the flags are cleared. A bounce cut short could leave the button
// enlarged, so the scale goes back to m_scaleBase.
void BaseButton::cleanup() {
    const bool bouncing = isScaleRunning();
    BaseNode::cleanup();
    if (bouncing) setScale(m_scaleBase);
    m_scaleUpRunning = false;
    m_scaleDownRunning = false;
    m_releasePending = false;
    m_doClick = false;
}

// --- layout -----------------------------------------------------------------------------

void BaseButton::updateBtnLayout() {
    // The button takes the image's size, and a 200 by 80 image puts the centre at (100, 40). The
    // label can use the same point because its parent, the image, has that size too.
    if (!m_bgSprite) return;
    const eng::Size size = m_bgSprite->getContentSize();
    setContentSize(size);
    const eng::Vec2 centre(size.width / 2, size.height / 2);
    if (m_sparkClip) m_sparkClip->setPosition(centre);
    m_bgSprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_bgSprite->setPosition(centre);
    if (m_btnLabel) {
        m_btnLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_btnLabel->setPosition(centre + m_labelOffset);
        m_btnLabel->setScale(m_labelScale);
    }
}

// An empty name clears the stored one but leaves the label picture shown as it is.
void BaseButton::setLabelFrameName(const std::string& name) {
    m_labelFrameName = name;
    if (!name.empty() && m_btnLabel) m_btnLabel->setDisplayFrameByName(name);
    updateBtnLayout();
}

void BaseButton::setLabelOffset(const eng::Vec2& offset) {
    if (offset == m_labelOffset) return;
    m_labelOffset = offset;
    updateBtnLayout();
}

void BaseButton::setLabelScale(float scale) {
    if (scale == m_labelScale) return;
    m_labelScale = scale;
    updateBtnLayout();
}

void BaseButton::setDisplayFrame(eng::SpriteFrame* image, eng::SpriteFrame* label) {
    if (image && m_bgSprite) m_bgSprite->eng::Sprite::setDisplayFrame(image);
    if (label && m_btnLabel) m_btnLabel->eng::Sprite::setDisplayFrame(label);
    updateBtnLayout();
}

// The name is stored even when the frame cannot be shown; the result tells the caller which it
// was.
bool BaseButton::setDisplayFrameByName(const std::string& name) {
    m_bgFrameName = name;
    const bool shown = m_bgSprite && m_bgSprite->setDisplayFrameByName(name);
    updateBtnLayout();
    return shown;
}

// Null takes the old label away and leaves the button without one.
void BaseButton::setBtnLabel(BaseSprite* label) {
    if (m_btnLabel && m_btnLabel->getParent()) m_btnLabel->removeFromParent();
    m_btnLabel = label;
    if (label && m_bgSprite) m_bgSprite->addChild(label);
    updateBtnLayout();
}

// --- clicks -----------------------------------------------------------------------------

void BaseButton::setOnClicked(eng::Node* target, ClickHandler handler) {
    // Each overload clears the other's handler, so one click does not call both.
    m_clickTarget = target;
    m_clickHandler = handler;
    m_clickDataHandler = nullptr;
    m_clickData = nullptr;
}

void BaseButton::setOnClicked(eng::Node* target, ClickDataHandler handler, void* data) {
    m_clickTarget = target;
    m_clickHandler = nullptr;
    m_clickDataHandler = handler;
    m_clickData = data;
}

// A button of a page that is built but not on screen (under the page shown,
// or replaced in the frame it was made) takes no press.
bool BaseButton::pressable() const { return m_canTouch && isRunning() && isVisible() && parentVisible(); }

bool BaseButton::ccTouchBegan(const eng::Touch& touch) {
    if (!pressable() || !isTouchInside(touch.getLocation())) return false;
    m_doClick = true;
    // One click sound per press, whichever effects show it.
    if ((m_imgDownEffect || m_scaleEffect) && !m_sound.empty()) UiServices::playEffect(m_sound);
    // The pressed picture comes before the highlight, because addBtnHighLight() copies the frame
    // shown at that moment.
    if (m_imgDownEffect) addBtnImgDown();
    if (m_highLightEffect) addBtnHighLight();
    if (m_scaleEffect) addBtnScale();
    return true;
}

void BaseButton::ccTouchMoved(const eng::Touch&) {}

// The effects are undone before the click is judged, so the pictures return to normal even when
// the release is outside. With m_scaleEffect there are two cases. If the bounce is over,
// removeBtnScale() settles the click itself and m_doClick is already false below. If it still
// runs, performClickFinished() holds back and onScaleUpDone() leads to the click later.
void BaseButton::ccTouchEnded(const eng::Touch& touch) {
    m_touchEndPos = touch.getLocation();
    if (m_imgDownEffect) removeBtnImgDown();
    if (m_highLightEffect) removeBtnHighLight();
    if (m_scaleEffect) removeBtnScale();
    if (!pressable() || !m_doClick) return;
    if (m_checkTouchInside && !isTouchInside(m_touchEndPos)) {
        // Without a bounce nothing else would end this press.
        if (!m_scaleEffect) m_doClick = false;
        return;
    }
    addBan();
    performClickFinished();
}

// m_doClick is cleared before removeBtnScale(), so onScaleDownDone() lifts the ban without calling
// a handler.
void BaseButton::ccTouchCancelled(const eng::Touch&) {
    if (m_imgDownEffect) removeBtnImgDown();
    if (m_highLightEffect) removeBtnHighLight();
    m_doClick = false;
    if (m_scaleEffect) removeBtnScale();
}

// A bounce already running is left alone, since a new one would take the enlarged scale as
// m_scaleBase. From a scale of 1.0 the button grows to 1.2 and returns to 1.0; the easing shapes
// the whole sequence. The ban is set before the animation starts, so it covers the bounce.
void BaseButton::addBtnScale() {
    if (isScaleRunning()) return;
    m_scaleUpRunning = true;
    addBan();
    m_scaleBase = getScale();
    runAction(eng::EaseExponentialOut::create(eng::Sequence::create(
        eng::ScaleTo::create(m_scaleDuration * 0.75f, m_scaleBase + 0.2f),
        eng::ScaleTo::create(m_scaleDuration * 0.25f, m_scaleBase),
        eng::CallFunc::create([this] { onScaleUpDone(); }))));
}

// A release during the bounce is only noted, and onScaleUpDone() comes back here once the flag is
// clear. A later release goes straight on.
void BaseButton::removeBtnScale() {
    if (m_scaleUpRunning) {
        m_releasePending = true;
        return;
    }
    m_releasePending = false;
    onScaleDownDone();
}

void BaseButton::onScaleUpDone() {
    m_scaleUpRunning = false;
    if (m_releasePending) removeBtnScale();
}

// Makes the final decision for a button with a bounce, using the release point stored by
// ccTouchEnded(). Both early exits lift the ban that addBtnScale() set.
void BaseButton::onScaleDownDone() {
    m_scaleDownRunning = false;
    if (!pressable() || !m_doClick) {
        // The press ended without a click (cancelled, hidden): the page must not stay banned.
        m_doClick = false;
        removeBan();
        return;
    }
    if (m_checkTouchInside && !isTouchInside(m_touchEndPos)) {
        m_doClick = false;
        removeBan();
        return;
    }
    addBan();
    performClickFinished();
}

void BaseButton::performClickFinished() {
    // The bounce is not over yet; onScaleDownDone() will call again when it is.
    if (m_scaleEffect && isScaleRunning()) return;
    // Copies: a handler may change the handlers or remove this button.
    eng::RefPtr<BaseButton> keep(this);
    eng::Node* target = m_clickTarget;
    const ClickHandler plain = m_clickHandler;
    const ClickDataHandler withData = m_clickDataHandler;
    void* data = m_clickData;
    if (target && plain) (target->*plain)(this);
    if (target && withData) (target->*withData)(this, data);
    m_doClick = false;
    // The page current now and the page this press banned: a handler that
    // switched pages would otherwise leave the old page banned, dead when a
    // kept page (the main screen, the stage map) is shown again.
    removeBan();
}

// The page is remembered because another one may be current by the time removeBan() runs. Without
// a current page nothing is banned.
void BaseButton::addBan() {
    if (!m_autoBan) return;
    BaseLayer* page = UiServices::currentPage();
    if (!page) return;
    page->addClickBan();
    m_bannedPage = page;
}

void BaseButton::removeBan() {
    if (!m_autoBan) return;
    if (m_bannedPage) m_bannedPage->removeClickBan();
    m_bannedPage.reset();
    if (BaseLayer* page = UiServices::currentPage()) page->removeClickBan();
}

// --- pressed images and highlight -------------------------------------------------------

std::string BaseButton::pressedFrameName(const std::string& name) {
    // "play.png" gives "playDown.png". Anything after the ending is dropped, and a name with
    // neither ending gives an empty string, which means no pressed picture.
    for (const char* ending : {".png", ".jpg"}) {
        const size_t at = name.find(ending);
        if (at != std::string::npos) return name.substr(0, at) + "Down" + ending;
    }
    return {};
}

// Starts from the normal pictures. If either name is set but yields no pressed name, neither
// picture is switched.
void BaseButton::addBtnImgDown() {
    removeBtnImgDown();
    const std::string bgDown = pressedFrameName(m_bgFrameName);
    const std::string labelDown = pressedFrameName(m_labelFrameName);
    if ((!m_bgFrameName.empty() && bgDown.empty()) || (!m_labelFrameName.empty() && labelDown.empty())) return;
    if (!bgDown.empty() && m_bgSprite) m_bgSprite->setDisplayFrameByName(bgDown);
    if (!labelDown.empty() && m_btnLabel) m_btnLabel->setDisplayFrameByName(labelDown);
}

void BaseButton::removeBtnImgDown() {
    if (!m_bgFrameName.empty() && m_bgSprite) m_bgSprite->setDisplayFrameByName(m_bgFrameName);
    if (!m_labelFrameName.empty() && m_btnLabel) m_btnLabel->setDisplayFrameByName(m_labelFrameName);
}

// Draws the current frame into an off-screen texture, passes it to fillShape() with a faint white
// and lays the result over the image as a child. An old highlight goes first, so there is only one
// at a time.
void BaseButton::addBtnHighLight() {
    removeBtnHighLight();
    if (!m_bgSprite || !m_bgSprite->getTexture()) return;
    const eng::Size size = m_bgSprite->getContentSize();
    // Rounded up so that a fractional size is not cut off: 100.4 becomes 101.
    const int w = static_cast<int>(std::ceil(size.width));
    const int h = static_cast<int>(std::ceil(size.height));
    eng::RenderTexture* target = eng::RenderTexture::create(w, h);
    if (!target) return;
    eng::Sprite* shape = eng::Sprite::createWithSpriteFrame(m_bgSprite->displayFrame());
    if (!shape) return;
    shape->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    shape->setPosition(w / 2.0f, h / 2.0f);
    target->beginWithClear(0, 0, 0, 0);
    target->render(shape);
    target->end();
    target->fillShape(eng::Color4B(255, 255, 255, kHighLightAlpha));
    eng::Sprite* shine = eng::Sprite::createWithTexture(target->getTexture());
    // The render texture comes out upside down, so the sprite is flipped to match the image.
    shine->setFlipY(true);
    shine->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    shine->setPosition(size.width / 2, size.height / 2);
    m_bgSprite->addChild(shine);
    m_highLightSprite = shine;
}

void BaseButton::removeBtnHighLight() {
    if (!m_highLightSprite) return;
    if (m_highLightSprite->getParent()) m_highLightSprite->removeFromParent();
    m_highLightSprite.reset();
}

// --- badge ------------------------------------------------------------------------------

void BaseButton::setHasNew(bool on, const std::string& frameName, bool animate) {
    // The badge is made the first time it is switched on, and frameName counts only then. Later
    // calls reuse it, and the old pulse is stopped before a new one starts, so repeated calls do
    // not stack.
    m_hasNew = on;
    if (!on) {
        if (m_newBadge) {
            m_newBadge->setVisible(false);
            m_newBadge->stopAllActions();
        }
        return;
    }
    if (!m_newBadge) {
        m_newBadge = eng::Sprite::createWithSpriteFrameName(frameName);
        addChild(m_newBadge.get());
    }
    placeNewBadge();
    m_newBadge->setVisible(true);
    m_newBadge->setScale(1);
    m_newBadge->stopAllActions();
    if (animate) {
        m_newBadge->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.1f), eng::ScaleTo::create(1.5f, 0.9f))));
    }
}

void BaseButton::setHasNewOffset(const eng::Vec2& offset) {
    if (offset == m_hasNewOffset) return;
    m_hasNewOffset = offset;
    if (m_newBadge) placeNewBadge();
}

// Puts the badge at the top right, sticking out by a sixth of its width and an eighth of its
// height. Before the offset, a 60 by 40 badge on a 200 by 100 button is centred at (180, 85) and
// reaches x = 210 and y = 105. m_newBadge must be set; both callers see to it.
void BaseButton::placeNewBadge() {
    const eng::Size button = getContentSize();
    const eng::Size badge = m_newBadge->getContentSize();
    m_newBadge->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_newBadge->setPosition(eng::Vec2(button.width - badge.width / 2 + badge.width / 6,
                                      button.height - badge.height / 2 + badge.height / 8) +
                            m_hasNewOffset);
}

// --- light sweep ------------------------------------------------------------------------

void BaseButton::setSparkEffect(bool on, float delay) {
    if (!m_bgSprite) return;
    const eng::Size image = m_bgSprite->getContentSize();
    // Switching off undoes the move: the image leaves the clip and becomes a child of the button
    // again, with keep holding it while it has no parent.
    if (!on) {
        m_sparkEffect = false;
        if (!m_sparkClip) return;
        m_sparkClip->stopAllActions();
        eng::RefPtr<BaseSprite> keep = m_bgSprite;
        m_sparkClip->removeChild(m_bgSprite.get());
        if (m_sparkClip->getParent()) m_sparkClip->removeFromParent();
        m_sparkClip.reset();
        m_sparkSprite.reset();
        addChild(m_bgSprite.get());
        updateBtnLayout();
        return;
    }
    m_sparkEffect = true;
    // The clip is built once; a later call only restarts the timing.
    if (!m_sparkClip) {
        eng::Sprite* spark = eng::Sprite::createWithSpriteFrameName("button/spark.png");
        spark->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        spark->setPosition(-image.width, image.height / 2);
        // The stencil is a copy of the image: a node cannot be drawn both as stencil and as content.
        eng::Sprite* stencil = eng::Sprite::createWithSpriteFrame(m_bgSprite->displayFrame());
        stencil->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        stencil->setPosition(image.width / 2, image.height / 2);
        eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
        clip->setContentSize(image);
        clip->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        clip->setAlphaThreshold(0.05f);
        // keep holds the image on its way from the button into the clip, where the spark lies
        // above it.
        eng::RefPtr<BaseSprite> keep = m_bgSprite;
        removeChild(m_bgSprite.get(), false);
        clip->addChild(m_bgSprite.get(), 1);
        clip->addChild(spark, 2);
        addChild(clip);
        m_sparkClip = clip;
        m_sparkSprite = spark;
        updateBtnLayout();
        // Centred in the clip, which has the image's size.
        m_bgSprite->setPosition(image.width / 2, image.height / 2);
    }
    if (delay > kSparkCycle) {
        eng::Log::printf("BaseButton setSparkEffect error!!%g", kSparkDelayFallback);
        delay = kSparkDelayFallback;
    }
    m_sparkClip->stopAllActions();
    // The first and last waits add up to kSparkCycle, so one round lasts 3.2 seconds whatever the
    // delay. With a delay of 0.5 the sweeps start at 0.5 and 1.5 seconds, and the first, 0.8
    // seconds long, is over before the second begins.
    m_sparkClip->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create([this] { sweepSpark(0.8f); }),
        eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { sweepSpark(0.55f); }),
        eng::DelayTime::create(kSparkCycle - delay))));
}

// The spark ends just past the right edge: for an image 200 wide and a spark 60 wide its centre
// goes from x = -200 to 230, where its left edge is at 200. Resetting the position first lets each
// sweep start from the same place.
void BaseButton::sweepSpark(float duration) {
    if (!m_sparkSprite || !m_bgSprite) return;
    const eng::Size image = m_bgSprite->getContentSize();
    m_sparkSprite->stopAllActions();
    m_sparkSprite->setPosition(-image.width, image.height / 2);
    m_sparkSprite->runAction(eng::MoveTo::create(
        duration, eng::Vec2(m_sparkSprite->getContentSize().width / 2 + image.width, image.height / 2)));
}
