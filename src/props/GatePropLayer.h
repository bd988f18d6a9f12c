#pragma once

#include "ui/BaseLayer.h"

class BaseButton;
class BaseSprite;
class GatePropPanel;
class GateTargetPanel;
class MainBarPanel;

/// The page before a stage battle: the stage's props and targets, the top bar,
/// Start (one life) and Back, and the first-time guide due here. Props are not
/// bought here; the stage props come from awards.
class GatePropLayer : public BaseLayer {
public:
    /// A confirm dialog the scene manager may leave on the page.
    static constexpr int kConfirmDialogTag = 2100;

    static GatePropLayer* create();
    bool init() override;
    void onEnter() override;

    void refreshBarPanel(int type);
    void resetPropPanel();

    void onStartBtnClicked(eng::Node* sender);
    void onBackBtnClicked(eng::Node* sender);
    void onWelcomeGuideDone(eng::Node* guide);
    /// After the heart has flown: the battle page.
    void runBattlePage();

    GatePropPanel* getPropPanel() const { return m_panel; }
    GateTargetPanel* getTargetPanel() const { return m_targetPanel; }
    MainBarPanel* getBarPanel() const { return m_barPanel; }
    BaseButton* getStartBtn() const { return m_startBtn; }
    BaseButton* getBackBtn() const { return m_backBtn; }

protected:
    ~GatePropLayer() override;

private:
    void showGuide();
    void showMessageGuide(const char* textKey);

    GatePropPanel* m_panel = nullptr;        ///< child
    GateTargetPanel* m_targetPanel = nullptr; ///< child
    MainBarPanel* m_barPanel = nullptr;      ///< child
    BaseButton* m_startBtn = nullptr;        ///< child
    BaseButton* m_backBtn = nullptr;         ///< child
    BaseSprite* m_heart = nullptr;           ///< child while it flies
    bool m_starting = false;
};
