#pragma once

#include "ui/BaseNode.h"

#include <vector>

class BaseButton;
class BaseSprite;
class PropDspPanel;

/// The full-window dialog that explains the stage props: a column of prop
/// buttons on the left, the chosen prop on the panel in the middle, and Back.
/// It takes every touch itself, so nothing below it can be touched.
class PropDspDialog : public BaseNode {
public:
    static constexpr int kDefaultPriority = 100;

    static PropDspDialog* create();
    bool init() override;

    /// The target is not retained; Back calls it with the dialog.
    void setOnSubmit(eng::Node* target, ClickHandler handler);
    /// Rebuilds the buttons, one per prop in order, bottom to top.
    void setPropItems(const std::vector<int>& props);
    const std::vector<int>& getPropItems() const { return m_props; }
    /// Shows prop `index`: nothing when it is negative or already shown; logged when out of range.
    void activePanel(int index);
    /// The dialog and background take `priority`, the buttons one less.
    void setClickPriority(int priority) override;

    void onPropBtnClicked(eng::Node* button);
    void onBackClicked(eng::Node* button);

    int getCurrentIndex() const { return m_currentIndex; }
    const std::vector<BaseButton*>& getPropBtns() const { return m_propBtns; }
    BaseButton* getBackBtn() const { return m_backBtn; }
    PropDspPanel* getPanel() const { return m_panel; }

protected:
    ~PropDspDialog() override;

private:
    void refreshBtns();

    std::vector<int> m_props;
    std::vector<BaseButton*> m_propBtns; ///< children
    int m_currentIndex = -1;
    BaseSprite* m_bg = nullptr;          ///< child
    PropDspPanel* m_panel = nullptr;     ///< child
    BaseButton* m_backBtn = nullptr;     ///< child
    eng::Node* m_submitTarget = nullptr;
    ClickHandler m_submitHandler = nullptr;
};
