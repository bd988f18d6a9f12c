#pragma once

#include "engine/core/KeyDelegate.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

/// The device keys (back and menu; Escape and F1 on the desktop): either one
/// shows the quit panel over the running screen, never two at once.
class AndroidKeypad final : public eng::Node, public eng::KeyDelegate {
public:
    static AndroidKeypad* create();

    void keyBackClicked() override;
    void keyMenuClicked() override;
    void showDialog();
    bool isDialogShown() const { return m_dialogShown; }

    void onOkClicked(eng::Node* panel);
    void onContinueClicked(eng::Node* panel);
    void onQuitClicked(eng::Node* panel);

private:
    void closePanel();

    bool m_dialogShown = false;
    /// Held so a panel that left with its page (replaced underneath it) is
    /// seen to be gone at the next key, instead of blocking the keys for good.
    eng::RefPtr<eng::Node> m_panel;
    bool m_pausedBattle = false; ///< the panel paused the battle it covers
};
