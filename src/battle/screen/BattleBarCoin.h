#pragma once

#include "battle/screen/BattleReports.h"
#include "engine/core/RefPtr.h"
#include "ui/BaseNode.h"

#include <deque>

namespace eng {
class Action;
class Sprite;
}
class BaseRollLabel;

/// The coin bar of the free-play board: coins fly from eliminated blocks to
/// its icon, and each landing adds coins by the multiplier the coin was sent
/// with. Landings pair with multipliers in the order the coins were sent,
/// whatever their flight times. The count is what the battle pays at its end.
class BattleBarCoin : public BaseNode, public BattleCoinReport {
public:
    BattleBarCoin() = default;
    static BattleBarCoin* create();
    bool init() override;

    /// `from` is a world point; `multi` the collect multiplier.
    void collectCoinFrom(const eng::Vec2& from, int multi, int upright, float spin) override;

    int getCoinNumBulking() const { return m_coinNum; }
    void setCoinNumBulking(int coins) { m_coinNum = coins; }
    int getSpinScale() const { return m_spinScale; }
    void setSpinScale(int scale) { m_spinScale = scale; }
    /// Called with the count label when it has rolled to the count; not retained.
    void setOnRollFinish(eng::Node* target, ClickHandler handler);
    /// Coins still in the air.
    std::size_t getCoinsInFlight() const { return m_multis.size(); }

    /// One landing: the coins of the oldest multiplier, the label rolled, the icon pulsed.
    void runBottleneckEffect();
    /// Adds the coins of the oldest multiplier (1 when none is waiting).
    void caculateCoinNum();

    eng::Node* getCoinIcon() const { return m_coinIcon; }
    eng::Node* getFlightLayer() const { return m_flights; }
    BaseRollLabel* getCountLabel() const { return m_countLabel; }

protected:
    ~BattleBarCoin() override;

private:
    void onRollFinished(eng::Node* label);

    std::deque<int> m_multis;
    int m_coinNum = 0;
    int m_spinScale = 1;
    eng::Node* m_rollTarget = nullptr;
    ClickHandler m_rollHandler = nullptr;
    eng::RefPtr<eng::Action> m_pulse;
    eng::Node* m_flights = nullptr;      ///< child: the batch the coins fly in
    eng::Node* m_coinIcon = nullptr;     ///< child
    BaseRollLabel* m_countLabel = nullptr; ///< child
};
