#include "battle/BattleBlock.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/BaseSprite.h"

namespace {

block_look::FrameExists g_frameExists = [](const std::string& name) {
    return eng::SpriteFrameCache::shared().spriteFrameByName(name) != nullptr;
};
const char* const kPropTimerKey = "propTimer";

eng::Sprite* makePicture(eng::Node* parent, const eng::Vec2& anchor, const eng::Vec2& position)
{
    eng::Sprite* sprite = BaseSprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setCascadeOpacityEnabled(true);
    if (parent)
        parent->addChild(sprite);
    return sprite;
}

} // namespace

BattleBlock* BattleBlock::create(bool pictures)
{
    return eng::createAutoreleased<BattleBlock>(pictures);
}

BattleBlock::~BattleBlock()
{
    setHatchAction(nullptr);
    // The background lives in the area's batch; it goes with the block.
    if (m_bg) {
        m_bg->removeFromParent();
        m_bg->release();
    }
}

bool BattleBlock::init()
{
    return init(true);
}

bool BattleBlock::init(bool pictures)
{
    if (!BaseNode::init())
        return false;
    const float w = board_metrics::blockWidth();
    const float h = board_metrics::blockHeight();
    // A large touch target; the pictures themselves are one cell.
    setContentSize(eng::Size(w * 1.8f, h * 1.8f));
    m_bg = makePicture(this, eng::Vec2(0.5f, 0.5f), eng::Vec2(w / 2, h / 2));
    m_bg->retain(); // the block and the batch both hold it; either may go first
    m_bg->setContentSize(eng::Size(w, h));
    if (pictures) {
        m_icon = makePicture(m_bg, eng::Vec2(0.5f, 0.5f), eng::Vec2(w / 2 - 2, h / 2 + 5));
        m_ice = makePicture(m_bg, eng::Vec2(0, 0), eng::Vec2(0, 0));
        m_effect = makePicture(m_bg, eng::Vec2(0.5f, 0.5f), eng::Vec2(w / 2, h / 2));
        m_badge = makePicture(m_bg, eng::Vec2(1, 0), eng::Vec2(w * 94 / 90, 3));
        m_spare = makePicture(m_bg, eng::Vec2(0.5f, 0.5f), eng::Vec2(w / 2, h / 2));
    }
    for (eng::Sprite* sprite : {m_bg, m_icon, m_ice, m_effect, m_badge, m_spare})
        clearSpriteFrame(sprite);
    setSelected(false);
    return true;
}

void BattleBlock::setFrameExists(block_look::FrameExists exists)
{
    g_frameExists = std::move(exists);
}

uint8_t BattleBlock::getShownOpacity() const
{
    return m_bg ? m_bg->getOpacity() : getOpacity();
}

void BattleBlock::setOpacity(uint8_t opacity)
{
    BlockCell::setOpacity(opacity);
    if (m_bg && effectsShown() && !picturesShow(opacity))
        m_bg->setOpacity(opacity);
}

bool BattleBlock::picturesShow(uint8_t opacity) const
{
    // The UI-kit sprite sets the value on every node below it, walking a copy
    // of each child list; on pictures that all hold it already (and no cover)
    // that walk changes nothing, and swaps and hatches ask it all the time.
    if (m_bg->getOpacity() != opacity || static_cast<const BaseSprite*>(m_bg)->getCover())
        return false;
    for (const eng::Node* child : m_bg->getChildren())
        if (child->getOpacity() != opacity || !child->getChildren().empty())
            return false;
    return true;
}

void BattleBlock::show(eng::Sprite* sprite, std::string_view frame)
{
    if (framesLoaded())
        showLoaded(sprite, frame);
}

bool BattleBlock::framesLoaded()
{
    // With no atlas at all (headless battles) there is nothing to look up.
    return eng::SpriteFrameCache::shared().size() > 0;
}

void BattleBlock::showLoaded(eng::Sprite* sprite, std::string_view frame)
{
    // A frame that is not loaded leaves the picture as it was.
    if (sprite)
        sprite->setDisplayFrameByName(std::string(frame));
}

void BattleBlock::clearSpriteFrame(eng::Sprite* sprite)
{
    show(sprite, block_look::kBlank);
}

void BattleBlock::refreshLook(unsigned parts)
{
    if (!effectsShown())
        return; // nobody sees the pictures
    // Called by every rule setter, so the cache is asked once per call.
    const bool loaded = framesLoaded();
    if (parts & LookBackground) {
        m_pictures.background = block_look::background(*this);
        if (loaded)
            showLoaded(m_bg, m_pictures.background);
    }
    if (parts & LookIcon) {
        m_pictures.icon = block_look::icon(*this, g_frameExists);
        if (loaded)
            showLoaded(m_icon, m_pictures.icon);
    }
    if (parts & LookIce) {
        m_pictures.ice = block_look::ice(*this);
        if (loaded)
            showLoaded(m_ice, m_pictures.ice);
    }
    if (parts & LookBadge) {
        const std::string& frame = block_look::badge(getAdditionProp());
        if (!frame.empty()) {
            m_pictures.badge = frame;
            // The empty badge is "multi1" by the table; only a carried prop shows.
            if (loaded)
                showLoaded(m_badge, hasAdditionProp() ? std::string_view(frame) : std::string_view(block_look::kBlank));
        }
    }
}

void BattleBlock::addToBattleBlocksArea(BattleBlocksArea* area, int z)
{
    area->addChild(this, z);
    if (!m_bg)
        return;
    // Drawn through the area's one batch from now on, centred on the cell
    // (the block node's anchor point).
    eng::Node* batch = area->getBlocksBatch();
    const eng::Vec2 world = convertToWorldSpaceAR(eng::Vec2(0, 0));
    m_bg->removeFromParentAndCleanup(false);
    batch->addChild(m_bg, z);
    m_bg->setPosition(batch->convertToNodeSpace(world));
}

