/*
 * Keeps a framed chart of the current rule set in step with the database. reloadData takes the
 * rule set from ResMgr, sets the title, has DBMgr read the records and goes through
 * showActivePanel to addChartPanel, which reloads the table. The records must be read before the
 * table reloads, since the table takes its rows from DBMgr. The scroll hint runs apart from this,
 * on its own timer.
 */
#include "app/MainChartPanel.h"

#include "app/MainChartView.h"
#include "app/MainPanelFrame.h"
#include "battle/GameModes.h"
#include "data/DBMgr.h"
#include "data/ResMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace {

const char* titleOf(int subMode) {
    if (subMode == Classic) return "button/classicBtnStr.png";
    if (subMode == Thunder) return "button/thunderBtnStr.png";
    eng::Log::printf("MainChartPanel get unknown mode!!");
    return "blank.png";
}

} // namespace

MainChartPanel::~MainChartPanel() = default;

MainChartPanel* MainChartPanel::create() { return eng::createAutoreleased<MainChartPanel>(); }

bool MainChartPanel::init() {
    if (!BaseNode::init()) return false;
    m_bg = MainPanelFrame::build(this, titleOf(ResMgr::shared().getGameSubMode()));
    return m_bg != nullptr;
}

void MainChartPanel::reloadData() {
    const int subMode = ResMgr::shared().getGameSubMode();
    MainPanelFrame::setTitle(this, titleOf(subMode));
    // A failed read keeps the list loaded before.
    if (subMode == Classic || subMode == Thunder) DBMgr::shared().reloadChartsData(subMode);
    showActivePanel(subMode);
}

void MainChartPanel::showActivePanel(int subMode) {
    if (subMode != Classic && subMode != Thunder) {
        eng::Log::printf("MainChartPanel::showActivePanel charts type error!! type=%d", subMode);
        return;
    }
    addChartPanel(subMode);
}

void MainChartPanel::addChartPanel(int subMode) {
    if (subMode != Classic && subMode != Thunder) {
        eng::Log::printf("MainChartPanel::addChartPanel mode error!! mode=%d", subMode);
        return;
    }
    // Made on the first valid reload rather than in init; if creation fails, the next reload tries
    // again.
    if (!m_view) {
        m_view = MainChartView::create();
        if (!m_view) return;
        m_view->setAnchorPoint(eng::Vec2(0.5f, 0));
        m_view->setPosition(getContentSize().width / 2, 30);
        addChild(m_view.get(), MainPanelFrame::kContentZ);
    }
    // The source is set first because the view uses it to count and fill rows during the reload.
    m_view->setChartSource(subMode, ResMgr::shared().getCurrentChartsNetType());
    m_view->reloadData();
}

void MainChartPanel::runChartSlideTip() {
    if (m_slideTip && m_slideTip->getParent() == this) removeChild(m_slideTip.get());
    m_slideTip = eng::Sprite::createWithSpriteFrameName("arrows.png");
    const eng::Vec2 at(getContentSize().width / 2, m_slideTip->getContentSize().height / 2 + 4);
    m_slideTip->setPosition(at);
    addChild(m_slideTip.get(), MainPanelFrame::kTitleZ);
    // One bob lasts 0.25 + 0.6 + 0.2 = 1.05 s and ends where it began, so the repeats join without
    // a jump.
    m_slideTip->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.25f), eng::MoveTo::create(0.6f, at + eng::Vec2(0, -10)), eng::MoveTo::create(0.2f, at))));
    eng::Sprite* tip = m_slideTip.get();
    runAction(eng::Sequence::create(eng::DelayTime::create(kSlideTipTime), eng::CallFunc::create([this, tip] {
        // A later call may have put another arrow in m_slideTip; a timer that finds a different
        // one leaves it alone.
        if (m_slideTip.get() == tip) {
            removeChild(tip);
            m_slideTip = nullptr;
        }
    })));
}
