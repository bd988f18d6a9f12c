#pragma once

#include "battle/BlockCell.h"
#include "battle/BlockLook.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDelegate.h"

#include <functional>
#include <string>

class BattleMode;
class BattleBlocksArea;

/// One cell of the board as a scene-graph node: the rule state of `BlockCell`
/// plus its pictures, touch and effects. It lives for the whole battle and is
/// never moved; only its state and pictures change.
///
/// The pictures are kept as the sprite-frame names they show; the drawing of
/// those frames hangs off the blocks area's batch.
class BattleBlock : public eng::Node, public eng::TouchDelegate, public BlockCell {
public:
    using ClickListener = std::function<void(BattleBlock* block, const eng::Touch* touch)>;
    using PropTimeOutListener = std::function<void(BattleBlock* block)>;

    /// Frames by picture; the background's children are all the others.
    struct Pictures {
        std::string background = block_look::kBlank;
        std::string icon = block_look::kBlank;
        std::string ice = block_look::kBlank;
        std::string effect = block_look::kBlank;
        std::string badge = block_look::kBlank;
        uint8_t backgroundOpacity = 255;
    };

    BattleBlock() = default;
    static BattleBlock* create();
    bool init() override;

    BattleMode* getBattleMode() const { return m_battleMode; }
    void setBattleMode(BattleMode* mode) { m_battleMode = mode; }
    const Pictures& getPictures() const { return m_pictures; }
    /// Frame lookup for the optional selected-look icons (none by default).
    static void setFrameExists(block_look::FrameExists exists);

    using BlockCell::getOpacity;
    /// Also sets the background picture's opacity.
    void setOpacity(uint8_t opacity) override;

    virtual void addToBattleBlocksArea(BattleBlocksArea* area, int z);
    virtual void setOnBlockClicked(ClickListener listener) { m_onClicked = std::move(listener); }
    void setOnPropTimeOut(PropTimeOutListener listener) { m_onPropTimeOut = std::move(listener); }

    /// Touch began: a visible, pickable block under the point tells its click
    /// listener. It never claims the touch, so every block under the point is
    /// told and the mode keeps the nearest.
    bool touchBegan(const eng::Touch& touch);
    bool ccTouchBegan(const eng::Touch& touch) override { return touchBegan(touch); }
    /// Registers the block with the touch dispatcher at its click priority
    /// while it is in a running scene (swallowing, though it never claims).
    void setCanTouch(bool on);
    bool getCanTouch() const { return m_canTouch; }
    void onEnter() override;
    void onExit() override;
    /// The world point lies in the block node's bounding box.
    bool isTouchInside(const eng::Vec2& worldPoint) const;
    bool getDoClick() const { return m_doClick; }
    void setDoClick(bool click) { m_doClick = click; }
    int getClickPriority() const { return m_clickPriority; }
    void setClickPriority(int priority);

    void startPropTimer();
    void stopPropTimer();
    void restartPropTimer();

    /// Stops a hint on this cell, then empties the cell, then stops the prop timer.
    void resetBlock() override;

    void hatchFadeIn(float duration, uint8_t opacity);
    void hatchCompleted(uint8_t opacity);
    bool isHatchFadeIn() const { return m_hatchFading; }

    void runSelectedEffect(std::function<void()> done);
    void runElimEffect();
    void runAimBombEffect();
    void runExplodeEffect();
    void runUnlockEffect();

protected:
    void refreshLook(unsigned parts) override;

private:
    BattleMode* m_battleMode = nullptr;
    ClickListener m_onClicked;
    PropTimeOutListener m_onPropTimeOut;
    bool m_hatchFading = false; ///< a hatch fade is held
    Pictures m_pictures;
    bool m_doClick = false;
    int m_clickPriority = 10000;
    bool m_canTouch = false;
};
