#pragma once

#include "battle/screen/BattleReports.h"
#include "props/PropItemTypes.h"
#include "ui/BaseNode.h"

#include <string>

namespace eng {
class Sprite;
}
class BaseLabel;
class BaseSprite;
class BattleMode;
class PropItemsMessage;

/// An in-battle button of a stage prop: the prop's picture with a badge of the
/// uses the inventory holds (a lock while the prop is locked). A tap takes one
/// use, stores the inventory and fires the prop's effect on its battle mode.
class GatePropButton : public BaseNode, public PropButtonReport {
public:
    static constexpr float kBadgeScale = 1.2f;
    static constexpr float kCountFontSize = 24;

    /// `mode` is the battle the button fires on (not owned: the mode is the
    /// button's parent once placed, and outlives it).
    static GatePropButton* create(int propType, const std::string& picture, BattleMode* mode);
    bool init(int propType, const std::string& picture, BattleMode* mode);
    void onEnter() override;

    eng::Node* getButtonNode() override { return this; }
    void setCanTouch(bool canTouch) override { BaseNode::setCanTouch(canTouch); }
    void refreshBtn() override;

    void setPropType(int type) { m_propType = type; }
    int getPropType() const { return m_propType; }
    void setPropCount(int count) { m_propCount = count; }
    int getPropCount() const { return m_propCount; }
    void setBtnImg(const std::string& frame) { m_btnImg = frame; }
    const std::string& getBtnImg() const { return m_btnImg; }

    /// The tap: one use taken and stored, then the effect. Nothing while the
    /// button takes no touches, on an empty board, while locked or at 0 uses.
    void useProp();
    /// Whether the playing stage is the prop's unlock stage (its guide is due there).
    bool isUnlockStage() const;
    bool btnLocked() const;
    bool enoughFreeCount() const { return m_propCount > 0; }
    int queryPropFreeCount() const;
    /// One use fewer on the button and in the stored inventory; false (nothing
    /// changed) when none is left or the inventory cannot be written.
    bool costFreeProp();

    /// The stage a prop unlocks at (the catalogue's).
    static int getUnlockStage(int propType);
    /// The effect a prop fires (`PropEffectTypes`) and the bomb count it sets;
    /// -1 for a type without an effect. With the tip-bomb switch on, the tip
    /// prop bombs one pair instead of showing the hint.
    static int effectFor(int propType, bool tipBomb, int& bombCount);

    BaseSprite* getPicture() const { return m_picture; }
    eng::Sprite* getBadge() const { return m_badge; }
    BaseLabel* getCountLabel() const { return m_countLabel; }
    eng::Sprite* getMask() const { return m_mask; }

protected:
    ~GatePropButton() override;

private:
    void onClicked(eng::Node* sender);
    void popPicture();

    int m_propType = -1;
    int m_propCount = 0;
    std::string m_btnImg;
    BattleMode* m_battleMode = nullptr;
    BaseSprite* m_picture = nullptr;   ///< child
    eng::Sprite* m_mask = nullptr;     ///< child
    eng::Sprite* m_badge = nullptr;    ///< child
    BaseLabel* m_countLabel = nullptr; ///< child of the badge
};
