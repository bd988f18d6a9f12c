/*
 * Shows a long list with few cells by creating them on demand. reloadData asks the data source for
 * count and sizes, stores the running sums in m_positions, sizes the container and calls
 * layoutCells. That method, also run on each scroll, moves cells that left the view from m_used to
 * m_freed and asks the source for those that came in; the source can refill one from dequeueCell.
 * Sizes are measured in reloadData alone, so a change in count or size needs a new call to it.
 */
#include "engine/render/TableView.h"

#include "engine/core/Log.h"
#include "engine/core/Touch.h"

#include <algorithm>

namespace eng {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        cell->release();
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

TableView::TableView() = default;

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize, container)) {
        table->release();
        return nullptr;
    }
    // The source has to be in place before reloadData. This first fill runs without a table
    // delegate and in the default fill order.
    table->setDataSource(source);
    table->autorelease();
    table->reloadData();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(Direction::Vertical);
    return true;
}

// The same object serves both levels, cell events here and scroll events in ScrollView, so the two
// pointers are changed together.
void TableView::setTableDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    setDelegate(delegate);
}

// A new order moves the cells, so the table is rebuilt and its scroll position starts over.
void TableView::setVerticalFillOrder(FillOrder order) {
    if (order == m_fillOrder) return;
    m_fillOrder = order;
    reloadData();
}

// Needs idx below the cell count, as it reads the entry after idx.
float TableView::cellExtent(unsigned idx) const { return m_positions[idx + 1] - m_positions[idx]; }

// With cells 50 and 80 high in a container of 300, m_positions is 0, 50, 130. Index 1 sits at y 50
// when filled bottom-up and at 300 - 50 - 80 = 170 when filled top-down. An index out of range
// gives the origin.
Vec2 TableView::offsetOfIndex(unsigned idx) const {
    if (idx >= getNumberOfCells()) return Vec2();
    if (getDirection() == Direction::Horizontal) return Vec2(m_positions[idx], 0);
    if (m_fillOrder == FillOrder::BottomUp) return Vec2(0, m_positions[idx]);
    return Vec2(0, getContainerSize().height - m_positions[idx] - cellExtent(idx));
}

// The delegate is told first, while the cell still has its index and parent. m_freed takes its
// reference before the cell leaves its parent, which may hold the last other one.
void TableView::recycle(TableViewCell* cell) {
    if (m_tableDelegate) m_tableDelegate->tableCellWillRecycle(this, cell);
    m_freed.emplace_back(cell);
    cell->removeFromParentAndCleanup(true);
    cell->reset();
}

void TableView::reloadData() {
    for (auto& cell : m_used) recycle(cell.get());
    m_used.clear();
    // Starting with 0 gives one entry more than there are cells, so idx + 1 is valid for any
    // existing cell. Sizes 50, 80 and 40 give 0, 50, 130, 170.
    m_positions.assign(1, 0.0f);
    const unsigned count = m_source ? m_source->numberOfCellsInTableView(this) : 0;
    const bool horizontal = getDirection() == Direction::Horizontal;
    float along = 0, across = 0;
    for (unsigned i = 0; i < count; ++i) {
        const Size s = m_source->tableCellSizeForIndex(this, i);
        along += horizontal ? s.width : s.height;
        across = std::max(across, horizontal ? s.height : s.width);
        m_positions.push_back(along);
    }
    const Size view = getViewSize();
    if (horizontal) {
        setContentSize(Size(std::max(along, view.width), std::max(across, view.height)));
    } else {
        setContentSize(Size(std::max(across, view.width), std::max(along, view.height)));
    }
    // A top-down list opens at its top, a bottom-up one at its bottom.
    if (!horizontal && m_fillOrder == FillOrder::TopDown) {
        setContentOffset(getMinContainerOffset());
    } else {
        setContentOffset(Vec2());
    }
    layoutCells();
}

