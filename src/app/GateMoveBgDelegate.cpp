/*
 * Supplies the map's table with one cell per page and keeps the stage buttons in step: a page's
 * buttons appear when a cell takes that page and vanish when the cell is reused for another.
 */
#include "app/GateMoveBgDelegate.h"

#include "app/GateMapBgItem.h"
#include "app/StageButton.h"
#include "engine/core/Director.h"

void GateMoveBgDelegate::updateBtnsVisible(int page, bool visible) {
    if (page < 0) return;
    const std::size_t first = static_cast<std::size_t>(page) * static_cast<std::size_t>(m_stagesPerPage);
    // With 5 stages a page, page 2 covers the buttons 10 to 14; the size test ends a short list
    // early.
    for (std::size_t i = first; i < first + static_cast<std::size_t>(m_stagesPerPage) && i < m_stageBtns.size(); ++i) {
        m_stageBtns[i]->setVisible(visible);
    }
}

unsigned GateMoveBgDelegate::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(m_mapPaths.size());
}

eng::Size GateMoveBgDelegate::tableCellSizeForIndex(eng::TableView*, unsigned idx) {
    eng::Size size = eng::Director::shared().getWinSize();
    // Only the last page is taller, which lets the map scroll on into the top room.
    if (idx + 1 == m_mapPaths.size()) size.height += m_topRoom;
    return size;
}

eng::TableViewCell* GateMoveBgDelegate::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    auto* cell = static_cast<GateMapBgItem*>(table->dequeueCell());
    if (cell) {
        // The cell still carries its old page here, so this must precede setItemIndex.
        updateBtnsVisible(cell->getItemIndex(), false);
    } else {
        cell = GateMapBgItem::create();
        if (!cell) return nullptr;
    }
    const int page = static_cast<int>(idx);
    cell->setItemIndex(page);
    auto path = m_mapPaths.find(page);
    if (path != m_mapPaths.end()) cell->setBgPath(path->second);
    cell->setTopRoom(idx + 1 == m_mapPaths.size() ? m_topRoom : 0, m_topPath);
    updateBtnsVisible(page, true);
    return cell;
}

void GateMoveBgDelegate::tableCellTouched(eng::TableView*, eng::TableViewCell*) {}

void GateMoveBgDelegate::scrollViewDidScroll(eng::ScrollView*) {}

void GateMoveBgDelegate::scrollViewDidZoom(eng::ScrollView*) {}
