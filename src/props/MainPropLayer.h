#pragma once

#include "engine/core/RefPtr.h"
#include "meta/MainBarPanel.h"
#include "props/MainPropPanel.h"
#include "ui/BaseButton.h"
#include "ui/BaseLayer.h"
#include "ui/BaseSprite.h"

/// The free-play prop choice (page 3): the booster panel, the top bar, and the
/// Start button (marked with the life it costs) and Back. Start takes one
/// heart, flies it to the button, then pays the chosen boosters and starts the battle.
class MainPropLayer : public BaseLayer {
public:
    static constexpr int kConfirmDialogTag = 2100;
    static constexpr float kHeartFlight = 1.0f;
    static constexpr float kHeartFade = 0.4f;

    static MainPropLayer* create();
    bool init() override;
    void onEnter() override;

    void resetPropPanel();
    void refreshBarPanel(int type);
    /// The "-1" life mark on `button`; its caption moves left by `offset`.
    static void attachHpCost(BaseButton* button, float offset);

    void onStartClicked(eng::Node* sender);
    void onBackClicked(eng::Node* sender);

    MainPropPanel* getPropPanel() const { return m_panel.get(); }
    MainBarPanel* getBarPanel() const { return m_barPanel.get(); }
    BaseButton* getStartBtn() const { return m_startBtn.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    eng::Sprite* getFlyingHeart() const { return m_heart.get(); }

protected:
    ~MainPropLayer() override;

private:
    void runBattlePage();

    eng::RefPtr<BaseSprite> m_background;
    eng::RefPtr<MainPropPanel> m_panel;
    eng::RefPtr<MainBarPanel> m_barPanel;
    eng::RefPtr<BaseButton> m_startBtn;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::RefPtr<eng::Sprite> m_heart;
};
