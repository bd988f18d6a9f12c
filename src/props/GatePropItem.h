#pragma once

#include "ui/BaseNode.h"

#include <string>

namespace eng {
class Sprite;
}
class BaseLabel;
class BaseSprite;

/// A stage prop's tile on the stage prop screen: the prop's picture on its
/// button, a badge with the uses the inventory holds (a lock while locked) and
/// a foot line. Props are not bought here, so the tile shows no price.
class GatePropItem : public BaseNode {
public:
    enum BtnStatus { StatusNormal = 0, StatusSelected = 1, StatusLocked = 2 };
    static constexpr float kWidth = 140;
    static constexpr float kHeight = 182;
    static constexpr int kClickPriority = 900;

    static GatePropItem* create(int propType);
    bool init(int propType);

    void setPropType(int type);
    int getPropType() const { return m_propType; }
    void setBtnStatus(int status);
    int getBtnStatus() const { return m_btnStatus; }
    void setFree(bool free);
    bool getFree() const { return m_free; }
    void setFreeCount(int count);
    int getFreeCount() const { return m_freeCount; }
    int getUnlockStage() const;
    /// Locked while the furthest stage reached is below the prop's unlock stage.
    void updateLockStatus(int maxReachStage);
    void updateLayout();

    BaseSprite* getButton() const { return m_button; }
    BaseSprite* getPicture() const { return m_picture; }
    BaseSprite* getBadge() const { return m_badge; }
    BaseLabel* getBadgeLabel() const { return m_badgeLabel; }
    BaseLabel* getFootLabel() const { return m_footLabel; }

protected:
    ~GatePropItem() override;

private:
    void onClicked(eng::Node* sender);

    int m_propType = -1;
    int m_btnStatus = StatusNormal;
    bool m_free = false;
    int m_freeCount = 0;
    BaseSprite* m_button = nullptr;     ///< child
    BaseSprite* m_picture = nullptr;    ///< child of the button
    BaseSprite* m_badge = nullptr;      ///< child of the button
    BaseLabel* m_badgeLabel = nullptr;  ///< child of the badge
    BaseSprite* m_foot = nullptr;       ///< child
    BaseLabel* m_footLabel = nullptr;   ///< child of the foot
};
