#pragma once

#include "engine/core/RefPtr.h"
#include "meta/DigTimeViewDelegate.h"
#include "ui/BaseNode.h"

#include <functional>

class BaseButton;
class BaseLabelBMFont;

/// The count-down to the next dig egg, full screen over a page. The owner
/// registers it with MainDigTimeMgr, which refreshes it once per whole second.
class MainDigTimeView : public BaseNode, public DigTimeViewDelegate {
public:
    static MainDigTimeView* create();
    bool init() override;
    void onExit() override;

    void refreshDigView() override;
    /// Tells the owner an egg is ready, then leaves.
    void eggBirth();
    void onBackClicked(eng::Node* sender);
    /// The targets are not retained and must outlive the view.
    void setOnEggBirth(eng::Node* target, ClickHandler handler);
    void setOnQuitTimeView(eng::Node* target, ClickHandler handler);
    /// The same as a function, run after the handler above.
    void setOnEggBirth(std::function<void()> birth) { m_birth = std::move(birth); }

    BaseLabelBMFont* getTimeLabel() const { return m_timeLabel.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }

protected:
    ~MainDigTimeView() override;

private:
    void forgetRegistration();

    eng::RefPtr<BaseLabelBMFont> m_timeLabel;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::Node* m_birthTarget = nullptr;
    ClickHandler m_birthHandler = nullptr;
    eng::Node* m_quitTarget = nullptr;
    ClickHandler m_quitHandler = nullptr;
    std::function<void()> m_birth;
    bool m_leaving = false;
};
