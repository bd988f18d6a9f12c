/*
 * Plays a two-step start signal and then reports to one listener. The wait runs as an action on
 * the picture and the closing pulse as an action on the node itself, so both have to be held for a
 * pause to work in either step. The listener should be set before the start.
 */
#include "battle/screen/BattleCountDown.h"

#include "battle/BattleSound.h"
#include "engine/actions/Actions.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kReadyFrame = "countDown/countDownReady.png";
} // namespace

BattleCountDown* BattleCountDown::create()
{
    return eng::createAutoreleased<BattleCountDown>();
}

BattleCountDown::~BattleCountDown() = default;

bool BattleCountDown::init()
{
    if (!BaseNode::init())
        return false;
    m_ready = BaseSprite::createWithSpriteFrameName(kReadyFrame);
    if (!m_ready)
        return false;
    m_ready->setPopupEnable(true);
    addChild(m_ready);
    setContentSize(m_ready->getContentSize());
    return true;
}

void BattleCountDown::setContentSize(const eng::Size& size)
{
    BaseNode::setContentSize(size);
    // The size can be set before init has made the picture.
    if (!m_ready)
        return;
    m_ready->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_ready->setPosition(size.width / 2, size.height / 2);
}

void BattleCountDown::setOnCountFinish(eng::Node* target, ClickHandler handler)
{
    m_finishTarget = target;
    m_finishHandler = handler;
}

void BattleCountDown::startCountDown()
{
    if (m_silent) {
        m_ready->setVisible(false);
    } else {
        BattleSound::playEffect("ready");
        m_ready->popup();
    }
    // A hidden picture still runs its actions, so the silent count-down keeps the same timing.
    m_ready->runAction(eng::Sequence::create(
        eng::DelayTime::create(kStepDuration), eng::CallFunc::create([this] { countDown(); })));
}

void BattleCountDown::countDown()
{
    if (!m_silent)
        BattleSound::playEffect("go");
    setScale(1.0f);
    // The ease reshapes the pace of the two scalings but not their total of 0.2 s.
    runAction(eng::EaseIn::create(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.4f),
        eng::ScaleTo::create(0.1f, 0.2f), eng::CallFunc::create([this] { onCountFinish(); })), 1.5f));
}

void BattleCountDown::onCountFinish()
{
    // The listener hears while the node is still in the tree, so it can use the pointer it is
    // given; removal follows.
    if (m_finishTarget && m_finishHandler)
        (m_finishTarget->*m_finishHandler)(this);
    removeFromParent();
}

void BattleCountDown::pause()
{
    BaseNode::pause();
    // The first-second wait lives on the picture; holding the node alone would let it run on.
    if (m_ready)
        m_ready->pause();
}

void BattleCountDown::resume()
{
    BaseNode::resume();
    if (m_ready)
        m_ready->resume();
}
