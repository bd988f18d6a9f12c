#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

class BaseButton;

/// The five-day sign-in event, full screen over the stage map: sign up, wait
/// five days, collect 1666 coins, sign up again.
class MainEventPanel : public BaseNode {
public:
    static constexpr int kEventCoins = 1666;
    static constexpr int kDialogZ = 100;

    static MainEventPanel* create();
    bool init() override;
    void onEnter() override;

    void updateBtn();
    void onSignBtnClicked(eng::Node* sender);
    void onBackClicked(eng::Node* sender);
    /// The award dialog's OK: it has paid; the panel shows the sign-up again.
    void onAwardOk(eng::Node* dialog);

    BaseButton* getSignBtn() const { return m_signBtn.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }

private:
    eng::RefPtr<BaseButton> m_signBtn;
    eng::RefPtr<BaseButton> m_backBtn;
    bool m_dialogOpen = false;
};
