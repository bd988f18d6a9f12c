#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/TableView.h"
#include "meta/AchieveInfo.h"

class AchieveView;
class BaseButton;
class BaseLabel;

/// One row of the achievement panel: the description, the progress bar or the
/// draw button of a completed level, and the level's award.
class AchieveItem : public eng::TableViewCell {
public:
    static AchieveItem* create(AchieveView* view);

    /// Shows the achievement (a copy; the list may be re-sorted after a claim).
    void updateByInfo(const AchieveInfo& info);
    void onDrawBtnClicked(eng::Node* sender);

    const AchieveInfo& getInfo() const { return m_info; }
    BaseButton* getDrawBtn() const { return m_drawBtn.get(); }
    /// The width in points the progress fill shows.
    float getFillWidth() const { return m_fillWidth; }

private:
    AchieveView* m_view = nullptr; ///< not owned: the table's owner outlives its cells
    AchieveInfo m_info;
    eng::RefPtr<BaseButton> m_drawBtn;
    float m_fillWidth = 0;
};
