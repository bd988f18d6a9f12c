#pragma once

#include "engine/core/RefPtr.h"
#include "meta/MainBarPanel.h"
#include "meta/MainSkillInfo.h"
#include "ui/BaseButton.h"
#include "ui/BaseLayer.h"
#include "ui/BaseSprite.h"

class MainChartPanel;
class MainSkillPanel;

/// The free-play main screen (page 2): the top bar, the skill panel or the
/// local chart of the rule set being played, the two side buttons that switch
/// between them, the ready button that leads to the prop choice and the back
/// button to the title. The scene manager keeps it while the player goes to
/// the prop choice, battles and results, and refreshes it on each return.
class MainLayer : public BaseLayer {
public:
    static constexpr int kConfirmDialogTag = 2100;
    static constexpr int kBarStyle = MainBarPanel::BarAll;

    static MainLayer* create();
    bool init() override;
    /// Each entry slides the buttons in and may start a guide or the daily mission.
    void onEnter() override;

    void refreshBarPanel(int type);
    void reloadChartData();
    void reloadSkillData();
    /// Buys the next level of the offer's skill (the level is raised before the
    /// price is taken, and both are stored together), then shows the new level and wallet.
    void skillUp(const MainSkillInfo& info);
    /// Shows one of the two panels and hides the other; another node is logged.
    void showPanel(BaseNode* panel);
    void switchToChartPanel();
    void switchToSkillPanel();
    bool isInChartsPanel() const;
    /// Chart source `type`; `slideTip` 1 runs the panel's scroll hint.
    void activeChartPanel(int type, int slideTip);
    void refreshChartsBtn();
    void refreshDailyMission();
    void showGuideWelcome();
    void showGuideSkill();
    void refreshLoginBtn(bool, int) {}

    void onStartBtnClicked(eng::Node* sender);
    void onBackClicked(eng::Node* sender);
    void onSkillBarBtnClicked(eng::Node* sender);
    void onNetChartsBtnClicked(eng::Node* sender);

    MainBarPanel* getBarPanel() const { return m_barPanel.get(); }
    MainSkillPanel* getSkillPanel() const { return m_skillPanel.get(); }
    MainChartPanel* getChartPanel() const { return m_chartPanel.get(); }
    BaseButton* getSkillBtn() const { return m_skillBtn.get(); }
    BaseButton* getChartsBtn() const { return m_chartsBtn.get(); }
    BaseButton* getReadyBtn() const { return m_readyBtn.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    const MainSkillInfo& getSkillInfo() const { return m_skillInfo; }

protected:
    ~MainLayer() override;

private:
    void showMessageGuide(const std::string& message, ClickHandler done);
    void onGuideWelcomeDone(eng::Node* sender);
    void onGuideSkillRead(eng::Node* sender);
    void onGuideSkillDone(eng::Node* sender);

    eng::RefPtr<BaseSprite> m_background;
    eng::RefPtr<MainBarPanel> m_barPanel;
    eng::RefPtr<MainSkillPanel> m_skillPanel;
    eng::RefPtr<MainChartPanel> m_chartPanel;
    eng::RefPtr<BaseButton> m_skillBtn;
    eng::RefPtr<BaseButton> m_chartsBtn;
    eng::RefPtr<BaseButton> m_readyBtn;
    eng::RefPtr<BaseButton> m_backBtn;
    MainSkillInfo m_skillInfo;
};