TableViewCell* TableView::dequeueCell() {
    if (m_freed.empty()) return nullptr;
    TableViewCell* cell = m_freed.front().get();
    // Keeps the cell alive across the erase, which drops the reference of m_freed; the autorelease
    // below balances it.
    cell->retain();
    m_freed.erase(m_freed.begin());
    cell->autorelease();  // the caller adds it, or it goes at the end of the frame
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (const auto& cell : m_used) {
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

// Sets the live cell aside and lets layoutCells ask the source for a new one. The cell's size is
// not measured again.
void TableView::updateCellAtIndex(unsigned idx) {
    if (idx >= getNumberOfCells() || !m_source) return;
    if (TableViewCell* old = cellAtIndex(idx)) {
        // Holds the cell between its removal from m_used and its arrival in m_freed.
        RefPtr<TableViewCell> keep = old;
        m_used.erase(std::find(m_used.begin(), m_used.end(), keep));
        recycle(old);
    }
    layoutCells();
}

void TableView::onScrolled() {
    layoutCells();
    ScrollView::onScrolled();
}

void TableView::layoutCells() {
    // The data source may scroll or reload from inside tableCellAtIndex.
    if (m_layingOut || !m_source || !getContainer()) return;
    m_layingOut = true;
    const unsigned count = getNumberOfCells();
    const bool horizontal = getDirection() == Direction::Horizontal;
    const Vec2 offset = getContentOffset();
    const Size view = getViewSize();
    const Size container = getContainerSize();
    // The visible span along the axis, in "distance from the first cell" units.
    float lo = horizontal ? -offset.x : -offset.y;
    // A view of 200 at offset -100 covers the span from 100 to 300.
    float hi = lo + (horizontal ? view.width : view.height);
    if (!horizontal && m_fillOrder == FillOrder::TopDown) {
        // Top-down distances run from the container's top, so the span is mirrored and its ends
        // swap: in a container of 500, 100 to 300 becomes 200 to 400.
        const float top = container.height;
        const float newLo = top - hi, newHi = top - lo;
        lo = newLo;
        hi = newHi;
    }
    // Both tests are strict, so a cell that merely touches the edge of the view is not visible.
    auto visible = [&](unsigned i) { return m_positions[i + 1] > lo && m_positions[i] < hi; };
    // An erase moves the next cell into slot k, so k advances only past a cell that stays.
    for (size_t k = 0; k < m_used.size();) {
        const unsigned idx = m_used[k]->getIdx();
        if (idx >= count || !visible(idx)) {
            RefPtr<TableViewCell> cell = m_used[k];
            m_used.erase(m_used.begin() + static_cast<std::ptrdiff_t>(k));
            recycle(cell.get());
        } else {
            ++k;
        }
    }
    // Finds the first start beyond lo; the cell before it is the one that reaches across lo. With
    // starts 0, 50, 130, 170 and lo 60 this gives 2, so the loop begins at cell 1, which spans 50
    // to 130. A negative lo gives 0 and the loop begins at the first cell.
    const auto first = static_cast<unsigned>(
        std::upper_bound(m_positions.begin(), m_positions.end(), lo) - m_positions.begin());
    for (unsigned i = first > 0 ? first - 1 : 0; i < count && m_positions[i] < hi; ++i) {
        if (!visible(i) || cellAtIndex(i)) continue;
        TableViewCell* cell = m_source->tableCellAtIndex(this, i);
        // The gap stays until a later layout asks for this index again.
        if (!cell) {
            Log::printf("TableView layoutCells: no cell for index %u", i);
            continue;
        }
        cell->setIdx(i);
        // offsetOfIndex gives a lower-left corner, and the hit test in ccTouchEnded builds its
        // rectangle from the same corner.
        cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        cell->setPosition(offsetOfIndex(i));
        if (!cell->getParent()) getContainer()->addChild(cell);
        m_used.emplace_back(cell);
    }
    m_layingOut = false;
}

void TableView::ccTouchEnded(const Touch& touch) {
    // Read before the base class handles the end of the touch, which may change it.
    const bool tap = !isTouchMoved();
    ScrollView::ccTouchEnded(touch);
    if (!tap || !m_tableDelegate || !isInsideView(touch.getLocation())) return;
    // Cell positions are relative to the container, so the point is brought into its space, which
    // also accounts for scrolling.
    const Vec2 p = getContainer()->convertToNodeSpace(touch.getLocation());
    for (const auto& cell : m_used) {
        const Rect r(cell->getPosition(), m_source->tableCellSizeForIndex(this, cell->getIdx()));
        if (r.containsPoint(p)) {
            RefPtr<TableViewCell> keep = cell;  // the delegate may reload
            m_tableDelegate->tableCellTouched(this, keep.get());
            // The loop cannot go on after the call, as the delegate may have changed m_used.
            return;
        }
    }
}

} // namespace eng
