#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseLandDialog.h"

class BaseButton;
class BaseProgressBar;
class BaseSprite;

/// Offered when a stage battle is lost: spend one stored revive and play on,
/// or give up. A countdown gives up by itself half a second after it runs out.
/// The outcome is decided once: after a revive, a give-up or the time-out, the
/// other buttons do nothing, so the opener hears exactly one of its handlers.
class ReviveDialog : public BaseLandDialog {
public:
    static constexpr int kDefaultPriority = 110;
    static constexpr float kAutoReviveTime = 10.0f;
    /// Between the countdown running out and the give-up.
    static constexpr float kTimeOutDelay = 0.5f;

    /// Built, handed to the autorelease pool and shown (null when building fails).
    static ReviveDialog* createWithBtn(int style);
    ReviveDialog();

    bool initWithBtn(int style) override;
    void updateBtns() override;
    /// The base rule, and the revive and bottom-left back buttons one before.
    void setClickPriority(int priority) override;
    /// The revive and bottom-left back buttons follow; the base back button stays hidden.
    void setVisible(bool visible) override;

    /// The target is not retained; the revive and back handlers are given the dialog.
    void setOnSubmit(eng::Node* target, ClickHandler onRevive, ClickHandler onBack);
    void setReviveFunc(ClickHandler handler) { m_reviveFunc = handler; }
    ClickHandler getReviveFunc() const { return m_reviveFunc; }

    /// Spends a revive when one is stored; with none, nothing changes and the countdown goes on.
    void onReviveClicked(eng::Node* sender);
    void onReviveDone();
    void onBackClicked(eng::Node* sender) override;
    void onTimeOut(eng::Node* sender);

    void setAutoRevive(bool on) { m_autoRevive = on; }
    bool getAutoRevive() const { return m_autoRevive; }
    void setAutoReviveTime(float seconds) { m_autoReviveTime = seconds; }
    float getAutoReviveTime() const { return m_autoReviveTime; }
    bool isDecided() const { return m_decided; }

    BaseButton* getReviveBtn() const { return m_reviveBtn.get(); }
    BaseButton* getBottomBackBtn() const { return m_bottomBackBtn.get(); }
    BaseProgressBar* getCountdown() const { return m_countdown.get(); }

protected:
    ~ReviveDialog() override;

private:
    void stopCountdown();

    bool m_autoRevive = true;
    float m_autoReviveTime = kAutoReviveTime;
    bool m_decided = false;  ///< revived, given up or timed out
    eng::RefPtr<BaseButton> m_reviveBtn;
    eng::RefPtr<BaseButton> m_bottomBackBtn;
    eng::RefPtr<BaseProgressBar> m_countdown;
    ClickHandler m_reviveFunc = nullptr;
};
