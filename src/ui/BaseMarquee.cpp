/*
 * Rotates through child items on a timer. setItems fills the list, onEnter calls initMarquee to
 * show the first item, and runMarquee then picks another, cross-fades and schedules itself again.
 * The pending turn is an action on the marquee with a fixed tag, so a restart can cancel it
 * without touching other actions.
 */
#include "ui/BaseMarquee.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kTurnActionTag = 0x4D51;
}

BaseMarquee::~BaseMarquee() = default;

BaseMarquee* BaseMarquee::create() { return eng::createAutoreleased<BaseMarquee>(); }

void BaseMarquee::setItems(const std::vector<eng::Node*>& items) {
    if (!m_items.empty()) {
        eng::Log::printf("BaseMarquee add items before error!!");
        return;
    }
    if (items.empty()) {
        eng::Log::printf("BaseMarquee add items empty error!!");
        return;
    }
    for (eng::Node* item : items) {
        if (!item) continue;
        item->setVisible(false);
        addChild(item);
        m_items.push_back(item);
    }
}

int BaseMarquee::randomIndex(int avoid) const {
    const int n = static_cast<int>(m_items.size());
    const double u = static_cast<double>(lrand48()) / 2147483648.0;
    int r = static_cast<int>(std::floor(u * n));
    // A hit on the avoided index moves on by one and wraps. With 3 items and avoid 2, a draw of 2
    // becomes 3 and then 0. With a single item the wrap gives 0 again, even when 0 is to be
    // avoided.
    if (r == avoid) ++r;
    if (r >= n) r = 0;
    return r;
}

void BaseMarquee::onEnter() {
    BaseNode::onEnter();
    initMarquee();
    for (eng::Node* item : m_items) {
        item->setAnchorPoint(getAnchorPoint());
        item->setPosition(eng::Vec2::ZERO);
    }
}

void BaseMarquee::initMarquee() {
    if (m_items.empty()) return;
    // Entering again starts afresh: one item shown, one turn pending.
    stopActionByTag(kTurnActionTag);
    for (eng::Node* item : m_items) {
        // Drops a fade left half done; its callback would otherwise show a second item later.
        item->stopAllActions();
        item->setVisible(false);
        item->setOpacity(255);
    }
    // Passing 0 as the index to avoid means a random start skips the first item when there are two
    // or more.
    m_currentIndex = m_sliderOrder == SlideFromRandom ? randomIndex(0) : 0;
    m_items[static_cast<size_t>(m_currentIndex)]->setVisible(true);
    eng::Action* turn =
        eng::Sequence::create(eng::DelayTime::create(m_stayTime), eng::CallFunc::create([this] { runMarquee(); }));
    turn->setTag(kTurnActionTag);
    runAction(turn);
}

void BaseMarquee::runMarquee() {
    if (m_items.empty()) return;
    eng::Node* old = m_items[static_cast<size_t>(m_currentIndex)];
    m_currentIndex = randomIndex(m_currentIndex);
    eng::Node* next = m_items[static_cast<size_t>(m_currentIndex)];
    // The next item is shown from the callback, after the old one is hidden, so the two do not
    // overlap.
    old->runAction(eng::Sequence::create(eng::FadeOut::create(0.2f), eng::Hide::create(),
                                         eng::CallFunc::create([next] {
                                             next->setVisible(true);
                                             next->setOpacity(0);
                                             next->runAction(eng::FadeIn::create(0.1f));
                                         })));
    // This delay runs alongside the fade, so the stay time includes it: at 4 s, items change every
    // 4 s.
    eng::Action* turn =
        eng::Sequence::create(eng::DelayTime::create(m_stayTime), eng::CallFunc::create([this] { runMarquee(); }));
    turn->setTag(kTurnActionTag);
    runAction(turn);
}
