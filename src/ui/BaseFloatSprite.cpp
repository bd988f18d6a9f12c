/*
 * Creates sprites and moves them in an endless loop of three legs. The factories share one helper,
 * which owns the new sprite until its initialiser succeeds. The float settings are merely stored;
 * runFloat reads them when it builds the loop, so a later change shows only after another
 * runFloat.
 */
#include "ui/BaseFloatSprite.h"

#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"

namespace {

template <class Init>
BaseFloatSprite* build(Init init) {
    auto* sprite = new BaseFloatSprite();
    // A failed initialiser gives up the reference from new, and the caller gets null.
    if (!init(*sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

BaseFloatSprite::~BaseFloatSprite() = default;

BaseFloatSprite* BaseFloatSprite::create() {
    return build([](BaseFloatSprite& s) { return s.init(); });
}

BaseFloatSprite* BaseFloatSprite::create(const std::string& file) {
    return build([&](BaseFloatSprite& s) {
        const std::string resolved = ResolutionUtils::getResolvePath(file);
        s.setSpriteImg(resolved);
        return s.initWithFile(resolved);
    });
}

BaseFloatSprite* BaseFloatSprite::createWithTexture(eng::Texture* texture) {
    return build([&](BaseFloatSprite& s) {
        const eng::Rect rect = texture ? eng::Rect(eng::Vec2::ZERO, texture->getContentSize()) : eng::Rect::ZERO;
        return s.initWithTexture(texture, rect, false);
    });
}

BaseFloatSprite* BaseFloatSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    return build([&](BaseFloatSprite& s) { return s.initWithSpriteFrame(frame); });
}

BaseFloatSprite* BaseFloatSprite::createWithSpriteFrameName(const std::string& name) {
    return build([&](BaseFloatSprite& s) { return s.initWithSpriteFrameName(name); });
}

void BaseFloatSprite::setFloatConfig(const eng::Vec2& downOffset, const eng::Vec2& upOffset, const eng::Vec2& start,
                                     float downTime, float upTime, float backTime) {
    m_downOffsetPos = downOffset;
    m_upOffsetPos = upOffset;
    m_startPos = start;
    m_downTime = downTime;
    m_upTime = upTime;
    m_backTime = backTime;
}

void BaseFloatSprite::runFloat() {
    // Without this a second call would leave two loops pulling at the sprite; it also ends actions
    // started on it elsewhere.
    stopAllActions();
    // The targets are absolute: start (100, 200), down (0, -10) and up (0, 15) give (100, 190),
    // (100, 215) and (100, 200). The first leg leaves from wherever the sprite stands.
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveTo::create(m_downTime, m_startPos + m_downOffsetPos),
        eng::MoveTo::create(m_upTime, m_startPos + m_upOffsetPos), eng::MoveTo::create(m_backTime, m_startPos))));
}
