#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

#include <string>

class BaseLayer;

namespace eng {
class ClippingNode;
class SpriteFrame;
class Texture;
}

/// An image button with an image caption. A press plays the button's sound and
/// bounces it (scale effect), or shows the pressed images, or a highlight; the
/// click comes once the bounce is over, while a click ban on the current page
/// keeps a second tap from landing during the bounce. Handlers are called with
/// the button; they may switch pages or remove the button.
class BaseButton : public BaseNode {
public:
    static BaseButton* create();
    /// The image file, resolved into the resource folder.
    static BaseButton* create(const std::string& file);
    /// An invisible button: a touch area of that size.
    static BaseButton* createWithSize(const eng::Size& size);
    static BaseButton* createWithTexture(eng::Texture* texture);
    static BaseButton* createWithSpriteFrame(eng::SpriteFrame* frame);
    static BaseButton* createWithSpriteFrameName(const std::string& name);

    BaseButton();

    bool init() override;
    virtual bool initWithSize(const eng::Size& size);
    virtual bool initWithTexture(eng::Texture* texture);
    virtual bool initWithSpriteFrame(eng::SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithFile(const std::string& file);
    void onEnter() override;
    /// A bounce stopped half-way (the button left with cleanup) would leave the
    /// button thinking it still bounces, and it would never click again.
    void cleanup() override;

    bool ccTouchBegan(const eng::Touch& touch) override;
    void ccTouchMoved(const eng::Touch& touch) override;
    void ccTouchEnded(const eng::Touch& touch) override;
    /// A press the engine takes away is a release outside: no click, ban lifted.
    void ccTouchCancelled(const eng::Touch& touch) override;

    /// Setting one kind of handler clears the other; the target is not retained.
    void setOnClicked(eng::Node* target, ClickHandler handler) override;
    virtual void setOnClicked(eng::Node* target, ClickDataHandler handler, void* data);

    /// "button/blueHBtn.png" -> "button/blueHBtnDown.png" (".jpg" likewise); empty
    /// when the name has neither ending.
    static std::string pressedFrameName(const std::string& name);

    /// The pressed images: the frames named with "Down" before ".png" (or ".jpg").
    virtual void addBtnImgDown();
    virtual void removeBtnImgDown();
    /// A white shine of 60/255 cut to the image's shape, laid over the image.
    virtual void addBtnHighLight();
    virtual void removeBtnHighLight();
    /// Up by 0.2 and back in 0.3 s, eased; ignored while a bounce runs.
    virtual void addBtnScale();
    virtual void removeBtnScale();

    /// Shows the frame as the caption (an empty name shows nothing new).
    void setLabelFrameName(const std::string& name);
    const std::string& getLabelFrameName() const { return m_labelFrameName; }
    void setLabelOffset(const eng::Vec2& offset);
    const eng::Vec2& getLabelOffset() const { return m_labelOffset; }
    void setLabelScale(float scale);
    float getLabelScale() const { return m_labelScale; }
    /// Shows each frame given (null ones are skipped) and lays out again.
    void setDisplayFrame(eng::SpriteFrame* image, eng::SpriteFrame* label);
    /// Remembers the name and shows that frame as the image.
    bool setDisplayFrameByName(const std::string& name);
    bool setBtnBg(const std::string& name) { return setDisplayFrameByName(name); }
    const std::string& getBgFrameName() const { return m_bgFrameName; }
    /// The button takes the image's size; image, clip and caption are centred.
    void updateBtnLayout();

    void setSound(const std::string& key) { m_sound = key; }
    /// The sound of every back, close and quit button.
    void setSoundBack() { m_sound = "btnBack"; }
    const std::string& getSound() const { return m_sound; }
    void setAutoBan(bool on) { m_autoBan = on; }
    bool getAutoBan() const { return m_autoBan; }
    void setCheckTouchInside(bool on) { m_checkTouchInside = on; }
    bool getCheckTouchInside() const { return m_checkTouchInside; }
    void setImgDownEffect(bool on) { m_imgDownEffect = on; }
    bool getImgDownEffect() const { return m_imgDownEffect; }
    void setHighLightEffect(bool on) { m_highLightEffect = on; }
    bool getHighLightEffect() const { return m_highLightEffect; }
    void setScaleEffect(bool on) { m_scaleEffect = on; }
    bool getScaleEffect() const { return m_scaleEffect; }
    void setScaleDuration(float seconds) { m_scaleDuration = seconds; }
    float getScaleDuration() const { return m_scaleDuration; }
    bool isScaleRunning() const { return m_scaleUpRunning || m_scaleDownRunning; }
    bool isReleasePending() const { return m_releasePending; }
    void setBgScale(const eng::Vec2& scale) { m_bgScale = scale; }
    const eng::Vec2& getBgScale() const { return m_bgScale; }

    /// The "new" badge with the default frame, animated.
    void setHasNew(bool on) { setHasNew(on, m_hasNewImg, true); }
    void setHasNew(bool on, const std::string& frameName, bool animate);
    bool getHasNew() const { return m_hasNew; }
    void setHasNewImg(const std::string& frameName) { m_hasNewImg = frameName; }
    const std::string& getHasNewImg() const { return m_hasNewImg; }
    void setHasNewOffset(const eng::Vec2& offset);
    const eng::Vec2& getHasNewOffset() const { return m_hasNewOffset; }
    eng::Sprite* getNewBadge() const { return m_newBadge.get(); }

    /// A light sweep across the image every 3.2 s, starting `delay` (at most 2.2) into each cycle.
    void setSparkEffect(bool on, float delay);
    bool getSparkEffect() const { return m_sparkEffect; }
    eng::ClippingNode* getSparkClip() const { return m_sparkClip.get(); }
    eng::Sprite* getSparkSprite() const { return m_sparkSprite.get(); }
    eng::Sprite* getHighLightSprite() const { return m_highLightSprite.get(); }

    BaseSprite* getBgSprite() const { return m_bgSprite.get(); }
    BaseSprite* getBtnLabel() const { return m_btnLabel.get(); }
    /// Replaces the caption sprite (laid out as the caption).
    void setBtnLabel(BaseSprite* label);

protected:
    ~BaseButton() override;

    /// Runs the handlers unless a bounce still runs, then lifts the ban of the current page.
    void performClickFinished();
    void onScaleUpDone();
    void onScaleDownDone();

private:
    bool attachImage(BaseSprite* image, const std::string& frameName);
    bool pressable() const;
    void addBan();
    void removeBan();
    void sweepSpark(float duration);
    void placeNewBadge();

    eng::RefPtr<BaseSprite> m_bgSprite;
    std::string m_bgFrameName;
    eng::RefPtr<BaseSprite> m_btnLabel;
    std::string m_labelFrameName;
    eng::Vec2 m_labelOffset;
    float m_labelScale = 1;

    ClickDataHandler m_clickDataHandler = nullptr;
    void* m_clickData = nullptr;

    bool m_scaleEffect = true;
    bool m_imgDownEffect = false;
    bool m_highLightEffect = false;
    bool m_sparkEffect = false;
    bool m_checkTouchInside = true;
    bool m_autoBan = true;
    /// The page this press banned: lifted when the press ends, whatever page is current then.
    eng::RefPtr<BaseLayer> m_bannedPage;

    bool m_scaleUpRunning = false;
    bool m_scaleDownRunning = false;
    bool m_releasePending = false;
    float m_scaleBase = 1;
    float m_scaleDuration = 0.3f;
    eng::Vec2 m_touchEndPos;

    std::string m_sound = "btnClick";

    bool m_hasNew = false;
    std::string m_hasNewImg = "icons/newNotify.png";
    eng::Vec2 m_hasNewOffset;
    eng::RefPtr<eng::Sprite> m_newBadge;

    eng::RefPtr<eng::Sprite> m_sparkSprite;
    eng::RefPtr<eng::ClippingNode> m_sparkClip;
    eng::RefPtr<eng::Sprite> m_highLightSprite;
    eng::Vec2 m_bgScale{1, 1};
};
