#pragma once

#include "ui/BaseNode.h"
#include "ui/ClickHandler.h"

/// Placeholder quit panel: continue or quit, calling its opener's handlers.
class GamePausePanel : public BaseNode {
public:
    static GamePausePanel* create();
    bool init() override;

    /// The target is not retained.
    void setOnSubmit(eng::Node* target, ClickHandler ok, ClickHandler onContinue, ClickHandler quit);
    void onContinueClicked(eng::Node* sender);
    void onQuitClicked(eng::Node* sender);

private:
    eng::Node* m_target = nullptr;
    ClickHandler m_okFunc = nullptr;
    ClickHandler m_continueFunc = nullptr;
    ClickHandler m_quitFunc = nullptr;
};
