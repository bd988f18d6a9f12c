#pragma once

#include "battle/screen/BattleBoardBase.h"
#include "data/GameHistoryInfoMessage.h"

/// The free-play board: background, block area, pause button, score, clock
/// and coin bar over the battle. It warns when little time is left, ends the
/// battle when the clock runs out, lets the remaining blocks explode, pays the
/// coins collected, stores the battle's record and opens the result page.
class BattleBoard : public BattleBoardBase {
public:
    /// The warning overlay shows from this many seconds left.
    static constexpr float kWarningTime = 5.5f;

    BattleBoard() = default;
    static BattleBoard* create();
    bool init() override;

    void switchGameMode(GameModes mode, GameSubModes subMode) override;

    /// The clock's listener, on every step of its countdown.
    void onClockTimeOut(eng::Node* clock);
    const GameHistoryInfoMessage& getGameHistoryInfoMessage() const { return m_record; }
    /// Whether the clock has run out (the battle is ending or over).
    bool isTimeUp() const { return m_timeUp; }

protected:
    ~BattleBoard() override;

private:
    void gameOverTip();
    void shakeGameSettling();
    void luckySpin();
    void showGameOverPage();

    GameHistoryInfoMessage m_record;
    bool m_timeUp = false;
    bool m_pageShown = false;
};
