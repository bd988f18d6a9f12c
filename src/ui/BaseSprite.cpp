/*
 * Builds sprites from files, textures or frames and adds clicks, subtree opacity, a dark cover and
 * window fitting. Touch registration follows the scene: leaving it drops the registration but
 * keeps the flag, and entering registers again from that flag. A touch accepted in ccTouchBegan
 * sets m_doClick, and ccTouchEnded turns it into a click only if the release is still inside the
 * sprite. The path remembered by the file factory is what fitClipSprite later uses to find the
 * source image in the texture cache.
 */
#include "ui/BaseSprite.h"

#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "ui/BaseNode.h"

#include <algorithm>

namespace {

// Settles the reference from new for the factories: a failed init releases it and answers null, a
// good one autoreleases it, so a caller who wants to keep the sprite has to retain it or add it to
// a parent.
BaseSprite* finish(BaseSprite* sprite, bool ok) {
    if (!ok) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

BaseSprite::BaseSprite() : BaseLayout(this) {}

BaseSprite::~BaseSprite() = default;

BaseSprite* BaseSprite::create() {
    auto* sprite = new BaseSprite();
    return finish(sprite, sprite->init());
}

BaseSprite* BaseSprite::create(const std::string& file) {
    auto* sprite = new BaseSprite();
    const std::string resolved = ResolutionUtils::getResolvePath(file);
    const bool ok = sprite->initWithFile(resolved);
    // The resolved path is stored, not the one passed in, because fitClipSprite looks the texture
    // up by it.
    sprite->m_spriteImg = resolved;
    return finish(sprite, ok);
}

BaseSprite* BaseSprite::createWithTexture(eng::Texture* texture) {
    auto* sprite = new BaseSprite();
    // A null texture gives an empty rectangle here instead of being dereferenced.
    const eng::Rect rect = texture ? eng::Rect(eng::Vec2::ZERO, texture->getContentSize()) : eng::Rect::ZERO;
    return finish(sprite, sprite->initWithTexture(texture, rect, false));
}

BaseSprite* BaseSprite::createWithTexture(eng::Texture* texture, const eng::Rect& rect) {
    auto* sprite = new BaseSprite();
    return finish(sprite, sprite->initWithTexture(texture, rect, false));
}

BaseSprite* BaseSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    auto* sprite = new BaseSprite();
    return finish(sprite, sprite->initWithSpriteFrame(frame));
}

BaseSprite* BaseSprite::createWithSpriteFrameName(const std::string& name) {
    auto* sprite = new BaseSprite();
    return finish(sprite, sprite->initWithSpriteFrameName(name));
}

void BaseSprite::onEnter() {
    eng::Sprite::onEnter();
    // Going through setCanTouch registers at the current click priority and removes an earlier
    // registration first.
    if (m_canTouch) setCanTouch(true);
}

void BaseSprite::onExit() {
    unregisterTouch();
    eng::Sprite::onExit();
}

bool BaseSprite::isTouchInside(const eng::Vec2& worldPoint) const {
    return BaseNode::isNodeTouchInside(*this, worldPoint);
}

bool BaseSprite::parentVisible() const { return BaseNode::isParentChainVisible(*this); }

eng::Vec2 BaseSprite::getAbsCenterWorldPos() const { return BaseNode::absCenterWorldPos(*this); }

bool BaseSprite::ccTouchBegan(const eng::Touch& touch) {
    // Only while on screen: see BaseNode::ccTouchBegan.
    if (!m_canTouch || !isRunning() || !isVisible() || !parentVisible() || !isTouchInside(touch.getLocation())) return false;
    m_doClick = true;
    return true;
}

void BaseSprite::ccTouchMoved(const eng::Touch&) {}

void BaseSprite::ccTouchEnded(const eng::Touch& touch) {
    if (!m_canTouch || !isVisible() || !parentVisible() || !m_doClick) return;
    // Cleared before the handlers run, and also for a release outside, so one press gives at most
    // one click.
    m_doClick = false;
    if (!isTouchInside(touch.getLocation()) || !m_clickTarget) return;
    // Copies: the first handler may reset the handlers or remove this widget.
    eng::Node* target = m_clickTarget;
    const ClickDataHandler dataHandler = m_clickDataHandler;
    void* data = m_clickData;
    if (m_clickHandler) (target->*m_clickHandler)(this);
    if (dataHandler) (target->*dataHandler)(this, data);
}

void BaseSprite::setOnClicked(eng::Node* target, ClickHandler handler) {
    m_clickTarget = target;
    m_clickHandler = handler;
}

// Leaves the plain handler in place but replaces the target it is called on, so both handlers must
// be members of the same target's class.
void BaseSprite::setOnClicked(eng::Node* target, ClickDataHandler handler, void* data) {
    m_clickTarget = target;
    m_clickDataHandler = handler;
    m_clickData = data;
}

void BaseSprite::updateIcon(const std::string& path) {
    // The path goes to the cache as given, without the resolving that create(file) does.
    eng::Texture* texture = eng::TextureCache::shared().addImage(path);
    if (!texture) {
        eng::Log::printf("BaseSprite updateIcon error! path = %s", path.c_str());
        return;
    }
    setTexture(texture);
}

namespace {
// True while a kit sprite walks its subtree: kit sprites met on the way are
// reached by that walk and must not start one of their own.
bool g_opacityWalk = false;
} // namespace

void BaseSprite::setOpacity(uint8_t opacity) {
    eng::Sprite::setOpacity(opacity);
    // Without this return, a nested kit sprite would walk its subtree from here and the outer walk
    // would visit it again, doubling the work with each level of nesting.
    if (g_opacityWalk) return;
    g_opacityWalk = true;
    setOpacity(this, opacity);
    g_opacityWalk = false;
}

void BaseSprite::setOpacity(eng::Node* node, uint8_t opacity) {
    if (!node) return;
    // Walked by index, not over a copy: fades call this every frame for every
    // block, and setting an opacity never changes the tree.
    const std::vector<eng::Node*>& children = node->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        eng::Node* child = children[i];
        // The cover gets 30/255 of the given opacity in whole numbers: 128 gives 30 * 128 / 255 =
        // 15.
        if (child->getTag() == kCoverTag) {
            // A cover turned opaque by a fade-in would black the sprite out.
            child->setOpacity(static_cast<uint8_t>(kCoverOpacity * opacity / 255));
            continue;
        }
        child->setOpacity(opacity);
        setOpacity(child, opacity);
    }
}

