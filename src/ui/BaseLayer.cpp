/*
 * Page layer that can block input with one invisible full-window child node; adding and removing
 * keep at most one mask, and the ban counts only while that mask is still this layer's child.
 */
#include "ui/BaseLayer.h"

#include "engine/core/Director.h"

BaseLayer::~BaseLayer() = default;

BaseLayer* BaseLayer::create() { return eng::createAutoreleased<BaseLayer>(); }

bool BaseLayer::init() { return eng::Layer::init(); }

void BaseLayer::onEnter() { eng::Layer::onEnter(); }

void BaseLayer::onExit() { eng::Layer::onExit(); }

void BaseLayer::addClickBan() {
    if (isClickBan()) return;
    BaseNode* mask = BaseNode::create();
    mask->setAnchorPoint(eng::Vec2::ZERO);
    mask->setPosition(eng::Vec2::ZERO);
    mask->setContentSize(eng::Director::shared().getWinSize());
    mask->setClickPriority(kClickBanPriority);
    mask->setCanTouch(true);
    addChild(mask);
    m_maskBan = mask;
}

void BaseLayer::removeClickBan() {
    if (!m_maskBan) return;
    if (m_maskBan->getParent() == this) removeChild(m_maskBan.get());
    // The reference held in m_maskBan keeps the node valid after removeChild, so touch can be
    // switched off before it is released.
    m_maskBan->setCanTouch(false);
    m_maskBan.reset();
}

bool BaseLayer::isClickBan() const { return m_maskBan && m_maskBan->getParent() == this; }
