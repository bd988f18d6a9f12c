#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

#include <string>

/// One bar of the top bar panel: a stretched pill with a head picture at its
/// left, a bitmap-font count and a plus sign at its right end. The whole bar
/// is a button: pressing shows the lit pill, releasing inside plays the click
/// and calls the handler. Touches count in the bar's bounds widened by 4
/// points to the left, 12 to the right and 32 downwards, so a thumb at the
/// top edge of the screen still hits it.
class MainBarBase : public BaseNode {
public:
    static constexpr float kBarHeight = 54;

    /// A bar `width` points wide with the label in `fntFile`.
    bool initWithWidth(float width, const std::string& fntFile);

    bool ccTouchBegan(const eng::Touch& touch) override;
    void ccTouchEnded(const eng::Touch& touch) override;
    void ccTouchCancelled(const eng::Touch& touch) override;
    bool isTouchInside(const eng::Vec2& worldPoint) const override;

    /// Registers for touches unless frozen; called on entry, so a bar of a page
    /// never shown takes no tap meant for the page over it.
    void enterStage();
    void setFrozen(bool frozen);

    void addBtnImgDown();
    void removeBtnImgDown();
    bool isPressed() const;

    eng::LabelBMFont* getLabel() const { return m_label.get(); }
    BaseSprite* getHead() const { return m_head.get(); }
    eng::Sprite* getPlusSprite() const { return m_plus.get(); }

protected:
    ~MainBarBase() override;

    /// The picture at the bar's left; "blank.png" here.
    virtual void initBarHead();
    /// Places the head at the left, centred on the bar's height.
    void placeHead(BaseSprite* head, float left);
    /// The label's left end, 6 points below the middle, as the bars place it.
    void placeLabel(float left);
    /// The idle bounce of a head picture: a pause of `minPause` to `maxPause`
    /// seconds, then a squash to `squash`, a stretch to `stretch` and back, again and again.
    static void runIdleBounce(eng::Node* target, float minPause, float maxPause, const eng::Vec2& squash,
                              const eng::Vec2& stretch);

    bool m_frozen = false;
    eng::RefPtr<eng::Scale9Sprite> m_bg;
    eng::RefPtr<eng::Scale9Sprite> m_bgDown;
    eng::RefPtr<BaseSprite> m_head;
    eng::RefPtr<eng::LabelBMFont> m_label;
    eng::RefPtr<eng::Sprite> m_plus;
};
