#include "battle/BattleBlock.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

#include <algorithm>
#include <memory>

namespace {
block_look::FrameExists g_frameExists;
const char* const kPropTimerKey = "propTimer";
const char* const kHatchFadeKey = "hatchFade";
const char* const kSelectedKey = "selectedEffect";
} // namespace

BattleBlock* BattleBlock::create()
{
    return eng::createAutoreleased<BattleBlock>();
}

bool BattleBlock::init()
{
    if (!Node::init())
        return false;
    // A large touch target; the pictures themselves are one cell.
    setContentSize(eng::Size(board_metrics::blockWidth() * 1.8f, board_metrics::blockHeight() * 1.8f));
    setSelected(false);
    return true;
}

void BattleBlock::setFrameExists(block_look::FrameExists exists)
{
    g_frameExists = std::move(exists);
}

void BattleBlock::setOpacity(uint8_t opacity)
{
    BlockCell::setOpacity(opacity);
    m_pictures.backgroundOpacity = opacity;
}

void BattleBlock::refreshLook(unsigned parts)
{
    if (parts & LookBackground)
        m_pictures.background = block_look::background(*this);
    if (parts & LookIcon) {
        // A kind without a frame keeps the icon as it was.
        const std::string& frame = block_look::icon(*this, g_frameExists);
        if (!frame.empty())
            m_pictures.icon = frame;
    }
    if (parts & LookIce)
        m_pictures.ice = block_look::ice(*this);
    if (parts & LookBadge) {
        const std::string& frame = block_look::badge(getAdditionProp());
        if (!frame.empty())
            m_pictures.badge = frame;
    }
}

void BattleBlock::addToBattleBlocksArea(BattleBlocksArea* area, int z)
{
    area->addChild(this, z);
}

bool BattleBlock::touchBegan(const eng::Touch& touch)
{
    if (isVisible() && hasElimCap() && isTouchInside(touch.getLocation())) {
        setDoClick(true);
        if (m_onClicked)
            m_onClicked(this, &touch);
    }
    return false;
}

void BattleBlock::setCanTouch(bool on)
{
    m_canTouch = on;
    auto& dispatcher = eng::Director::shared().getTouchDispatcher();
    if (on && isRunning())
        dispatcher.addTargetedDelegate(this, m_clickPriority, true);
    else if (!on)
        dispatcher.removeDelegate(this);
}

void BattleBlock::setClickPriority(int priority)
{
    if (priority == m_clickPriority)
        return;
    m_clickPriority = priority;
    if (m_canTouch && isRunning())
        eng::Director::shared().getTouchDispatcher().addTargetedDelegate(this, m_clickPriority, true);
}

void BattleBlock::onEnter()
{
    Node::onEnter();
    if (m_canTouch)
        eng::Director::shared().getTouchDispatcher().addTargetedDelegate(this, m_clickPriority, true);
}

void BattleBlock::onExit()
{
    eng::Director::shared().getTouchDispatcher().removeDelegate(this);
    Node::onExit();
}

bool BattleBlock::isTouchInside(const eng::Vec2& worldPoint) const
{
    const eng::Node* parent = getParent();
    if (!parent)
        return false;
    return getBoundingBox().containsPoint(parent->convertToNodeSpace(worldPoint));
}

void BattleBlock::startPropTimer()
{
    scheduleOnce(kPropTimerKey, [this](float) {
        if (m_onPropTimeOut)
            m_onPropTimeOut(this);
    }, getPropDurTime());
}

void BattleBlock::stopPropTimer()
{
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

void BattleBlock::hatchFadeIn(float duration, uint8_t opacity)
{
    const float from = static_cast<float>(m_pictures.backgroundOpacity);
    const float to = static_cast<float>(opacity);
    auto elapsed = std::make_shared<float>(0.0f);
    m_hatchFading = true;
    schedule(kHatchFadeKey, [this, from, to, duration, elapsed](float dt) {
        *elapsed += dt;
        const float t = duration > 0 ? std::min(1.0f, *elapsed / duration) : 1.0f;
        m_pictures.backgroundOpacity = static_cast<uint8_t>(from + (to - from) * t + 0.5f);
        if (t >= 1.0f)
            unschedule(kHatchFadeKey); // the fade stays held until the hatch completes
    }, 0);
}

void BattleBlock::hatchCompleted(uint8_t opacity)
{
    if (m_hatchFading) {
        unschedule(kHatchFadeKey);
        m_hatchFading = false;
    }
    setOpacity(opacity);
    setHatch(false);
    setElim(false);
}

void BattleBlock::runSelectedEffect(std::function<void()> done)
{
    // The wiggle: out by (15, -15) and back, 0.05 s each way.
    scheduleOnce(kSelectedKey, [done = std::move(done)](float) {
        if (done)
            done();
    }, 0.1f);
}

void BattleBlock::runElimEffect()
{
    resetBlock();
}

void BattleBlock::runAimBombEffect()
{
    m_pictures.effect = "propsEffect/bombAim.png";
    scheduleOnce("bombFire", [this](float) {
        m_pictures.effect = block_look::kBlank;
        runExplodeEffect();
    }, 0.2f);
}

void BattleBlock::runExplodeEffect()
{
    resetBlock();
}

void BattleBlock::runUnlockEffect()
{
}
