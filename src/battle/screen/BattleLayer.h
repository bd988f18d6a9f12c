#pragma once

#include "ui/BaseLayer.h"

class FirstBoardScene;

/// Placeholder battle page: the stand-in board until the battle screen exists.
class BattleLayer : public BaseLayer {
public:
    static BattleLayer* create();
    bool init() override;

    void switchGameMode(int mode, int subMode);
    void pauseGame();
    void resumeGame();
    FirstBoardScene* getBoard() const { return m_board; }

private:
    FirstBoardScene* m_board = nullptr; ///< child
};
