/*
 * Queues a multiplier for each star sent and turns it into stars when a flight lands. Sending
 * pushes at the back and each landing pops the front, so the queue doubles as the count of stars
 * still in the air. The landing that empties it schedules the listener call.
 */
#include "battle/screen/StarCatcher.h"

#include "battle/screen/BattleCollectFlight.h"
#include "board/BattleRandom.h"
#include "engine/core/Log.h"

StarCatcher* StarCatcher::create()
{
    return eng::createAutoreleased<StarCatcher>();
}

StarCatcher::~StarCatcher() = default;

bool StarCatcher::init()
{
    if (!BaseNode::init())
        return false;
    setContentSize(eng::Size(2, 2));
    m_target = eng::Node::create();
    m_target->setContentSize(eng::Size(2, 2));
    m_target->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_target->setPosition(1, 1);
    addChild(m_target);
    m_flights = BattleCollectFlight::flightLayer();
    m_flights->setAnchorPoint(eng::Vec2::ZERO);
    m_flights->setPosition(eng::Vec2::ZERO);
    addChild(m_flights);
    return true;
}

void StarCatcher::setOnStarMoveDone(eng::Node* target, ClickHandler handler)
{
    m_doneTarget = target;
    m_doneHandler = handler;
}

void StarCatcher::collectStarFrom(const eng::Vec2& from, int multi, int upright, float spin)
{
    // Queued before the launch, so the landing callback has an entry to pop.
    m_multis.push_back(multi);
    BattleCollectFlight::launch(m_flights, convertToNodeSpace(from), m_target->getPosition(), upright, spin,
        [this] { caculateStarNum(); });
}

void StarCatcher::caculateStarNum()
{
    if (m_multis.empty()) {
        eng::Log::write("StarCatcher caculateStarNum mulits empty error!!");
        return;
    }
    const int multi = m_multis.front();
    m_multis.pop_front();
    m_starNum += BattleCollectFlight::bulkFor(multi, battle_random::unit(), "caculateStarNum");
    if (m_multis.empty())
        scheduleOnce("starMoveDone", [this](float) { onStarMoveDone(); }, 0.1f);
}

void StarCatcher::onStarMoveDone()
{
    // The listener is copied and cleared before the call, so a handler may register a new one
    // without it being wiped on return, and a repeated call finds nothing to run.
    eng::Node* target = m_doneTarget;
    ClickHandler handler = m_doneHandler;
    m_doneTarget = nullptr;
    m_doneHandler = nullptr;
    if (target && handler)
        (target->*handler)(this);
}
