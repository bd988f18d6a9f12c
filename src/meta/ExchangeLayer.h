#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

#include <vector>

class BaseButton;
class MainBarPanel;

/// The exchange page: gems for lives or coins, every offer listed whatever bar
/// opened it. Back returns to the page it was opened from.
class ExchangeLayer : public BaseLayer {
public:
    static ExchangeLayer* create();
    bool init() override;

    /// Forwards to the top bar (0 everything, 1 heart icons, 2 heart label).
    void refreshBarPanel(int type);
    /// A PageIds value: where Back returns.
    void setPrevPageId(int pageId) { m_prevPageId = pageId; }
    int getPrevPageId() const { return m_prevPageId; }

    /// The button's data is the rule type of its offer.
    void onPayBtnClicked(eng::Node* sender, void* ruleType);
    void onBackClicked(eng::Node* sender);

    /// The pay buttons, in the order of the offers.
    const std::vector<eng::RefPtr<BaseButton>>& getPayBtns() const { return m_payBtns; }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    eng::Node* getPanel() const { return m_panel.get(); }
    MainBarPanel* getBarPanel() const { return m_barPanel.get(); }

protected:
    ~ExchangeLayer() override;

private:
    int m_prevPageId = 0;
    eng::RefPtr<eng::Node> m_panel;
    std::vector<eng::RefPtr<BaseButton>> m_payBtns;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::RefPtr<MainBarPanel> m_barPanel;
};
