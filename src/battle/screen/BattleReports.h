#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

class BattleBlocksArea;
class BattleBlock;

namespace eng {
class Node;
}

/// What the battle mode reports to on the screen side. Each screen object is
/// optional: a board answers null for what it does not show, and the mode
/// skips that report.

class BattleScoreReport {
public:
    virtual ~BattleScoreReport() = default;
    virtual void addScore(int points) = 0;
};

class BattleClockReport {
public:
    virtual ~BattleClockReport() = default;
    virtual void startTimer() = 0;
    virtual void addDelayTime(int seconds) = 0;
    virtual void addFreezeTime(float seconds) = 0;
    virtual void setGameTotalTime(int seconds) = 0;
    virtual void setBarTotalTime(float seconds) = 0;
};

class BattleCoinReport {
public:
    virtual ~BattleCoinReport() = default;
    /// A coin flies from `point` (world coordinates); side 0/1 and spin shape its flight.
    virtual void collectCoinFrom(const eng::Vec2& point, int amount, int side, float spin) = 0;
};

class StarCatcherReport {
public:
    virtual ~StarCatcherReport() = default;
    virtual void collectStarFrom(const eng::Vec2& point, int amount, int side, float spin) = 0;
};

class TargetItemReport {
public:
    virtual ~TargetItemReport() = default;
    virtual bool isFull() const = 0;
    /// The picture kind the item collects (99 = ice).
    virtual int getBlockType() const { return -1; }
    /// Weight of the item's picture when the stage thunder mode draws new
    /// pictures: a whole number, 0 or more.
    virtual int getBlockRate() const { return 1; }
};

/// The stage target panel (absent in free play).
class TargetPanelReport {
public:
    virtual ~TargetPanelReport() = default;
    virtual bool catcherEmpty() const = 0;
    /// The target item for a picture kind (99 = ice), or null.
    virtual TargetItemReport* findItem(int kind) = 0;
    virtual void collectFrom(const eng::Vec2& point, int kind, TargetItemReport* item) = 0;
    virtual void checkGameOver() = 0;
    /// Every target collected (as of the last `checkGameOver`).
    virtual bool isGameOver() const { return false; }
    /// The target items, by ascending picture kind.
    virtual std::vector<TargetItemReport*> getCatcherItems() { return {}; }
};

/// An in-battle prop button of a stage battle. The board makes it; the mode
/// adds its node to itself, places it and locks or unlocks it with the game.
class PropButtonReport {
public:
    virtual ~PropButtonReport() = default;
    /// The button as a scene node (owned by the scene graph once added).
    virtual eng::Node* getButtonNode() = 0;
    virtual void setCanTouch(bool canTouch) = 0;
    /// Reads the prop count again and redraws.
    virtual void refreshBtn() = 0;
};

/// A notice shown over the board for a while: a title picture and an
/// optional message in a bitmap font, centred on the board.
struct BattleNoticeMessage {
    std::string title;   ///< sprite frame of the title picture
    std::string font;    ///< bitmap font of the message; empty when there is none
    std::string message;
    float seconds = 1;   ///< how long it shows
    int showStyle = 1;
};

/// The battle board as the mode sees it. Every getter may answer null except
/// the blocks area, which every board has.
class BattleBoardReport {
public:
    virtual ~BattleBoardReport() = default;
    virtual BattleBlocksArea* getBattleBlocksArea() = 0;
    virtual BattleScoreReport* getBattleScore() { return nullptr; }
    virtual BattleClockReport* getBattleBarClock() { return nullptr; }
    virtual BattleCoinReport* getBattleBarCoin() { return nullptr; }
    virtual StarCatcherReport* getStarCatcher() { return nullptr; }
    virtual TargetPanelReport* getAnimCatcherPanel() { return nullptr; }
    /// The block's centre in world coordinates.
    virtual eng::Vec2 getBlockCenterPos(BattleBlock* block) = 0;
    /// Starts the big bomb's screen effect, which ends by calling the mode's
    /// `shakeBombAll` and `checkElimResult`.
    virtual void bigBombEffect() {}
    virtual void gameFreeze(bool /*freeze*/) {}
    virtual void settleStage(bool /*won*/) {}
    virtual void updateRoundsLabel(const std::string& /*text*/) {}
    virtual void enableBattleBtns(bool /*enable*/) {}
    virtual void showStartPropGuide() {}
    /// The board's own node, which notices are added to and shakes move; null
    /// for a board that is no node.
    virtual eng::Node* getBoardNode() { return nullptr; }
    /// Makes the in-battle button of a stage prop (`PropItemTypes`) showing
    /// the sprite frame `picture`; null on a board without prop buttons.
    virtual PropButtonReport* createPropButton(int /*propType*/, const std::string& /*picture*/) { return nullptr; }
    virtual void showBattleNotice(const BattleNoticeMessage& /*notice*/) {}
};
