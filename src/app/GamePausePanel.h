#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

class BaseButton;
class BaseSprite;

/// The window-sized quit panel: continue or quit, over the darkened main
/// backdrop, swallowing every touch at its priority. The device keys open it on
/// every page and the battle opens it from its pause button; what continue and
/// quit do is the opener's (handlers on a target node, given the panel).
class GamePausePanel : public BaseNode {
public:
    static constexpr int kDefaultPriority = 500;

    static GamePausePanel* create();
    GamePausePanel();

    bool init() override;
    void onEnter() override;
    /// Leaving the scene for good (removed, or the page beneath replaced) tells
    /// the leave handler once, so an opener that keeps a "shown" flag is never
    /// left believing the panel is still up.
    void cleanup() override;

    /// The panel, its buttons and its backdrop at `priority`.
    void setClickPriority(int priority) override;
    /// The buttons take the same visibility.
    void setVisible(bool visible) override;
    /// Only a dialog background, when one is set, pops.
    void popup() override;

    /// The target is not retained and must outlive the panel's clicks.
    void setOnSubmit(eng::Node* target, ClickHandler ok, ClickHandler onContinue, ClickHandler onQuit);
    void setRevNode(eng::Node* node) { m_revNode = node; }
    eng::Node* getRevNode() const { return m_revNode; }
    void setOkFunc(ClickHandler handler) { m_okFunc = handler; }
    ClickHandler getOkFunc() const { return m_okFunc; }
    void setContinueFunc(ClickHandler handler) { m_continueFunc = handler; }
    ClickHandler getContinueFunc() const { return m_continueFunc; }
    void setQuitFunc(ClickHandler handler) { m_quitFunc = handler; }
    ClickHandler getQuitFunc() const { return m_quitFunc; }
    /// Called with the panel when it leaves the scene for good; the target is not retained.
    void setOnLeave(eng::Node* target, ClickHandler handler);

    void onContinueClicked(eng::Node* sender);
    void onQuitClicked(eng::Node* sender);

    BaseSprite* getMask() const { return m_mask.get(); }
    BaseSprite* getTitleSprite() const { return m_titleSprite.get(); }
    BaseButton* getContinueBtn() const { return m_continueBtn.get(); }
    BaseButton* getQuitBtn() const { return m_quitBtn.get(); }
    /// An optional framed background over the backdrop (removes the one it replaces).
    void setDialogBg(BaseSprite* background);
    BaseSprite* getDialogBg() const { return m_dialogBg.get(); }

protected:
    ~GamePausePanel() override;

private:
    void callHandler(ClickHandler handler);

    eng::RefPtr<BaseSprite> m_mask;
    eng::RefPtr<BaseSprite> m_titleSprite;
    eng::RefPtr<BaseButton> m_continueBtn;
    eng::RefPtr<BaseButton> m_quitBtn;
    eng::RefPtr<BaseSprite> m_dialogBg;

    eng::Node* m_revNode = nullptr;
    ClickHandler m_okFunc = nullptr;
    ClickHandler m_continueFunc = nullptr;
    ClickHandler m_quitFunc = nullptr;
    eng::Node* m_leaveTarget = nullptr;
    ClickHandler m_leaveHandler = nullptr;
};
