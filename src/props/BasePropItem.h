#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/BaseLabel.h"
#include "ui/BaseNode.h"

#include <string>

/// A prop tile of the prop choice screens, 140 x 182: the prop's picture on a
/// button whose look follows the status (normal, selected, locked), a corner
/// badge with the free uses or a lock, and a foot with the price, "free",
/// "selected" or the stage that unlocks it. Every setter lays it out again.
class BasePropItem : public BaseNode {
public:
    enum BtnStatus { StatusNormal = 0, StatusSelected = 1, StatusLocked = 2 };
    static constexpr float kWidth = 140;
    static constexpr float kHeight = 182;
    static constexpr int kTouchPriority = 900;

    static BasePropItem* create();
    bool init() override;

    void setPropType(int type);
    int getPropType() const { return m_propType; }
    void setBtnStatus(int status);
    int getBtnStatus() const { return m_btnStatus; }
    void setFree(bool free);
    bool getFree() const { return m_free; }
    void setFreeCount(int count);
    int getFreeCount() const { return m_freeCount; }
    void setCost(int coins) { m_cost = coins; }
    int getCost() const { return m_cost; }
    /// 0 when a free use is there, else the price.
    int getRealCost() const { return m_free ? 0 : m_cost; }
    int getUnlockStage() const { return getUnlockStage(m_propType); }
    static int getUnlockStage(int type);
    /// Locked while `maxReachStage` is below the unlock stage, else normal.
    void updateLockStatus(int maxReachStage);
    /// The target is not retained; it must outlive the tile.
    void setOnItemClicked(eng::Node* target, ClickHandler handler);

    /// Props 0-7 and 9-12; any other value logs and answers "blank.png".
    static std::string getImgByProp(int type);
    /// Coin, lives, prop (the prop's picture) and gem awards; any other type logs.
    static std::string getImgByAwardType(int awardType, int propType);

    /// The stage prop screen's tile lays itself out its own way.
    virtual void updateLayout();

    eng::Sprite* getButton() const { return m_button.get(); }
    eng::Sprite* getPropSprite() const { return m_prop.get(); }
    eng::Sprite* getBadge() const { return m_badge.get(); }
    BaseLabel* getBadgeLabel() const { return m_badgeLabel.get(); }
    eng::Sprite* getCoinIcon() const { return m_coinIcon.get(); }
    BaseLabel* getFootLabel() const { return m_footLabel.get(); }

protected:
    ~BasePropItem() override;
    void ccTouchEnded(const eng::Touch& touch) override;

private:
    void onTapped(eng::Node* sender);

    int m_propType = -1;
    int m_btnStatus = StatusNormal;
    bool m_free = false;
    int m_freeCount = 0;
    int m_cost = 0;
    eng::Node* m_itemTarget = nullptr;
    ClickHandler m_itemHandler = nullptr;
    eng::RefPtr<eng::Sprite> m_button;
    eng::RefPtr<eng::Sprite> m_prop;
    eng::RefPtr<eng::Sprite> m_badge;
    eng::RefPtr<BaseLabel> m_badgeLabel;
    eng::RefPtr<eng::Sprite> m_foot;
    eng::RefPtr<eng::Sprite> m_coinIcon;
    eng::RefPtr<BaseLabel> m_footLabel;
};
