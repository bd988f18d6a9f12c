#pragma once

#include "engine/core/RefPtr.h"
#include "meta/MainBarCoin.h"
#include "meta/MainBarGem.h"
#include "meta/MainBarHp.h"
#include "ui/BaseNode.h"

/// The top bar of the home, prop and exchange screens: up to three bars
/// (hearts, coins, gems) centred as a group along the top edge. Touching a bar
/// takes back any prop choice in progress and opens the exchange page.
///
/// The panel is window-sized; place it at (0, 0) with anchor (0, 0).
class MainBarPanel : public BaseNode {
public:
    /// Bits of `setPanelStyle`.
    enum BarPanelStyle { BarHp = 1, BarCoin = 2, BarGem = 4, BarAll = 7 };
    /// What `refreshPanel` brings up to date.
    enum BarRefreshTypes { RefreshAll = 0, RefreshHpIcon = 1, RefreshHpLabel = 2 };

    static constexpr float kBarGap = 14;
    static constexpr float kBarCenterFromTop = 33;
    /// The exchange rule each bar opens the exchange with.
    static constexpr int kExchangeHp = 2, kExchangeCoin = 3, kExchangeGem = 4;

    static MainBarPanel* create();
    bool init() override;

    /// Chooses the bars and lays them out (bars already made are kept).
    void setPanelStyle(int style);
    int getPanelStyle() const { return m_panelStyle; }
    void updateLayout();

    void refreshPanel(int type);
    void refreshHpBar(int type);
    void refreshCoinBar();
    void refreshGemBar();
    /// Disables (true) or enables touches on every bar.
    void freezePanels(bool freeze);

    /// Coins set aside by a screen but not yet taken from the wallet: the coin
    /// bar shows the wallet less this amount.
    void setReservedCoins(int coins);
    int getReservedCoins() const { return m_reservedCoins; }

    MainBarHp* getBarHp() const { return m_barHp.get(); }
    MainBarCoin* getBarCoin() const { return m_barCoin.get(); }
    MainBarGem* getBarGem() const { return m_barGem.get(); }

    void onHpClicked(eng::Node* sender);
    void onCoinClicked(eng::Node* sender);
    void onGemClicked(eng::Node* sender);

protected:
    ~MainBarPanel() override;

private:
    void openExchange(int rule);

    int m_panelStyle = 0;
    int m_reservedCoins = 0;
    bool m_frozen = false;
    eng::RefPtr<MainBarHp> m_barHp;
    eng::RefPtr<MainBarCoin> m_barCoin;
    eng::RefPtr<MainBarGem> m_barGem;
};
