#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <string>

namespace eng {
class Scale9Sprite;
}
class BaseLabel;
class BaseSprite;

/// The tutorial widget: a dark mask over the whole window with either a
/// character and a speech box (a message guide, dismissed by a tap anywhere)
/// or a bobbing arrow at one rectangle left undarkened (an indicator guide,
/// dismissed only by a tap inside it). Taps are swallowed from the start and
/// dismiss only once the arrow has bobbed once. On dismissal it calls its
/// owner's handlers and removes itself: the owner keeps no pointer to it.
///
/// Owners place it at (0, 0) with anchor (0, 0) in their page layer.
class RoleGuide : public BaseNode {
public:
    static constexpr int kDefaultPriority = 50;
    static constexpr uint8_t kMaskAlpha = 140;

    static RoleGuide* create();
    bool init() override;

    void setGuideMsg(const std::string& text);
    void setTouchFullScreen(bool on) { m_touchFullScreen = on; }
    bool getTouchFullScreen() const { return m_touchFullScreen; }
    void setOnlyIndicator(bool on) { m_onlyIndicator = on; }
    bool getOnlyIndicator() const { return m_onlyIndicator; }
    void setIndFromBottom(bool on) { m_indFromBottom = on; }
    bool getIndFromBottom() const { return m_indFromBottom; }
    void setWaitTime(float seconds) { m_waitTime = seconds; }
    float getWaitTime() const { return m_waitTime; }

    /// The target in window coordinates; the touch area is laid over it.
    void setDestRect(const eng::Rect& rect);
    const eng::Rect& getDestRect() const { return m_destRect; }
    /// The rectangle an indicator points at for a widget whose lower-left world
    /// corner is `corner` and scaled size `size`: 20 % larger on every side.
    static eng::Rect indicatorRectFor(const eng::Vec2& corner, const eng::Size& size);

    /// Both handlers share the one target (not retained; it must outlive the guide).
    void setOnSubmit(eng::Node* target, ClickHandler handler);
    void setOnSubmit(eng::Node* target, ClickDataHandler handler, void* data);

    /// Waits `waitTime`, then moves in.
    void guideMoveInDelay();
    void guideMoveIn();
    void setRoleVisible(bool visible);
    /// The guide's priority p, the mask's p and the target area's p - 1, so the target wins over the mask.
    void setClickPriority(int priority) override;

    bool isLoaded() const { return m_loaded; }
    BaseSprite* getGuideMask() const { return m_guideMask.get(); }
    BaseSprite* getRole() const { return m_role.get(); }
    eng::Scale9Sprite* getMsgBox() const { return m_msgBox.get(); }
    BaseLabel* getMsgLabel() const { return m_msgLabel.get(); }
    BaseSprite* getIndicator() const { return m_indicator.get(); }
    BaseSprite* getIndicatorArea() const { return m_indicatorArea.get(); }

protected:
    ~RoleGuide() override;

private:
    void onMaskClicked(eng::Node* sender);
    void onIndicatorClicked(eng::Node* sender);
    void submit();
    void cutHole();
    void startIndicator();

    eng::RefPtr<BaseSprite> m_guideMask;
    eng::RefPtr<BaseSprite> m_role;
    eng::RefPtr<eng::Scale9Sprite> m_msgBox;
    eng::RefPtr<BaseLabel> m_msgLabel;
    eng::RefPtr<BaseSprite> m_indicator;
    eng::RefPtr<BaseSprite> m_indicatorArea;

    eng::Rect m_destRect;
    bool m_touchFullScreen = false;
    bool m_onlyIndicator = false;
    bool m_indFromBottom = true;
    float m_waitTime = 0.8f;
    bool m_loaded = false;    ///< set at the end of the arrow's first bob
    bool m_submitted = false; ///< a second tap in the same frame must not run the handlers again

    eng::Node* m_submitTarget = nullptr;
    ClickHandler m_submitHandler = nullptr;
    ClickDataHandler m_submitDataHandler = nullptr;
    void* m_submitData = nullptr;
};
