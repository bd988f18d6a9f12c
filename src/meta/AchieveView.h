#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/TableView.h"
#include "ui/BaseNode.h"

class AchievePanel;

/// The achievement rows in a vertical table, the first of the sorted list at the top.
class AchieveView : public BaseNode, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static AchieveView* create(AchievePanel* panel);
    bool init() override;

    void reloadData();
    /// A row's level was claimed and paid.
    void onAchieveDrawn(int type);
    /// Touch priority of the rows' buttons.
    int getItemPriority() const;

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    eng::TableView* getTable() const { return m_table.get(); }

protected:
    ~AchieveView() override;

private:
    AchievePanel* m_panel = nullptr; ///< not owned: the panel holds this view
    eng::RefPtr<eng::TableView> m_table;
};
