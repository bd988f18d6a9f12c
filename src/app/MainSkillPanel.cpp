/*
 * Sets the skill table into the shared panel frame and passes reloads on to it.
 */
#include "app/MainSkillPanel.h"

#include "app/MainPanelFrame.h"
#include "app/MainSkillView.h"
#include "device/LangUtils.h"
#include "engine/core/Ref.h"

MainSkillPanel::~MainSkillPanel() = default;

MainSkillPanel* MainSkillPanel::create() { return eng::createAutoreleased<MainSkillPanel>(); }

bool MainSkillPanel::init() {
    if (!BaseNode::init()) return false;
    // Must run before the table is placed: build gives this node its content size, by which the
    // table is centred below.
    m_bg = MainPanelFrame::build(this, LangUtils::shared().getI18nTitle("skillUpTitle"));
    if (!m_bg) return false;
    m_view = MainSkillView::create();
    if (!m_view) return false;
    const eng::Size size = getContentSize();
    m_view->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_view->setPosition(size.width / 2, 24);
    addChild(m_view.get(), MainPanelFrame::kContentZ);
    return true;
}

void MainSkillPanel::reloadData() { m_view->reloadData(); }
