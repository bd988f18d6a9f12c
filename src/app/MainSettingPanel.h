#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

class BaseButton;
class BaseSprite;
class BaseSwitcher;

/// The window-sized settings panel: the sound switch on the main panel picture,
/// over the darkened main backdrop. Back fades the window to black and removes
/// the panel.
class MainSettingPanel : public BaseNode {
public:
    static constexpr int kDefaultPriority = 108;
    static constexpr float kCloseFadeTime = 0.4f;

    static MainSettingPanel* create();
    MainSettingPanel();

    bool init() override;
    /// Lays the panel out again.
    void setContentSize(const eng::Size& size) override;
    void updateLayout();
    /// The panel and its backdrop at `priority`; the switch and the back button one before.
    void setClickPriority(int priority) override;
    /// The switch follows.
    void setVisible(bool visible) override;

    /// Stores the switch's state as the sound setting when it differs from it.
    void soundBtnSwitch(eng::Node* sender, void* data);
    void onBackClicked(eng::Node* sender);

    BaseSprite* getMask() const { return m_mask.get(); }
    BaseSprite* getPanel() const { return m_panel.get(); }
    BaseSprite* getTitleSprite() const { return m_titleSprite.get(); }
    BaseSprite* getSoundSprite() const { return m_soundSprite.get(); }
    BaseSwitcher* getSoundSwitch() const { return m_soundSwitch.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    bool isClosing() const { return m_closing; }

protected:
    ~MainSettingPanel() override;

private:
    eng::RefPtr<BaseSprite> m_mask;
    eng::RefPtr<BaseSprite> m_panel;
    eng::RefPtr<BaseSprite> m_titleSprite;
    eng::RefPtr<BaseSprite> m_soundSprite;
    eng::RefPtr<BaseSwitcher> m_soundSwitch;
    eng::RefPtr<BaseButton> m_backBtn;
    bool m_closing = false;
};
