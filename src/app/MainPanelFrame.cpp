/*
 * Dresses a panel node with a background, a border and a title picture. The background comes first
 * because the panel takes its size and the other two are placed by it; setTitle finds the title
 * again through kTitleTag.
 */
#include "app/MainPanelFrame.h"

#include "engine/core/Node.h"
#include "ui/BaseSprite.h"

BaseSprite* MainPanelFrame::build(eng::Node* panel, const std::string& titleFrame) {
    BaseSprite* bg = BaseSprite::create("mainBg/mainPanelBg.png");
    if (!bg) return nullptr;
    const eng::Size size = bg->getContentSize();
    panel->setContentSize(size);
    bg->setAnchorPoint(eng::Vec2::ZERO);
    bg->setPosition(0, 0);
    panel->addChild(bg, kBgZ);
    // Border and title are optional: without them the build still succeeds. At 2 + 1 = 3 the
    // border shares kTitleZ, above the content.
    if (BaseSprite* border = BaseSprite::create("mainBg/mainPanelBorderBg.png")) {
        border->setPosition(size.width / 2, size.height / 2);
        panel->addChild(border, kContentZ + 1);
    }
    BaseSprite* title = BaseSprite::createWithSpriteFrameName(titleFrame);
    if (title) {
        title->setPosition(size.width / 2, size.height - kTitleFromTop);
        title->setTag(kTitleTag);
        panel->addChild(title, kTitleZ);
    }
    return bg;
}

void MainPanelFrame::setTitle(eng::Node* panel, const std::string& titleFrame) {
    if (auto* title = dynamic_cast<BaseSprite*>(panel->getChildByTag(kTitleTag))) title->setDisplayFrameByName(titleFrame);
}
