/*
 * Shows the targets of a thunder stage on a side panel and flies pictures to them. setThunderInfos
 * fills the panel with hidden items, guideFrom flies each opening picture in and reveals its item
 * on landing, and collectFrom counts a block off and sends its picture over. Both kinds of flight
 * share launch, fly and landed. The list of flights in the air decides when the listener for
 * finished moves is called.
 */
#include "battle/screen/AnimCatcherPanel.h"

#include "battle/screen/AnimCatcherItem.h"
#include "battle/screen/GateTargetItem.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"
#include "ui/BaseSprite.h"

#include <algorithm>

namespace {
const char* const kBgFrame = "gateAnimCountBg.png";
const char* const kFlightSheet = "battlePage-DyRes.png";
constexpr int kItemZ = 9;
constexpr int kFlightZ = 10;
} // namespace

AnimCatcherPanel* AnimCatcherPanel::create()
{
    return eng::createAutoreleased<AnimCatcherPanel>();
}

AnimCatcherPanel::~AnimCatcherPanel() = default;

bool AnimCatcherPanel::init()
{
    if (!BaseNode::init())
        return false;
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);
    const bool small = ResolutionUtils::isIphone4();

    // Created only to measure the frame's width; it is not added to the panel.
    eng::Sprite* probe = eng::Sprite::createWithSpriteFrameName(kBgFrame);
    const float bgWidth = probe->getContentSize().width;
    // The inner rectangle spans the full width and is 30 high, so stretching to kBgHeight draws
    // out that band and leaves the top and bottom edges as they are.
    m_bg = eng::Scale9Sprite::createWithSpriteFrameName(kBgFrame, eng::Rect(0, 30, bgWidth, 30));
    m_bg->setContentSize(eng::Size(bgWidth, kBgHeight));
    m_bg->setAnchorPoint(eng::Vec2(0, 1));
    m_bg->setPosition(small ? -12 : 0, win.height - 60);
    addChild(m_bg);

    m_title = BaseSprite::createWithSpriteFrameName(LangUtils::shared().getI18nTitle("targetPanelMsg"));
    m_title->setAnchorPoint(eng::Vec2(0, 1));
    m_title->setPosition(small ? 14 : 8, kBgHeight - 18);
    m_bg->addChild(m_title, 1);

    const std::string sheet = ResolutionUtils::getResolvePath(kFlightSheet);
    // Flights are batched when the sheet's texture is already loaded. Otherwise a plain node takes
    // its place, and the rest of the class works the same with either.
    if (eng::Texture* texture = eng::TextureCache::shared().textureForKey(sheet))
        m_flightBatch = eng::SpriteBatchNode::createWithTexture(texture, 100);
    else
        m_flightBatch = eng::Node::create();
    m_flightBatch->setAnchorPoint(eng::Vec2::ZERO);
    m_flightBatch->setPosition(0, 0);
    addChild(m_flightBatch, kFlightZ);
    return true;
}

void AnimCatcherPanel::onEnter()
{
    // Items added before the panel is on stage get their places here; later ones are placed by
    // addAnimItem.
    BaseNode::onEnter();
    placeItems();
}

void AnimCatcherPanel::fitLeftOf(float right)
{
    const float width = m_bg->getContentSize().width;
    const float left = m_bg->getPositionX();
    // Nothing to do when the background already ends at or before `right`.
    if (width <= 0 || left + width <= right)
        return;
    // Shrinks the background with all its items: with left 0, width 200 and right 150 the scale is
    // 0.75. It stops at 0.5, so with right 80 the panel still reaches past the limit.
    m_bg->setScale(std::max(0.5f, (right - left) / width));
}

void AnimCatcherPanel::placeItems()
{
    const float bgWidth = m_bg->getContentSize().width;
    const float x = bgWidth / 2 - (ResolutionUtils::isIphone4() ? 0 : 6);
    int i = 0;
    for (auto& entry : m_items) {
        AnimCatcherItem* item = entry.second;
        // Items hang from the top in order of picture kind, with gaps of 16. With a height of 100
        // and a scale of 0.8 the step is 96, so the tops lie 56 and 152 below the background's
        // top.
        const float step = item->getContentSize().height * item->getScale() + 16;
        item->setAnchorPoint(eng::Vec2(0.5f, 1));
        item->setPosition(x, kBgHeight - (step * static_cast<float>(i) + 56));
        ++i;
    }
}

void AnimCatcherPanel::setThunderInfos(const std::vector<StageThunderInfo>& targets)
{
    for (const StageThunderInfo& target : targets)
        addAnimItem(target);
}

void AnimCatcherPanel::addAnimItem(const StageThunderInfo& target)
{
    AnimCatcherItem* item = AnimCatcherItem::create();
    item->setBlockType(target.getElimBlockType());
    item->setBlockCount(target.getElimBlockCount());
    item->setBlockRate(target.getRate());
    item->setScale(kItemScale);
    // Hidden until its opening flight lands; guideFrom makes it visible.
    item->setAnimVisible(false);
    // A later target of the same picture takes the place of the earlier one.
    auto old = m_items.find(target.getElimBlockType());
    // The map holds one item per kind, so the old node has to leave the background before its
    // entry is overwritten, or it would stay on screen with no way to reach it.
    if (old != m_items.end())
        old->second->removeFromParent();
    m_bg->addChild(item, kItemZ);
    m_items[target.getElimBlockType()] = item;
    if (isRunning())
        placeItems();
}

