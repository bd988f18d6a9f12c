#pragma once

#include "engine/render/ScrollView.h"

#include <vector>

namespace eng {

class TableView;

/// A row of a table view; the data source fills it for an index.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    /// Forgets the index (when the cell is set aside for reuse).
    virtual void reset() { m_idx = kInvalidIndex; }

    static constexpr unsigned kInvalidIndex = ~0u;

private:
    unsigned m_idx = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    /// A cell for `idx`: one from `table->dequeueCell()` refilled, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size();
    }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap (no drag) ended on `cell`.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
};

/// A vertical (or horizontal) list of cells made on demand: only the cells in
/// view exist, cells leaving the view are kept for reuse. Vertical tables fill
/// top-down (index 0 at the top) or bottom-up (index 0 at the bottom); the
/// container is at least as tall as the view, so a short top-down list starts
/// at the top. The data source and delegate are not owned.
class TableView : public ScrollView {
public:
    enum class FillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* source, const Size& viewSize, Node* container = nullptr);
    TableView();
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { m_source = source; }
    TableViewDataSource* getDataSource() const { return m_source; }
    void setTableDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getTableDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return m_fillOrder; }

    /// Asks the data source again for everything: count, sizes and the cells in view.
    void reloadData();
    /// A cell set aside for reuse (autoreleased), or null.
    TableViewCell* dequeueCell();
    /// The live cell showing `idx`, or null when it is out of view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    void updateCellAtIndex(unsigned idx);
    unsigned getNumberOfCells() const { return static_cast<unsigned>(m_positions.empty() ? 0 : m_positions.size() - 1); }
    /// Where cell `idx` sits in the container (its lower-left corner).
    Vec2 offsetOfIndex(unsigned idx) const;

    void ccTouchEnded(const Touch& touch) override;

protected:
    void onScrolled() override;

private:
    void layoutCells();
    void recycle(TableViewCell* cell);
    float cellExtent(unsigned idx) const;

    TableViewDataSource* m_source = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    FillOrder m_fillOrder = FillOrder::BottomUp;
    std::vector<float> m_positions;  ///< start of each cell along the axis, plus the total
    std::vector<RefPtr<TableViewCell>> m_used;
    std::vector<RefPtr<TableViewCell>> m_freed;
    bool m_layingOut = false;
};

} // namespace eng
