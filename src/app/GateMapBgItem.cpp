/*
 * Draws one page of the map as a picture covering the window, with an optional second picture
 * continuing it above. Both setters end in layoutTop, so they may come in either order and again
 * whenever the cell is reused.
 */
#include "app/GateMapBgItem.h"

#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "ui/BaseSprite.h"

#include <algorithm>

GateMapBgItem* GateMapBgItem::create() { return eng::createAutoreleased<GateMapBgItem>(); }

bool GateMapBgItem::init() {
    if (!eng::TableViewCell::init()) return false;
    m_bgSprite = BaseSprite::create();
    if (!m_bgSprite) return false;
    m_bgSprite->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    m_bgSprite->setPosition(0, 0);
    addChild(m_bgSprite.get());
    m_topSprite = BaseSprite::create();
    if (!m_topSprite) return false;
    m_topSprite->setVisible(false);
    addChild(m_topSprite.get());
    return true;
}

void GateMapBgItem::setBgPath(const std::string& path) {
    m_bgPath = path;
    if (!m_bgSprite->setDisplayFrameFrom(path)) return;
    const eng::Size win = eng::Director::shared().getWinSize();
    const eng::Size size = m_bgSprite->getContentSize();
    if (size != win && size.width > 0 && size.height > 0) {
        m_bgSprite->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_bgSprite->setPosition(win.width / 2, win.height / 2);
        // The larger ratio leaves no gap, and the other direction overhangs. A 960 x 640 picture
        // in a 1136 x 640 window is scaled by 1.183 and becomes about 757 high.
        m_bgSprite->setScale(std::max(win.width / size.width, win.height / size.height));
    } else {
        m_bgSprite->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        m_bgSprite->setPosition(0, 0);
        m_bgSprite->setScale(1);
    }
    setContentSize(size);
    layoutTop();
}

void GateMapBgItem::setTopRoom(float height, const std::string& path) {
    m_topRoom = height > 0 ? height : 0;
    m_topPath = path;
    layoutTop();
}

void GateMapBgItem::layoutTop() {
    // The top picture copies the lower one's anchor, scale and position, so this must run after
    // those are set. A zero room, an empty path or a failed load hides it.
    const bool show = m_topRoom > 0 && !m_bgPath.empty() && !m_topPath.empty() &&
                      m_topSprite->setDisplayFrameFrom(m_topPath);
    m_topSprite->setVisible(show);
    if (!show) return;
    // It stands one window higher, laid out as the picture below it.
    const float winHeight = eng::Director::shared().getWinSize().height;
    m_topSprite->setAnchorPoint(m_bgSprite->getAnchorPoint());
    m_topSprite->setScale(m_bgSprite->getScale());
    m_topSprite->setPosition(m_bgSprite->getPositionX(), m_bgSprite->getPositionY() + winHeight);
}
