/*
 * Keeps an on/off state and shows it through a child sprite that takes the touches. The sprite's
 * click comes back to onClicked, which flips the state and redraws before calling the registered
 * handler, so the handler reads the new state. Setting an image file only stores its path; setOn
 * or updateLayout has to follow to show it.
 */
#include "ui/BaseSwitcher.h"

BaseSwitcher::~BaseSwitcher() = default;

BaseSwitcher* BaseSwitcher::create() { return eng::createAutoreleased<BaseSwitcher>(); }

bool BaseSwitcher::init() {
    if (!BaseNode::init()) return false;
    m_sprite = BaseSprite::create();
    if (!m_sprite) return false;
    m_sprite->setCanTouch(true);
    m_sprite->setOnClicked(this, clickHandler(&BaseSwitcher::onClicked));
    addChild(m_sprite.get());
    updateLayout();
    return true;
}

void BaseSwitcher::setOn(bool on) {
    m_on = on;
    updateLayout();
}

void BaseSwitcher::setOnClicked(eng::Node* target, ClickDataHandler handler, void* data) {
    m_clickTarget = target;
    m_clickDataHandler = handler;
    m_clickData = data;
}

void BaseSwitcher::setClickPriority(int priority) {
    BaseNode::setClickPriority(priority);
    if (m_sprite) m_sprite->setClickPriority(priority);
}

void BaseSwitcher::updateLayout() {
    if (!m_sprite) return;
    m_sprite->setDisplayFrameFrom(m_on ? m_onImg : m_offImg);
    const eng::Size size = m_sprite->getContentSize();
    setContentSize(size);
    m_sprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_sprite->setPosition(size.width / 2, size.height / 2);
}

void BaseSwitcher::onClicked(eng::Node*) {
    setOn(!m_on);
    // Keeps the switch alive through the call, since the handler may drop the last other reference
    // to it.
    eng::RefPtr<BaseSwitcher> keep(this);
    eng::Node* target = m_clickTarget;
    const ClickDataHandler handler = m_clickDataHandler;
    void* data = m_clickData;
    if (target && handler) (target->*handler)(this, data);
}
