#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <string>

class BaseButton;
class BaseLabel;
class BaseSprite;

/// The game's modal dialog: a window-sized node that swallows every touch at
/// its priority, over a backdrop, with an optional framed background, a title,
/// a centre text and up to two buttons chosen by style flags. Without handlers
/// a button closes the dialog; with them, closing is the handlers' task (they
/// remove the node they are given).
class BaseLandDialog : public BaseNode {
public:
    enum BaseLandDialogStyle {
        StyleNoBtn = 1,
        StyleOkBtn = 2,
        StyleOkArea = 4,
        StyleBackBtn = 8,
        StyleBackArea = 16,
        StyleCloseCross = 32,
        StyleDialogBg = 64,
    };
    enum BaseLandDialogBgStyle { BgDarkMask = 0, BgMainImage = 1 };

    static constexpr int kDefaultStyle = StyleDialogBg | StyleOkBtn | StyleBackBtn;  // 74
    static constexpr int kDefaultPriority = 100;
    static constexpr uint8_t kDarkMaskAlpha = 80;

    /// Built, handed to the autorelease pool and shown (null when building fails).
    static BaseLandDialog* createWithBtn(int style = kDefaultStyle);

    virtual bool initWithBtn(int style);
    virtual void updateBtns();
    /// The dialog and its backdrop at `priority`, its buttons one before.
    void setClickPriority(int priority) override;
    virtual void onOkClicked(eng::Node* button);
    virtual void onBackClicked(eng::Node* button);

    void onEnter() override;
    /// Showing pops the frame up; the buttons take the same visibility.
    void setVisible(bool visible) override;
    /// The frame pops (when pop-ups are on); the backdrop does not.
    void popup() override;

    /// The target is not retained. The plain and the data forms are kept side by side.
    void setOnSubmit(eng::Node* target, ClickHandler ok, ClickHandler back);
    void setOnSubmit(eng::Node* target, ClickDataHandler ok, void* okData, ClickDataHandler back, void* backData);
    void setRevNode(eng::Node* node) { m_revNode = node; }
    eng::Node* getRevNode() const { return m_revNode; }
    void setOkFunc(ClickHandler handler) { m_okFunc = handler; }
    ClickHandler getOkFunc() const { return m_okFunc; }
    void setBackFunc(ClickHandler handler) { m_backFunc = handler; }
    ClickHandler getBackFunc() const { return m_backFunc; }
    void setOkFuncND(ClickDataHandler handler) { m_okFuncND = handler; }
    ClickDataHandler getOkFuncND() const { return m_okFuncND; }
    void setBackFuncND(ClickDataHandler handler) { m_backFuncND = handler; }
    ClickDataHandler getBackFuncND() const { return m_backFuncND; }
    void setOkData(void* data) { m_okData = data; }
    void* getOkData() const { return m_okData; }
    void setBackData(void* data) { m_backData = data; }
    void* getBackData() const { return m_backData; }

    /// Texts show only on a dialog with a framed background; they are kept either way.
    void setTitleMsg(const std::string& text);
    const std::string& getTitleMsg() const { return m_titleMsg; }
    void setCenterMsg(const std::string& text);
    const std::string& getCenterMsg() const { return m_centerMsg; }
    void setCenterFontSize(float size);
    float getCenterFontSize() const { return m_centerFontSize; }
    void setTitleFrameName(const std::string& name);

    void setBgStyle(int style) { m_bgStyle = style; }
    int getBgStyle() const { return m_bgStyle; }
    void setBtnStyle(int style) { m_btnStyle = style; }
    int getBtnStyle() const { return m_btnStyle; }

    /// Each setter removes the part it replaces.
    void setMask(BaseSprite* mask);
    BaseSprite* getMask() const { return m_mask.get(); }
    void setDialogBg(BaseSprite* background);
    void setBg(BaseSprite* background) { setDialogBg(background); }
    BaseSprite* getDialogBg() const { return m_dialogBg.get(); }
    void setTitleSprite(BaseSprite* sprite);
    BaseSprite* getTitleSprite() const { return m_titleSprite.get(); }
    void setOkBtn(BaseButton* button);
    BaseButton* getOkBtn() const { return m_okBtn.get(); }
    void setBackBtn(BaseButton* button);
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    BaseLabel* getTitleLabel() const { return m_titleLabel.get(); }
    BaseLabel* getCenterLabel() const { return m_centerLabel.get(); }

protected:
    BaseLandDialog();
    ~BaseLandDialog() override;

    void updateMsg();

private:
    BaseSprite* makeBackdrop() const;

    int m_btnStyle = kDefaultStyle;
    int m_bgStyle = BgMainImage;
    eng::RefPtr<BaseSprite> m_mask;
    eng::RefPtr<BaseSprite> m_dialogBg;
    eng::RefPtr<BaseSprite> m_titleSprite;
    eng::RefPtr<BaseLabel> m_titleLabel;
    eng::RefPtr<BaseLabel> m_centerLabel;
    eng::RefPtr<BaseButton> m_okBtn;
    eng::RefPtr<BaseButton> m_backBtn;
    std::string m_titleMsg;
    std::string m_centerMsg;
    float m_centerFontSize = 36;

    eng::Node* m_revNode = nullptr;
    ClickHandler m_okFunc = nullptr;
    ClickHandler m_backFunc = nullptr;
    ClickDataHandler m_okFuncND = nullptr;
    ClickDataHandler m_backFuncND = nullptr;
    void* m_okData = nullptr;
    void* m_backData = nullptr;
};
