/*
 * Wraps a container node, takes over its size and removes itself after a delay. init supplies an
 * empty container, and setNotifyContainer swaps it and lays out again.
 */
#include "ui/BaseNotify.h"

#include "engine/actions/Actions.h"

BaseNotify::~BaseNotify() = default;

bool BaseNotify::init() {
    if (!BaseNode::init()) return false;
    // Shown and scaled about its centre wherever the owner puts it.
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_notifyContainer = eng::Node::create();
    updateLayout();
    return true;
}

void BaseNotify::setNotifyContainer(eng::Node* container) {
    // Passing false keeps the old container's actions, so its owner can use it again elsewhere.
    if (m_notifyContainer && m_notifyContainer->getParent() == this) removeChild(m_notifyContainer.get(), false);
    m_notifyContainer = container;
    updateLayout();
}

void BaseNotify::updateLayout() {
    if (!m_notifyContainer) return;
    const eng::Size size = m_notifyContainer->getContentSize();
    setContentSize(size);
    // Size and position are computed here alone; a container resized later is not followed.
    m_notifyContainer->setPosition(size.width / 2, size.height / 2);
    if (m_notifyContainer->getParent() != this) addChild(m_notifyContainer.get());
}

void BaseNotify::showNotify() {
    runAction(eng::Sequence::create(eng::DelayTime::create(m_showDurTime), eng::RemoveSelf::create()));
}