AnimCatcherItem* AnimCatcherPanel::getItem(int type) const
{
    auto found = m_items.find(type);
    return found == m_items.end() ? nullptr : found->second;
}

TargetItemReport* AnimCatcherPanel::findItem(int kind)
{
    return getItem(kind);
}

std::vector<TargetItemReport*> AnimCatcherPanel::getCatcherItems()
{
    std::vector<TargetItemReport*> out;
    for (auto& entry : m_items)
        out.push_back(entry.second);
    return out;
}

eng::Sprite* AnimCatcherPanel::launch(const eng::Vec2& from, const std::string& frame, float scale)
{
    eng::Sprite* flight = eng::Sprite::createWithSpriteFrameName(frame);
    flight->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // `from` is in world coordinates, while the flight's position is relative to the batch.
    flight->setPosition(m_flightBatch->convertToNodeSpace(from));
    flight->setScale(scale);
    m_flightBatch->addChild(flight);
    // Each launch is listed until landed takes it out; a flight left in the list would hold back
    // the listener for good.
    m_flights.push_back(flight);
    return flight;
}

void AnimCatcherPanel::fly(eng::Sprite* flight, AnimCatcherItem* item, std::function<void()> done)
{
    // The landing point is fixed at take-off, so a flight does not follow a panel that moves or is
    // scaled meanwhile.
    const eng::Vec2 to = m_flightBatch->convertToNodeSpace(item->getAnimWorldSpace());
    // The flight is not a child of the background, so it has to multiply in the scales the icon
    // gets from its parents: 0.8 for the item, 0.5 for the icon and 0.75 for the background make
    // 0.3.
    const float scale = item->getScale() * item->getItemIcon()->getScale() * m_bg->getScale();
    // The move and the scaling run together for kFlightTime, and `done` is called after both.
    flight->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpTo::create(kFlightTime, to, kJumpHeight, 1), eng::ScaleTo::create(kFlightTime, scale)),
        eng::CallFunc::create(std::move(done))));
}

void AnimCatcherPanel::collectFrom(const eng::Vec2& from, int kind, TargetItemReport* report)
{
    AnimCatcherItem* item = getItem(kind);
    // The report must be the item now on the panel for this kind. One that has since been replaced
    // is ignored, with no count and no flight.
    if (!item || item != report)
        return;
    // The count drops at launch, not on landing, so checkGameOver can see the last target filled
    // while its picture is still in the air.
    item->subBlockCount(1);
    eng::Sprite* flight = launch(from, GateTargetItem::blockFrame(kind), 1.0f);
    fly(flight, item, [this, flight] { landed(flight); });
}

void AnimCatcherPanel::guideFrom(const eng::Vec2& from, int type, float delay, float scale)
{
    AnimCatcherItem* item = getItem(type);
    if (!item)
        return;
    eng::Sprite* flight = launch(from, GateTargetItem::cryFrame(type), scale);
    // The flight is launched and known to the item at once, even when its move waits for the
    // delay. It stands at `from` until then.
    item->setFakeAnim(flight);
    auto start = [this, flight, item] {
        // The guide listener is told when the move begins, after any delay.
        guideEnter(item);
        fly(flight, item, [this, flight, item] {
            item->setFakeAnim(nullptr);
            // The icon has to be visible first, because updateBlockCount shows the number only
            // beside a visible icon.
            item->setAnimVisible(true);
            item->updateBlockCount();
            landed(flight);
        });
    };
    // A delay under a millisecond starts the move directly, within this call.
    if (delay >= 0.001f)
        flight->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(start)));
    else
        start();
}

void AnimCatcherPanel::guideEnter(AnimCatcherItem* item)
{
    if (m_guideTarget && m_guideHandler)
        (m_guideTarget->*m_guideHandler)(item);
}

void AnimCatcherPanel::landed(eng::Sprite* flight)
{
    // The pointer leaves the list before the sprite leaves its parent, which may be the last owner
    // of it.
    m_flights.erase(std::remove(m_flights.begin(), m_flights.end(), flight), m_flights.end());
    flight->removeFromParent();
    // Only the landing that empties the list starts the short wait.
    if (m_flights.empty())
        scheduleOnce("animMoveDone", [this](float) { onAnimMoveDone(); }, 0.1f);
}

void AnimCatcherPanel::onAnimMoveDone()
{
    // A flight launched within the 0.1 s keeps the listener for its own landing.
    if (!m_flights.empty())
        return;
    // The listener is cleared before it is called, so it fires once and may set a new one from
    // inside the call without losing it.
    eng::Node* target = m_moveDoneTarget;
    ClickHandler handler = m_moveDoneHandler;
    m_moveDoneTarget = nullptr;
    m_moveDoneHandler = nullptr;
    if (target && handler)
        (target->*handler)(this);
}

void AnimCatcherPanel::checkGameOver()
{
    // all_of is true for an empty range, so a panel without targets would otherwise report the
    // game as over.
    if (m_items.empty())
        return;
    m_gameOver = std::all_of(m_items.begin(), m_items.end(), [](const auto& entry) { return entry.second->isFull(); });
}

void AnimCatcherPanel::setOnAnimMoveDone(eng::Node* target, ClickHandler handler)
{
    // Holds a single listener: a second call replaces the first, and a null target or handler
    // means nobody is told.
    m_moveDoneTarget = target;
    m_moveDoneHandler = handler;
}

void AnimCatcherPanel::setOnGuideFromEnter(eng::Node* target, ItemHandler handler)
{
    m_guideTarget = target;
    m_guideHandler = handler;
}
