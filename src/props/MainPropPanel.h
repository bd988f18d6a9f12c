#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/LabelBMFont.h"
#include "props/MainPropItem.h"
#include "ui/BaseLabel.h"
#include "ui/BaseNode.h"
#include "ui/BaseSprite.h"

#include <vector>

class MainBarPanel;

/// The free-play booster choice: eight tiles, the description of the one last
/// chosen, the total of the chosen prices and the daily mission line.
///
/// The chosen prices are set aside, not taken: the wallet keeps them until the
/// battle starts (`submitCostCoin`), so leaving, going to the background or
/// quitting in between loses no coin. The top bar shows the wallet less the
/// amount set aside.
class MainPropPanel : public BaseNode {
public:
    static constexpr int kTiles = 8;

    static MainPropPanel* create();
    bool init() override;

    void onItemClicked(eng::Node* tile);
    /// Whether the wallet covers the choice after tapping `tile`.
    bool coinsEnough(MainPropItem* tile) const;
    int sumItemsTotal() const;
    /// Sets `total` aside and shows it.
    void reqCostCoin(int total);
    void updatePropCounts();
    /// Nothing chosen, nothing set aside, the counts read again.
    void resetPanel();
    void refreshMissionLabel();
    /// -1 shows the default description.
    void setSelectedItem(int item);
    /// Pays the amount set aside, takes the free uses of the chosen props and
    /// hands the choice to the next battle; the wallet and the inventory are
    /// stored together. Answers whether they were stored.
    bool submitCostCoin();

    /// The bar that shows the wallet less the amount set aside (not owned; may be null).
    void setBarPanel(MainBarPanel* bar) { m_bar = bar; }
    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    int getReservedTotal() const { return m_reservedTotal; }
    int getSelectedItem() const { return m_selectedItem; }
    MainPropItem* getItem(int type) const;
    BaseLabel* getDescriptionLabel() const { return m_description.get(); }
    eng::LabelBMFont* getTotalLabel() const { return m_totalLabel.get(); }
    BaseLabel* getMissionLabel() const { return m_missionLabel.get(); }
    BaseLabel* getTotalTitle() const { return m_totalTitle.get(); }

protected:
    ~MainPropPanel() override;

private:
    /// Whether selecting `type` drops `other`: the four single boosters and the four-in-one exclude each other.
    static bool excludes(int type, int other);

    std::vector<eng::RefPtr<MainPropItem>> m_items;
    int m_selectedItem = -1;
    int m_reservedTotal = 0;
    bool m_touchEnabled = true;
    MainBarPanel* m_bar = nullptr;
    eng::RefPtr<BaseSprite> m_bg;
    eng::RefPtr<BaseLabel> m_description;
    eng::RefPtr<BaseLabel> m_totalTitle;
    eng::RefPtr<eng::Sprite> m_totalIcon;
    eng::RefPtr<eng::LabelBMFont> m_totalLabel;
    eng::RefPtr<BaseLabel> m_missionLabel;
};
