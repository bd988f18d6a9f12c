/*
 * Feeds the achievement list of ResMgr to a vertical table and passes claims on to the panel. The
 * table asks this view for the row count, the row size and the rows, and reads the list anew at
 * each reload. The view does not refresh the list itself, so the caller does that before
 * reloadData.
 */
#include "meta/AchieveView.h"

#include "data/GameConfig.h"
#include "data/ResMgr.h"
#include "meta/AchieveItem.h"
#include "meta/AchievePanel.h"
#include "meta/MetaView.h"

AchieveView* AchieveView::create(AchievePanel* panel) {
    auto* view = new AchieveView();
    view->m_panel = panel;
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

AchieveView::~AchieveView() {
    // The table was given plain pointers to this view; they are cleared in case something else
    // still holds the table after the view is gone.
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setTableDelegate(nullptr);
    }
}

bool AchieveView::init() {
    if (!BaseNode::init()) return false;
    const eng::Size size = GameConfig::shared().getAchieveViewSize();
    setContentSize(size);
    m_table = eng::TableView::create(this, size);
    m_table->setDirection(eng::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(eng::TableView::FillOrder::TopDown);
    m_table->setTableDelegate(this);
    // Before the rows' buttons, letting the touches through to them, so a drag
    // that starts on a button still scrolls.
    m_table->setTouchPriority(MetaView::kViewPriority - 4);
    addChild(m_table.get());
    m_table->reloadData();
    return true;
}

int AchieveView::getItemPriority() const { return MetaView::kViewPriority - 3; }

void AchieveView::reloadData() { m_table->reloadData(); }

void AchieveView::onAchieveDrawn(int type) {
    if (m_panel) m_panel->onAchieveDrawn(type);
}

unsigned AchieveView::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(ResMgr::shared().getAchieveItemInfos().size());
}

eng::TableViewCell* AchieveView::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    // The cast gives null both when no cell is free for reuse and when the cell is of another
    // type; a new row is then made.
    auto* item = dynamic_cast<AchieveItem*>(table->dequeueCell());
    if (!item) item = AchieveItem::create(this);
    const std::vector<AchieveInfo>& infos = ResMgr::shared().getAchieveItemInfos();
    // An index past the end of the list leaves the row as it is instead of reading outside the
    // vector.
    if (idx < infos.size()) item->updateByInfo(infos[idx]);
    return item;
}

eng::Size AchieveView::cellSizeForTable(eng::TableView*) { return GameConfig::shared().getAchieveItemSize(); }

// A touch on the row itself does nothing; claiming goes through the row's draw button.
void AchieveView::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}
