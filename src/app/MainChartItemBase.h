#pragma once

#include "engine/render/TableView.h"

/// A row of a chart: it knows which rule set's chart and which chart source it shows.
class MainChartItemBase : public eng::TableViewCell {
public:
    static constexpr float kWidth = 650;
    static constexpr float kHeight = 126;

    void setGameSubMode(int subMode) { m_gameSubMode = subMode; }
    int getGameSubMode() const { return m_gameSubMode; }
    void setChartsNetType(int type) { m_chartsNetType = type; }
    int getChartsNetType() const { return m_chartsNetType; }

    /// Shows row `index` of the chart (`last` hides the separator).
    virtual void updateByIndex(unsigned index, bool last) = 0;

protected:
    int m_gameSubMode = 0;   ///< a GameSubModes value
    int m_chartsNetType = 1; ///< the chart source; 1 the local records
};
