#pragma once

#include "ui/BaseNode.h"

#include <string>

namespace eng {
class Sprite;
}
class BaseLabelBMFont;

/// A short rising notice over the board: a title (a picture or a text) above
/// a message. Colour and opacity reach all three parts, so a fade fades the
/// whole notice. Once shown it animates by its style, tells its done listener
/// and removes itself.
class BattleHitShow : public BaseNode {
public:
    enum ShowStyles {
        StyleDefault = 0,
        StylePopup = 1,
        StylePopup2 = 2,
    };
    using DoneHandler = void (eng::Node::*)();

    BattleHitShow() = default;
    static BattleHitShow* create();
    bool init() override;

    void setHitMsgTitleSprite(const std::string& frameName);
    void setHitMsgTitleFrom(const std::string& imageFile);
    void setHitMsgTitle(const std::string& text);
    void setHitMsg(const std::string& text);
    void setHitMsgTitleFntFile(const std::string& fntFile);
    void setHitMsgFntFile(const std::string& fntFile);
    void setShowStyle(int style) { m_showStyle = style; }
    int getShowStyle() const { return m_showStyle; }
    void setTotalTime(float seconds) { m_totalTime = seconds; }
    float getTotalTime() const { return m_totalTime; }
    /// Called once when the animation ends; the target is not retained.
    void setOnShowDone(eng::Node* target, DoneHandler handler);
    /// Runs the style's animation; an unknown style does nothing.
    void showNotify();

    void setContentSize(const eng::Size& size) override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    uint8_t getDisplayedOpacity() const override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setColor(const eng::Color3B& color) override;
    const eng::Color3B& getColor() const override;
    const eng::Color3B& getDisplayedColor() const override;
    void updateDisplayedColor(const eng::Color3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override;
    void setCascadeOpacityEnabled(bool enabled) override;
    void setCascadeColorEnabled(bool enabled) override;

    eng::Sprite* getTitleSprite() const { return m_titleSprite; }
    BaseLabelBMFont* getTitleLabel() const { return m_titleLabel; }
    BaseLabelBMFont* getMsgLabel() const { return m_msgLabel; }

protected:
    ~BattleHitShow() override;

private:
    /// The notice's size from its parts, which the layout then follows.
    void updateSize();
    void onShowDone();

    eng::Sprite* m_titleSprite = nullptr;     ///< child
    BaseLabelBMFont* m_titleLabel = nullptr;  ///< child
    BaseLabelBMFont* m_msgLabel = nullptr;    ///< child
    int m_showStyle = StyleDefault;
    float m_totalTime = 1.0f;
    eng::Node* m_doneTarget = nullptr;
    DoneHandler m_doneHandler = nullptr;
};
