#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/TableView.h"
#include "ui/BaseNode.h"

class MainChartLocalItem;

/// A rule set's chart in a vertical table of 650 x 126 rows, the best score at
/// the top. It lists nothing when the chart source is the network one (2).
class MainChartView : public BaseNode, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    static constexpr float kWidth = 650;
    static constexpr float kHeight = 450;
    static constexpr int kNetCharts = 2;

    static MainChartView* create();
    bool init() override;

    /// Which rule set's chart and which source; takes effect at the next reload.
    void setChartSource(int subMode, int netType);
    int getGameSubMode() const { return m_gameSubMode; }
    void reloadData();
    MainChartLocalItem* itemAt(unsigned index) const;

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    eng::TableView* getTable() const { return m_table.get(); }

protected:
    ~MainChartView() override;

private:
    int m_gameSubMode = 0;
    int m_netType = 1;
    eng::RefPtr<eng::TableView> m_table;
};
