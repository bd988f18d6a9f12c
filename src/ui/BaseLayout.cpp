/*
 * Centres the placer in a parent by setting one anchor axis and the matching coordinate at a time.
 * Each axis step keeps the other axis of the anchor, so the two can run alone or together through
 * centerIn.
 */
#include "ui/BaseLayout.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

void BaseLayout::setPlacer(eng::Node* placer) {
    m_placer = placer;
    if (m_placer) m_placer->setAnchorPoint(eng::Vec2::ZERO);
}

void BaseLayout::centerIn(eng::Node* parent) {
    horizontal(parent);
    vertical(parent);
}

void BaseLayout::horizontal(eng::Node* parent) {
    if (!m_placer || !parent) {
        eng::Log::printf("BaseLayout horizontal error! placer or parent is null");
        return;
    }
    m_placer->setAnchorPoint(eng::Vec2(0.5f, m_placer->getAnchorPoint().y));
    m_placer->setPositionX(parent->getContentSize().width / 2);
}

void BaseLayout::vertical(eng::Node* parent) {
    if (!m_placer || !parent) {
        eng::Log::printf("BaseLayout vertical error! placer or parent is null");
        return;
    }
    m_placer->setAnchorPoint(eng::Vec2(m_placer->getAnchorPoint().x, 0.5f));
    m_placer->setPositionY(parent->getContentSize().height / 2);
}

void BaseLayout::popup() {}

void BaseLayout::onPopupFinished() {
    m_popping = false;
    // Restores the exact scale saved when the pop-up began, so easing leaves no rounding drift
    // behind.
    if (m_placer) m_placer->setScale(m_savedScale);
}
