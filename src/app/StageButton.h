#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <string>

namespace eng {
class ScrollView;
class Sprite;
}
class BaseButton;
class BaseLabelBMFont;
class BaseSprite;

/// One stage on the stage map: its picture by status, the stage number, the
/// lock flag, the pulsing marker of the stage to play next and its stars. It
/// lives in the map's scrolled content; a press that the map turns into a drag
/// is no click.
class StageButton : public BaseNode {
public:
    enum StageBtnStatus { Locked = 0, Current = 1, Passed = 2 };

    static StageButton* create();
    bool init() override;

    void setStageNum(int num) { m_stageNum = num; }
    int getStageNum() const { return m_stageNum; }
    void setStatus(int status) { m_status = status; }
    int getStatus() const { return m_status; }
    void setStarCount(int stars) { m_starCount = stars; }
    int getStarCount() const { return m_starCount; }
    void setBoss(bool boss) { m_boss = boss; }
    bool isBoss() const { return m_boss; }
    void setPopupTime(float seconds) { m_popupTime = seconds; }
    float getPopupTime() const { return m_popupTime; }
    /// The map's scroll view; not owned, it outlives its buttons.
    void setScroller(eng::ScrollView* scroller) { m_scroller = scroller; }
    eng::ScrollView* getScroller() const { return m_scroller; }

    /// Squashes and stretches the picture once, in three quarters of the pop-up time.
    void runPopup();
    /// Pictures, stars, number, visibility and layout for the current fields.
    void refreshUI() { updateBtn(); }
    void updateBtn();

    bool ccTouchBegan(const eng::Touch& touch) override;
    void ccTouchEnded(const eng::Touch& touch) override;

    BaseButton* getStageImage() const { return m_stageImg.get(); }
    BaseSprite* getLockFlag() const { return m_lockFlag.get(); }
    BaseLabelBMFont* getNumLabel() const { return m_numLabel.get(); }
    BaseSprite* getMarker() const { return m_marker.get(); }
    BaseSprite* getStars() const { return m_stars.get(); }
    /// The picture shown for the status, as its frame name.
    const std::string& getStageImageName() const { return m_stageImgName; }

    /// A map scroll of more than this since the press turns the press into a drag.
    static constexpr float kDragThreshold = 0.1f;

protected:
    ~StageButton() override;

private:
    void updateStatusDisplay();
    void updateStarDisplay();
    void updateStageNumDisplay();
    void updateElementVisible();
    void updateLayout();
    float scrollOffsetY() const;

    int m_stageNum = 0;
    int m_status = Locked;
    int m_starCount = 0;
    bool m_boss = false;
    float m_popupTime = 0.4f;
    eng::ScrollView* m_scroller = nullptr;
    float m_touchStartOffsetY = 0;

    eng::RefPtr<eng::Node> m_content; ///< holds the picture, the lock flag and the number; it pops
    eng::RefPtr<BaseButton> m_stageImg;
    std::string m_stageImgName;
    eng::RefPtr<BaseSprite> m_lockFlag;
    eng::RefPtr<BaseLabelBMFont> m_numLabel;
    eng::RefPtr<BaseSprite> m_marker;
    std::string m_markerName;
    eng::RefPtr<BaseSprite> m_stars;
};
