#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

#include <memory>
#include <vector>

namespace eng {
class SpriteBatchNode;
class TableView;
}
class BaseButton;
class GateMoveBgDelegate;
class MainBarPanel;
class StageButton;

/// The stage map, home page of the campaign: eight map pages scrolling
/// vertically with the stage buttons over them, floating decorations, the
/// side and corner buttons and the first-time guides. The scene manager keeps
/// it until the player goes back to the title and refreshes it on each return.
class GateLayer : public BaseLayer {
public:
    // Z-orders inside the layer.
    static constexpr int kMapZ = 7;
    static constexpr int kButtonsZ = 8;
    static constexpr int kBarPanelZ = 10;
    static constexpr int kOverlayZ = 11; ///< panels, guides and dialogs opened over the map
    // Touch priorities.
    static constexpr int kBarPanelPriority = 1002;
    static constexpr int kButtonsPriority = 1003;
    static constexpr int kMapPriority = 1004;
    static constexpr int kStagePriority = 1005;
    static constexpr int kConfirmDialogTag = 2100;
    static constexpr int kAchievePanelTag = 1801;

    static GateLayer* create();
    bool init() override;
    /// Each entry slides the buttons in, may start the difficulty guide and refreshes the badges.
    void onEnter() override;

    /// Opens stage 0 for a new player, gives every button its status and stars, scrolls to the latest.
    void refreshGateBtns();
    /// Puts the latest open stage's button at mid-height, as far as the map reaches.
    void scrollToLatestGate();
    /// `type` is a bar refresh type: 0 everything, 1 the heart icons, 2 the heart label.
    void refreshBarPanel(int type);
    void refreshEggBtn();
    void refreshAchieveBtn();
    void refreshAchievePanel();
    /// A badge on the lucky box while the keys open it, on the event while its award is due.
    void refreshLuckyBoxBtn();
    void refreshEventBtn();
    // The map shows none of these; the scene manager calls them on every home page.
    void refreshNewbieBtn() {}
    void refreshAwardBtn() {}

    void onStageBtnClicked(eng::Node* sender);
    void onHardBtnClicked(eng::Node* sender);
    void onBackBtnClick(eng::Node* sender);
    void onEggBtnClicked(eng::Node* sender);
    void onAchieveBtnClicked(eng::Node* sender);
    void onLuckyBoxBtnClicked(eng::Node* sender);
    void onEventBtnClicked(eng::Node* sender);
    void updateClickPriority();

    // Guides.
    void startWelcomeGuide();
    void startHardGuide();

    eng::TableView* getMapView() const { return m_table.get(); }
    const std::vector<StageButton*>& getStageBtns() const { return m_stageBtns; }
    GateMoveBgDelegate* getMoveBgDelegate() const { return m_delegate.get(); }
    eng::SpriteBatchNode* getItemBatch() const { return m_itemBatch.get(); }
    BaseButton* getEggBtn() const { return m_eggBtn.get(); }
    BaseButton* getAchieveBtn() const { return m_achieveBtn.get(); }
    BaseButton* getLuckyBoxBtn() const { return m_luckyBoxBtn.get(); }
    BaseButton* getEventBtn() const { return m_eventBtn.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    BaseButton* getHardBtn() const { return m_hardBtn.get(); }
    MainBarPanel* getBarPanel() const { return m_barPanel.get(); }

protected:
    ~GateLayer() override;

private:
    void buildStageButtons();
    void buildMapItems();
    void buildButtons();
    void slideButtonsIn();
    void onWelcomeGuideDone(eng::Node* guide);
    void onStageGuideDone(eng::Node* guide);
    void onHardGuideDone(eng::Node* guide);
    void onHardIndicatorDone(eng::Node* guide);
    /// An indicator guide over `widget`, calling `done` when tapped.
    void showIndicatorOver(eng::Node* widget, ClickHandler done);
    void showMessageGuide(const char* textKey, ClickHandler done);

    std::unique_ptr<GateMoveBgDelegate> m_delegate;
    eng::RefPtr<eng::TableView> m_table;
    std::vector<StageButton*> m_stageBtns; ///< children of the map's content, in stage order
    eng::RefPtr<eng::SpriteBatchNode> m_itemBatch;
    eng::RefPtr<BaseButton> m_eggBtn;
    eng::RefPtr<BaseButton> m_achieveBtn;
    eng::RefPtr<BaseButton> m_luckyBoxBtn;
    eng::RefPtr<BaseButton> m_eventBtn;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::RefPtr<BaseButton> m_hardBtn;
    eng::RefPtr<MainBarPanel> m_barPanel;
};
