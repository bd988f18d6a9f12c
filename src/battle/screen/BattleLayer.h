#pragma once

#include "battle/BattleControl.h"
#include "ui/BaseLayer.h"

#include <functional>

class BattleBoardBase;
class GamePausePanel;

/// The battle page: it loads the battle's sheets and fonts, holds one board
/// (free play or stage, by game mode) and the pause panel. A battle paused
/// before a scene change is paused again when the page enters the screen.
class BattleLayer : public BaseLayer, public BattleControl {
public:
    /// Makes the stage board in place of `GateBattleBoard` (tests).
    using BoardCreator = std::function<BattleBoardBase*()>;

    static BattleLayer* create();
    bool init() override;
    void onEnter() override;

    /// `Main` builds the free-play board, `Gate` the stage board; any other
    /// mode logs one line and builds none.
    void switchGameMode(int mode, int subMode);
    void pauseGame() override;
    void resumeGame() override;
    bool isPaused() override { return BattleControl::isPaused(); }
    /// Pauses the battle under the pause panel; nothing when already paused.
    void pauseShowDialog();

    BattleBoardBase* getBoard() const { return m_board; }
    GamePausePanel* getPausePanel() const { return m_pausePanel; }

    /// Installs the stage board's maker (an empty one removes it) and answers the old one.
    static BoardCreator setGateBoardCreator(BoardCreator creator);

    void onPanelOk(eng::Node* sender);
    void onPanelContinue(eng::Node* sender);
    void onPanelQuit(eng::Node* sender);

protected:
    ~BattleLayer() override;

private:
    BattleBoardBase* m_board = nullptr;     ///< child
    GamePausePanel* m_pausePanel = nullptr; ///< child while shown
};
