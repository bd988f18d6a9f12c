#pragma once

#include "engine/render/TableView.h"

#include <map>
#include <string>
#include <vector>

class StageButton;

/// The stage map's pages for its table view: one background picture per page,
/// and the stage buttons of the pages in view shown, those of the others
/// hidden. Owned by the stage map and deleted with it; the buttons are not owned.
class GateMoveBgDelegate final : public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    /// Buttons on one map page when the stage data says nothing else.
    static constexpr int kDefaultStagesPerPage = 10;

    void setMapPaths(const std::map<int, std::string>& paths) { m_mapPaths = paths; }
    const std::map<int, std::string>& getMapPaths() const { return m_mapPaths; }
    void setStageBtns(const std::vector<StageButton*>& buttons) { m_stageBtns = buttons; }
    const std::vector<StageButton*>& getStageBtns() const { return m_stageBtns; }
    /// How many stages one page carries: the stage button document's entry count.
    void setStagesPerPage(int count) { m_stagesPerPage = count > 0 ? count : kDefaultStagesPerPage; }
    int getStagesPerPage() const { return m_stagesPerPage; }

    /// Room above the top page, so that the last stages sit clear of the map's
    /// upper edge and of the bars drawn over it.
    /// `path`: the picture of the map beyond its last page.
    void setTopRoom(float height, const std::string& path) {
        m_topRoom = height > 0 ? height : 0;
        m_topPath = path;
    }
    float getTopRoom() const { return m_topRoom; }

    /// Shows or hides the buttons of `page`; buttons beyond the list are skipped.
    void updateBtnsVisible(int page, bool visible);

    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;

private:
    std::map<int, std::string> m_mapPaths;
    std::vector<StageButton*> m_stageBtns;
    int m_stagesPerPage = kDefaultStagesPerPage;
    float m_topRoom = 0;
    std::string m_topPath;
};
