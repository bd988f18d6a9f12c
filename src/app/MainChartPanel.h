#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

class MainChartView;

/// The main screen's chart panel: the best records of the rule set being
/// played, under the rule set's title.
class MainChartPanel : public BaseNode {
public:
    static constexpr float kSlideTipTime = 6;

    static MainChartPanel* create();
    bool init() override;

    /// Reads the rule set's chart from the database again and shows it.
    void reloadData();
    /// Accepts 1 (Classic) and 2 (Thunder); any other value is logged.
    void showActivePanel(int subMode);
    /// Makes the table once; later calls give it the new source and reload it.
    void addChartPanel(int subMode);
    /// A bobbing arrow at the bottom that says the list scrolls; gone after 6 s.
    void runChartSlideTip();

    MainChartView* getChartView() const { return m_view.get(); }
    eng::Sprite* getSlideTip() const { return m_slideTip.get(); }

protected:
    ~MainChartPanel() override;

private:
    eng::RefPtr<BaseSprite> m_bg;
    eng::RefPtr<MainChartView> m_view;
    eng::RefPtr<eng::Sprite> m_slideTip;
};
