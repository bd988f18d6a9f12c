#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

class AchieveView;
class BaseButton;
class BaseSprite;

/// The achievements, full screen over the stage map: every ladder with its
/// progress, and a draw button on each completed level.
class AchievePanel : public BaseNode {
public:
    static constexpr int kTag = 1801;

    static AchievePanel* create();
    bool init() override;

    void reloadData();
    void onBackClicked(eng::Node* sender);
    /// After a claim: the list again, and the stage map's button.
    void onAchieveDrawn(int type);

    AchieveView* getView() const { return m_view.get(); }
    BaseSprite* getBoard() const { return m_board.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }

private:
    eng::RefPtr<BaseSprite> m_board;
    eng::RefPtr<AchieveView> m_view;
    eng::RefPtr<BaseButton> m_backBtn;
};
