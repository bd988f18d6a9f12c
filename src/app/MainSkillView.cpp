/*
 * Feeds the skill offers to a table view, being both its data source and its delegate. The table
 * asks for the count, the size and the rows, and each row fills itself from its index.
 */
#include "app/MainSkillView.h"

#include "app/MainSkillItem.h"
#include "data/ResMgr.h"
#include "engine/core/Ref.h"

MainSkillView::~MainSkillView() {
    if (m_table) {
        // The table was given this view as source and delegate; clearing both keeps it from
        // calling a destroyed view if something else still holds the table. It is null when init
        // stopped early.
        m_table->setDataSource(nullptr);
        m_table->setTableDelegate(nullptr);
    }
}

MainSkillView* MainSkillView::create() { return eng::createAutoreleased<MainSkillView>(); }

bool MainSkillView::init() {
    if (!BaseNode::init()) return false;
    // Four rows are in view at once: 650 x 456.
    const eng::Size size(MainSkillItem::kWidth, MainSkillItem::kHeight * 4);
    setContentSize(size);
    m_table = eng::TableView::create(this, size);
    if (!m_table) return false;
    m_table->setDirection(eng::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    m_table->setTableDelegate(this);
    addChild(m_table.get());
    m_table->reloadData();
    return true;
}

void MainSkillView::reloadData() { m_table->reloadData(); }

MainSkillItem* MainSkillView::itemAt(unsigned index) const {
    return dynamic_cast<MainSkillItem*>(m_table->cellAtIndex(index));
}

unsigned MainSkillView::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(ResMgr::shared().getSkillInfos().size());
}

eng::TableViewCell* MainSkillView::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    // A row that has left the view is reused; with none waiting the cast gives null and a new one
    // is made.
    auto* item = dynamic_cast<MainSkillItem*>(table->dequeueCell());
    if (!item) item = MainSkillItem::create();
    // With 5 offers, index 4 is the last and goes without a separator.
    if (item) item->updateByIndex(idx, idx + 1 >= numberOfCellsInTableView(table));
    return item;
}

eng::Size MainSkillView::cellSizeForTable(eng::TableView*) {
    return eng::Size(MainSkillItem::kWidth, MainSkillItem::kHeight);
}

// Touching a row does nothing: only its button buys.
void MainSkillView::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}
