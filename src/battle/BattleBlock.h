#pragma once

#include "battle/BlockLook.h"
#include "board/BlockCell.h"
#include "engine/core/Touch.h"
#include "ui/BaseNode.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Action;
class Sprite;
} // namespace eng

class BattleMode;
class BattleBlocksArea;

/// One cell of the board as a scene-graph widget: the rule state of
/// `BlockCell` plus its pictures, touch and effects. It lives for the whole
/// battle and is never moved; only its state and pictures change.
///
/// The background picture (with the other pictures as its children) lives in
/// the blocks area's sprite batch once the block is added to the area; the
/// block node stays the area's child for touch and transient effects.
class BattleBlock : public BaseNode, public BlockCell {
public:
    using ClickListener = std::function<void(BattleBlock* block, const eng::Touch* touch)>;
    using PropTimeOutListener = std::function<void(BattleBlock* block)>;

    /// The frame each picture shows (names with static storage).
    struct Pictures {
        std::string_view background = block_look::kBlank;
        std::string_view icon = block_look::kBlank;
        std::string_view ice = block_look::kBlank;
        std::string_view effect = block_look::kBlank;
        std::string_view badge = block_look::kBlank;
    };

    BattleBlock() = default;
    /// Without `pictures` the block has only its background picture (the host
    /// of its timed effects), for a battle nobody watches.
    static BattleBlock* create(bool pictures = true);
    bool init() override;
    bool init(bool pictures);

    BattleMode* getBattleMode() const { return m_battleMode; }
    void setBattleMode(BattleMode* mode) { m_battleMode = mode; }
    const Pictures& getPictures() const { return m_pictures; }
    eng::Sprite* getBlockBg() const { return m_bg; }
    eng::Sprite* getBlockIcon() const { return m_icon; }
    /// Opacity the background picture shows now (it may be fading).
    uint8_t getShownOpacity() const;
    /// Frame lookup for the optional selected-look icons; the default asks the
    /// sprite-frame cache.
    static void setFrameExists(block_look::FrameExists exists);

    using BlockCell::getOpacity;
    /// Also sets the background picture's opacity (its children follow).
    void setOpacity(uint8_t opacity) override;

    virtual void addToBattleBlocksArea(BattleBlocksArea* area, int z);
    virtual void setOnBlockClicked(ClickListener listener) { m_onClicked = std::move(listener); }
    void setOnPropTimeOut(PropTimeOutListener listener) { m_onPropTimeOut = std::move(listener); }

    /// Touch began: a visible, pickable block under the point tells its click
    /// listener. It never claims the touch, so every block under the point is
    /// told and the mode keeps the nearest.
    bool ccTouchBegan(const eng::Touch& touch) override;
    /// Shows the blank frame in `sprite`.
    void clearSpriteFrame(eng::Sprite* sprite) override;

    void startPropTimer();
    void stopPropTimer();
    void restartPropTimer();

    /// Stops a hint on this cell, then empties the cell, then stops the prop timer.
    void resetBlock() override;

    void hatchFadeIn(float duration, uint8_t opacity);
    void hatchCompleted(uint8_t opacity);
    /// From the fade's start to the hatch's end, whether or not the fade is drawn.
    bool isHatchFadeIn() const { return m_hatchFading; }
    eng::Action* getHatchAction() const { return m_hatchAction; }
    void setHatchAction(eng::Action* action);

    /// The pick wiggle, then `done` (may be empty).
    void runSelectedEffect(std::function<void()> done);
    void runElimEffect();
    void runAimBombEffect();
    void runExplodeEffect();
    void runUnlockEffect();

protected:
    ~BattleBlock() override;
    void refreshLook(unsigned parts) override;

private:
    void show(eng::Sprite* sprite, std::string_view frame);
    static bool framesLoaded();
    static void showLoaded(eng::Sprite* sprite, std::string_view frame);
    /// The background picture and every picture on it hold `opacity`.
    bool picturesShow(uint8_t opacity) const;
    void runBombAimAnimation();
    void runBombFireAnimation();
    /// A one-shot frame animation on a new sprite at the block's centre plus `offset`.
    void playFrames(const char* pattern, int frames, float duration, const eng::Vec2& offset);
    /// The mode draws its effects (see BattleMode::getEffectsShown).
    bool effectsShown() const;

    BattleMode* m_battleMode = nullptr;
    ClickListener m_onClicked;
    PropTimeOutListener m_onPropTimeOut;
    eng::Action* m_hatchAction = nullptr; ///< retained while held
    bool m_hatchFading = false;
    Pictures m_pictures;
    eng::Sprite* m_bg = nullptr;      ///< retained (also held by the batch); the others are its children
    eng::Sprite* m_icon = nullptr;
    eng::Sprite* m_ice = nullptr;
    eng::Sprite* m_effect = nullptr;
    eng::Sprite* m_badge = nullptr;
    eng::Sprite* m_spare = nullptr;
    /// The prop timer may be live: set by every start, cleared when it fires
    /// or is stopped. Clear means the scheduler holds none for this block.
    bool m_propTimerSet = false;
};
