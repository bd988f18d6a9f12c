/*
 * Puts together the achievement screen: background, board, title, table and back button. A claim
 * travels from the row through AchieveView to onAchieveDrawn, which renews the list held by
 * ResMgr, then the table, then the achievement button outside the panel.
 */
#include "meta/AchievePanel.h"

#include "app/SceneMgr.h"
#include "data/GameConfig.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "engine/core/Director.h"
#include "meta/AchieveView.h"
#include "meta/MetaView.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"

AchievePanel* AchievePanel::create() { return eng::createAutoreleased<AchievePanel>(); }

bool AchievePanel::init() {
    if (!BaseNode::init()) return false;
    MetaView::coverWindow(this);
    setTag(kTag);
    const eng::Size win = eng::Director::shared().getWinSize();
    MetaView::addBackground(this);

    m_board = BaseSprite::create("achieve/achieveBg.png");
    m_board->setPosition(win.width / 2, win.height / 2 + 20);
    addChild(m_board.get(), 1);
    const eng::Size board = m_board->getContentSize();

    // The frame name comes from the language text; when no sprite comes back, the panel goes
    // without a title.
    BaseSprite* title = BaseSprite::createWithSpriteFrameName(LangUtils::shared().getText("achieveTitle"));
    if (title) {
        title->setAnchorPoint(eng::Vec2(0.5f, 1));
        title->setPosition(board.width / 2, board.height - 14);
        m_board->addChild(title, 2);
    }

    // AchieveView fills its table in its own init, so the list must be up to date before the view
    // is created.
    ResMgr::shared().reloadAchieveData();
    m_view = AchieveView::create(this);
    const eng::Size viewSize = GameConfig::shared().getAchieveViewSize();
    m_view->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_view->setPosition(board.width / 2, 20);
    m_board->addChild(m_view.get(), 3);
    (void)viewSize;

    m_backBtn = MetaView::addBackButton(this, this, clickHandler(&AchievePanel::onBackClicked));
    return true;
}

void AchievePanel::reloadData() {
    // The table reads its rows from this list, so the list is renewed first; the other order would
    // show the old levels.
    ResMgr::shared().reloadAchieveData();
    m_view->reloadData();
}

void AchievePanel::onAchieveDrawn(int) {
    reloadData();
    SceneMgr::shared().refreshAchieveBtn();
}

void AchievePanel::onBackClicked(eng::Node*) { MetaView::closeWithCover(this); }
