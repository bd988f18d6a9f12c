#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/TableView.h"
#include "ui/BaseNode.h"

class MainSkillItem;

/// The skill offers in a vertical table, one 650 x 114 row each, the first at the top.
class MainSkillView : public BaseNode, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static MainSkillView* create();
    bool init() override;

    void reloadData();
    /// The row showing offer `index`, or null when it is not in view.
    MainSkillItem* itemAt(unsigned index) const;

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    eng::TableView* getTable() const { return m_table.get(); }

protected:
    ~MainSkillView() override;

private:
    eng::RefPtr<eng::TableView> m_table;
};
