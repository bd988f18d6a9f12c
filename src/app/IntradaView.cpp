/*
 * Counts frame time and, once the interval has passed, builds one block, dresses it with the next
 * frame-name stem and starts it. A block then travels by itself, so several can be under way
 * together.
 */
#include "app/IntradaView.h"

#include "app/IntradaItem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <cstdlib>

IntradaView::~IntradaView() = default;

IntradaView* IntradaView::create() { return eng::createAutoreleased<IntradaView>(); }

bool IntradaView::init() {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Size(1280, 720));
    scheduleUpdate();
    return true;
}

void IntradaView::setInterval(float seconds) {
    m_interval = seconds;
    m_elapsed = seconds;
}

void IntradaView::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed < m_interval) return;
    m_elapsed = 0;
    birth();
}

void IntradaView::birth() {
    if (m_roleAbbrs.empty()) {
        eng::Log::printf("No role to birth!!");
        return;
    }
    // The list may have been replaced by a shorter one since the last block.
    if (m_nextIndex < 0 || m_nextIndex >= static_cast<int>(m_roleAbbrs.size())) m_nextIndex = 0;
    IntradaItem* item = IntradaItem::create();
    if (!item) return;
    item->setFrameNameAbbr(m_roleAbbrs[static_cast<size_t>(m_nextIndex)]);
    item->setScale(0.85f);
    item->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // A turn time between about 1 and 2 s, so neighbouring blocks do not hop in step.
    item->setTurnTime(1.0f + static_cast<float>(lrand48() * (1.0 / 2147483648.0)));
    addChild(item);
    item->start();
    m_nextIndex = (m_nextIndex + 1) % static_cast<int>(m_roleAbbrs.size());
}
