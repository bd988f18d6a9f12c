#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

class BaseButton;
class BaseLabel;

/// The daily mission, full screen over the main screen: announces today's
/// target, or hands out the bonus battle of a completed mission.
class DailyMission : public BaseNode {
public:
    enum MissionModes { ModeNone = 0, ModeTip, ModeDraw };
    static constexpr int kTargetBase = 200000;
    static constexpr int kTargetStep = 100000;

    static DailyMission* create();
    bool init() override;

    /// Draws today's target (200000, 300000 or 400000) and announces it.
    void dailyMissionTipShow();
    /// Shows the completed mission; it is collected with OK.
    void dailyMissionDraw();
    void onOkClicked(eng::Node* sender);

    MissionModes getMode() const { return m_mode; }
    BaseLabel* getTextLabel() const { return m_text.get(); }
    BaseButton* getOkBtn() const { return m_okBtn.get(); }

protected:
    ~DailyMission() override;

private:
    /// Collects the mission and starts its bonus battle; the mission is stored
    /// as collected only as the battle starts, so a quit before loses nothing.
    void startBonusBattle();

    MissionModes m_mode = ModeNone;
    eng::RefPtr<BaseLabel> m_text;
    eng::RefPtr<BaseButton> m_okBtn;
    bool m_closing = false;
};
