/*
 * Counts coins as they land on the bar's icon. Sending a coin queues its multiplier and launches a
 * flight; the landing callback takes the oldest multiplier, adds its coins to the count, rolls the
 * label towards the new count and pulses the icon. The count therefore grows at landing, not at
 * sending.
 */
#include "battle/screen/BattleBarCoin.h"

#include "battle/screen/BattleCollectFlight.h"
#include "board/BattleRandom.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "ui/BaseRollLabel.h"

namespace {
const char* const kBackground = "coinBar/coinBarBg.png";
const char* const kCoinIcon = "icons/coin.png";
const char* const kCountFont = "fonts/battleCoinNum.fnt";
} // namespace

BattleBarCoin* BattleBarCoin::create()
{
    return eng::createAutoreleased<BattleBarCoin>();
}

BattleBarCoin::~BattleBarCoin() = default;

bool BattleBarCoin::init()
{
    if (!BaseNode::init())
        return false;
    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(kBackground);
    background->setAnchorPoint(eng::Vec2::ZERO);
    background->setPosition(eng::Vec2::ZERO);
    addChild(background);
    const eng::Size size = background->getContentSize();
    setContentSize(size);

    m_coinIcon = eng::Sprite::createWithSpriteFrameName(kCoinIcon);
    m_coinIcon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The icon is centred on the bar's left edge, so half of it sticks out.
    m_coinIcon->setPosition(0, size.height / 2);
    addChild(m_coinIcon);

    m_countLabel = BaseRollLabel::create();
    m_countLabel->setFntFile(kCountFont);
    m_countLabel->setRollTime(0.6f);
    m_countLabel->setFromNum(0);
    m_countLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_countLabel->setPosition(m_coinIcon->getContentSize().width + 6, size.height / 2 - 6);
    m_countLabel->setOnRollFinish(this, clickHandler(&BattleBarCoin::onRollFinished));
    addChild(m_countLabel);

    // Above the bar, so the coins land on top of the icon.
    m_flights = BattleCollectFlight::flightLayer();
    // With its origin on the bar's own, the layer shares the bar's coordinates, so the converted
    // start point and the icon's position can be used in it unchanged.
    m_flights->setAnchorPoint(eng::Vec2::ZERO);
    m_flights->setPosition(eng::Vec2::ZERO);
    addChild(m_flights, 10);
    return true;
}

void BattleBarCoin::setOnRollFinish(eng::Node* target, ClickHandler handler)
{
    m_rollTarget = target;
    m_rollHandler = handler;
}

void BattleBarCoin::onRollFinished(eng::Node*)
{
    // The listener receives this bar, not the label that finished rolling.
    if (m_rollTarget && m_rollHandler)
        (m_rollTarget->*m_rollHandler)(this);
}

void BattleBarCoin::collectCoinFrom(const eng::Vec2& from, int multi, int upright, float spin)
{
    // Queued before the launch, so that a landing finds its multiplier waiting. If 3 and then 1
    // are sent, the first to land uses 3, whichever coin it is.
    m_multis.push_back(multi);
    BattleCollectFlight::launch(m_flights, convertToNodeSpace(from), m_coinIcon->getPosition(), upright, spin,
        [this] { runBottleneckEffect(); });
}

void BattleBarCoin::runBottleneckEffect()
{
    caculateCoinNum();
    m_countLabel->setToNum(m_coinNum);
    // A roll under way only gets the new target; starting is left for a label at rest.
    if (!m_countLabel->isRolling())
        m_countLabel->startRoll();
    // The handle is set only while a pulse runs, since the pulse clears it as its last step.
    // Stopping by handle leaves other actions on the icon alone, and the new pulse still ends at
    // scale 1.
    if (m_pulse)
        m_coinIcon->stopAction(m_pulse.get());
    m_pulse = m_coinIcon->runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.3f),
        eng::ScaleTo::create(0.15f, 1.0f), eng::CallFunc::create([this] { m_pulse = nullptr; })));
}

void BattleBarCoin::caculateCoinNum()
{
    // A landing with no multiplier waiting still counts one coin: 7 becomes 8.
    int coins = 1;
    if (!m_multis.empty()) {
        const int multi = m_multis.front();
        m_multis.pop_front();
        coins = BattleCollectFlight::bulkFor(multi, battle_random::unit(), "caculateCoinNum");
    }
    m_coinNum += coins;
}
