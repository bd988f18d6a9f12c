/*
 * Feeds the scrolling table with rows from DBMgr's history lists, acting as the table's data
 * source and delegate. setChartSource only stores the choice; on a reload the table asks this
 * class for the row count, row size and cells. The lists are read live and not copied, so they
 * must be up to date before a reload.
 */
#include "app/MainChartView.h"

#include "app/MainChartLocalItem.h"
#include "battle/GameModes.h"
#include "data/DBMgr.h"
#include "engine/core/Ref.h"

MainChartView::~MainChartView() {
    // The table is reference counted and may outlive this view, so its links back here are
    // cleared.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setTableDelegate(nullptr);
    }
}

MainChartView* MainChartView::create() { return eng::createAutoreleased<MainChartView>(); }

bool MainChartView::init() {
    if (!BaseNode::init()) return false;
    const eng::Size size(kWidth, kHeight);
    setContentSize(size);
    m_table = eng::TableView::create(this, size);
    if (!m_table) return false;
    m_table->setDirection(eng::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    m_table->setTableDelegate(this);
    addChild(m_table.get());
    return true;
}

void MainChartView::setChartSource(int subMode, int netType) {
    m_gameSubMode = subMode;
    m_netType = netType;
}

void MainChartView::reloadData() { m_table->reloadData(); }

MainChartLocalItem* MainChartView::itemAt(unsigned index) const {
    return dynamic_cast<MainChartLocalItem*>(m_table->cellAtIndex(index));
}

unsigned MainChartView::numberOfCellsInTableView(eng::TableView*) {
    if (m_netType == kNetCharts) return 0;
    if (m_gameSubMode == Classic) return static_cast<unsigned>(DBMgr::shared().getGameHistoryClassic().size());
    if (m_gameSubMode == Thunder) return static_cast<unsigned>(DBMgr::shared().getGameHistoryThunder().size());
    return 0;
}

eng::TableViewCell* MainChartView::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    auto* item = dynamic_cast<MainChartLocalItem*>(table->dequeueCell());
    if (!item) item = MainChartLocalItem::create();
    if (!item) return nullptr;
    // The rule set goes in before updateByIndex, which picks the list by it. With five records,
    // index 4 gives 4 + 1 >= 5, so the last row loses its separator.
    item->setGameSubMode(m_gameSubMode);
    item->setChartsNetType(m_netType);
    item->updateByIndex(idx, idx + 1 >= numberOfCellsInTableView(table));
    return item;
}

eng::Size MainChartView::cellSizeForTable(eng::TableView*) {
    return eng::Size(MainChartLocalItem::kWidth, MainChartLocalItem::kHeight);
}

// Touching a row does nothing.
void MainChartView::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}