bool BattleBlock::ccTouchBegan(const eng::Touch& touch)
{
    if (isVisible() && hasElimCap() && isTouchInside(touch.getLocation())) {
        setDoClick(true);
        if (m_onClicked)
            m_onClicked(this, &touch);
    }
    return false;
}

void BattleBlock::startPropTimer()
{
    m_propTimerSet = true;
    scheduleOnce(kPropTimerKey, [this](float) {
        m_propTimerSet = false; // a one-shot: done once it returns, unless restarted
        if (m_onPropTimeOut)
            m_onPropTimeOut(this);
    }, getPropDurTime());
}

void BattleBlock::stopPropTimer()
{
    // Every reset stops it; most cells never had one, and asking the
    // scheduler about them is a lookup per cell.
    if (!m_propTimerSet)
        return;
    m_propTimerSet = false;
    unschedule(kPropTimerKey);
}

void BattleBlock::restartPropTimer()
{
    stopPropTimer();
    startPropTimer();
}

void BattleBlock::resetBlock()
{
    if (m_battleMode && m_battleMode->getBattleTip())
        m_battleMode->getBattleTip()->stopTip(getIndex());
    BlockCell::resetBlock();
    stopPropTimer();
}

void BattleBlock::setHatchAction(eng::Action* action)
{
    if (action)
        action->retain();
    if (m_hatchAction)
        m_hatchAction->release();
    m_hatchAction = action;
    m_hatchFading = action != nullptr;
}

bool BattleBlock::effectsShown() const
{
    return !m_battleMode || m_battleMode->getEffectsShown();
}

void BattleBlock::hatchFadeIn(float duration, uint8_t opacity)
{
    if (!m_bg)
        return;
    if (effectsShown())
        setHatchAction(m_bg->runAction(eng::FadeTo::create(duration, opacity)));
    else
        m_hatchFading = true;
}

void BattleBlock::hatchCompleted(uint8_t opacity)
{
    if (m_hatchFading) {
        // Whatever else runs on the picture stops too, drawn fade or not.
        if (m_bg)
            m_bg->stopAllActions();
        setHatchAction(nullptr);
    }
    if (m_bg && effectsShown())
        m_bg->runAction(eng::EaseExponentialIn::create(
            eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.05f, 1.0f))));
    setOpacity(opacity);
    setHatch(false);
    setElim(false);
}

void BattleBlock::runSelectedEffect(std::function<void()> done)
{
    if (!done && !effectsShown())
        return;
    eng::CallFunc* end = done ? eng::CallFunc::create(std::move(done)) : nullptr;
    m_bg->runAction(eng::Sequence::create(eng::MoveBy::create(0.05f, eng::Vec2(15, -15)),
        eng::MoveBy::create(0.05f, eng::Vec2(-15, 15)), end));
}

void BattleBlock::runElimEffect()
{
    resetBlock();
    if (!eng::SpriteFrameCache::shared().spriteFrameByName(block_look::kBlank))
        return; // headless: no pictures, no particles
    eng::ParticleSystem* particles =
        eng::ParticleSystem::create(ResolutionUtils::getResolvePath("particleEffect/battleBlockElimEffect.plist"));
    if (!particles)
        return;
    particles->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    particles->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    particles->setAutoRemoveOnFinish(true);
    addChild(particles);
}

void BattleBlock::runAimBombEffect()
{
    m_bg->runAction(eng::Sequence::create(eng::CallFunc::create([this] { runBombAimAnimation(); }),
        eng::DelayTime::create(0.2f), eng::CallFunc::create([this] { runBombFireAnimation(); })));
}

void BattleBlock::runBombAimAnimation()
{
    m_pictures.effect = "propsEffect/bombAim.png";
    if (!effectsShown() || !m_effect)
        return;
    show(m_effect, m_pictures.effect);
    m_effect->setOpacity(0);
    m_effect->runAction(eng::FadeIn::create(0.05f));
    m_bg->runAction(eng::Sequence::create(eng::DelayTime::create(0.05f), eng::ScaleTo::create(0.05f, 0.85f),
        eng::ScaleTo::create(0.03f, 1.0f)));
}

void BattleBlock::runBombFireAnimation()
{
    m_pictures.effect = block_look::kBlank;
    clearSpriteFrame(m_effect);
    runExplodeEffect();
}

void BattleBlock::playFrames(const char* pattern, int frames, float duration, const eng::Vec2& offset)
{
    eng::Animation* animation = eng::Animation::createWithFramePattern(pattern, frames, duration);
    if (!animation)
        return;
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setPosition(eng::Vec2(getContentSize().width / 2, getContentSize().height / 2) + offset);
    addChild(sprite);
    sprite->runAction(eng::Sequence::create(eng::Animate::create(animation), eng::RemoveSelf::create()));
}

void BattleBlock::runExplodeEffect()
{
    resetBlock();
    if (eng::SpriteFrameCache::shared().spriteFrameByName("bomb/bomb0.png"))
        playFrames("bomb/bomb%d.png", 6, 0.48f, eng::Vec2(0, 0));
}

void BattleBlock::runUnlockEffect()
{
    if (eng::SpriteFrameCache::shared().spriteFrameByName("ice/ice0.png"))
        playFrames("ice/ice%d.png", 6, 0.3f, ResolutionUtils::isHighRes() ? eng::Vec2(-6, 12) : eng::Vec2(-6, 8));
}
