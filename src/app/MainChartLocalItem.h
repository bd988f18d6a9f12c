#pragma once

#include "app/MainChartItemBase.h"
#include "engine/core/RefPtr.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"

/// One record of the local chart: its rank (a badge for the first three), the
/// local date and time it was played, the score, the coins won and the time granted.
class MainChartLocalItem : public MainChartItemBase {
public:
    static MainChartLocalItem* create();
    bool init() override;

    void updateByIndex(unsigned index, bool last) override;

    eng::Sprite* getRankBadge() const { return m_rankBadge.get(); }
    eng::LabelBMFont* getRankLabel() const { return m_rankLabel.get(); }
    eng::LabelBMFont* getDateLabel() const { return m_dateLabel.get(); }
    eng::LabelBMFont* getScoreLabel() const { return m_scoreLabel.get(); }
    eng::LabelBMFont* getCoinsLabel() const { return m_coinsLabel.get(); }
    eng::LabelBMFont* getTimeLabel() const { return m_timeLabel.get(); }
    eng::Sprite* getSeparator() const { return m_separator.get(); }

protected:
    ~MainChartLocalItem() override;

private:
    eng::RefPtr<eng::Sprite> m_rankBadge;
    eng::RefPtr<eng::LabelBMFont> m_rankLabel;
    eng::RefPtr<eng::LabelBMFont> m_dateLabel;
    eng::RefPtr<eng::LabelBMFont> m_scoreLabel;
    eng::RefPtr<eng::Sprite> m_coinIcon;
    eng::RefPtr<eng::LabelBMFont> m_coinsLabel;
    eng::RefPtr<eng::Sprite> m_clockIcon;
    eng::RefPtr<eng::LabelBMFont> m_timeLabel;
    eng::RefPtr<eng::Sprite> m_separator;
};
