#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

#include <vector>

class BaseButton;
class BaseNode;

/// The difficulty chooser: the four difficulties of the campaign, one checked,
/// and OK to switch the whole campaign to the checked one. Built anew on every
/// entry; it dies when the player leaves it.
class GateHardLayer : public BaseLayer {
public:
    static constexpr int kCheckMarkTag = 201;
    static constexpr float kItemWidth = 466;
    static constexpr float kItemHeight = 82;

    static GateHardLayer* create();
    bool init() override;

    /// An item for a `StageHardInfo::StageHardTypes` value; another value is
    /// logged and gives an item without a difficulty picture.
    BaseNode* genHardItem(int hardType);
    /// Shows the check mark of the selected item only.
    void refreshSelected();

    void onHardItemClicked(eng::Node* sender);
    void onOkBtnClicked(eng::Node* sender);
    void onBackBtnClicked(eng::Node* sender);

    int getSelected() const { return m_selected; }
    const std::vector<BaseNode*>& getHardItems() const { return m_hardItems; }
    BaseButton* getOkBtn() const { return m_okBtn.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }

protected:
    ~GateHardLayer() override;

private:
    void leave();

    std::vector<BaseNode*> m_hardItems; ///< children of this layer, in difficulty order
    int m_selected = 0;
    eng::RefPtr<BaseButton> m_okBtn;
    eng::RefPtr<BaseButton> m_backBtn;
};