void BaseSprite::setCover(bool on) {
    if (m_cover) {
        // The cover may already have been taken out of the sprite while m_cover still holds it, so
        // the parent is checked first.
        if (m_cover->getParent() == this) removeChild(m_cover.get());
        m_cover.reset();
    }
    if (!on) return;
    // The cover takes the size of this moment; after a change of picture size, setCover(true) has
    // to be called again to match.
    const eng::Size size = getContentSize();
    eng::LayerColor* cover = eng::LayerColor::create(eng::Color4B(0, 0, 0, kCoverOpacity), size.width, size.height);
    if (!cover) return;
    cover->setAnchorPoint(eng::Vec2::ZERO);
    cover->setPosition(eng::Vec2::ZERO);
    cover->setTag(kCoverTag);
    addChild(cover);
    m_cover = cover;
}

void BaseSprite::popup() { BaseNode::runPopup(*this, *this, m_popping, m_savedScale); }

void BaseSprite::onPopupFinished() { BaseLayout::onPopupFinished(); }

bool BaseSprite::setDisplayFrameFrom(eng::Sprite* other) {
    if (!other || !other->getTexture()) {
        eng::Log::printf("BaseSprite setDisplayFrameFrom error! no picture to take");
        return false;
    }
    setDisplayFrame(other->displayFrame());
    return true;
}

bool BaseSprite::setDisplayFrameFrom(const std::string& file) {
    // The temporary sprite only lends its frame. If the file cannot be loaded it is null, and the
    // other overload logs that and answers false with the picture unchanged.
    BaseSprite* source = BaseSprite::create(file);
    return setDisplayFrameFrom(source);
}

void BaseSprite::fitSprite() {
    const eng::Size win = eng::Director::shared().getWinSize();
    const eng::Size size = getContentSize();
    if (size == win) return;
    // An empty sprite would make the ratios below divide by zero.
    if (size.width <= 0 || size.height <= 0) {
        eng::Log::printf("BaseSprite fitSprite error! empty sprite, spriteImg = %s", m_spriteImg.c_str());
        return;
    }
    // The larger ratio leaves no gap: a 640x480 picture in a 1280x720 window has ratios 1.5 and 2,
    // so it is scaled by 2 to 1280x960 and overhangs in height.
    setScale(std::max(win.height / size.height, win.width / size.width));
}

// The answer may be this sprite or a new one, so callers must go on with the result. Unless the
// size already matches, this sprite's own anchor, position and scale are changed on the way.
BaseSprite* BaseSprite::fitClipSprite() {
    const eng::Size win = eng::Director::shared().getWinSize();
    if (getContentSize() == win) return this;
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    setPosition(win.width / 2, win.height / 2);
    fitSprite();
    eng::RenderTexture* target =
        eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) return this;
    // Drawn upside down, so that the texture itself reads upright.
    const bool flipped = isFlipY();
    setFlipY(!flipped);
    target->beginWithClear(0, 0, 0, 0);
    target->render(this);
    target->end();
    setFlipY(flipped);
    // Only after the drawing, which needs the source texture. The frames go first because their
    // removal takes the texture pointer, which must still be valid.
    if (!m_spriteImg.empty()) {
        if (eng::Texture* source = eng::TextureCache::shared().textureForKey(m_spriteImg)) {
            eng::SpriteFrameCache::shared().removeSpriteFramesFromTexture(source);
            eng::TextureCache::shared().removeTexture(source);
        }
        // Forgotten, so a second call does not drop the same image again after somebody else has
        // loaded it.
        m_spriteImg.clear();
    }
    eng::Texture* texture = target->getTexture();
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    // Cuts the window-sized middle out of a texture that may be larger: 2048x1024 for a 1280x720
    // window starts at (384, 152). A smaller texture starts at 0, not at a negative offset.
    const eng::Rect rect(std::max(0.0f, (wide - win.width) / 2), std::max(0.0f, (high - win.height) / 2), win.width,
                         win.height);
    return BaseSprite::createWithTexture(texture, rect);
}
