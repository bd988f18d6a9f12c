#pragma once

#include "ui/BaseNode.h"

#include <vector>

class BaseButton;
class BaseLabel;
class BaseLabelBMFont;
class BaseMarquee;
class BaseSprite;
class GatePropItem;
class PropDspDialog;

/// The panel of the stage prop screen: the stage title, a line of tips, the
/// four stage props with the uses the inventory holds, the chosen difficulty
/// and the button that explains the props.
class GatePropPanel : public BaseNode {
public:
    static constexpr float kTileAreaWidth = 648;
    static constexpr float kTileAreaHeight = 314;
    static constexpr int kMarqueeMsgs = 12;

    static GatePropPanel* create();
    bool init() override;

    /// Every tile deselected, its uses and lock read again.
    void updatePropCounts();
    void resetPanel() { updatePropCounts(); }
    /// Opens the prop description dialog on the current page.
    void onExplainClicked(eng::Node* sender);
    void onExplainBack(eng::Node* dialog);

    /// "stage", a space, the stage number from 1, and for a boss stage two spaces and "stageBoss".
    static std::string titleText(int stageNum, bool boss);
    /// The language key of a difficulty's line ("gateDspNormal" ..).
    static const char* hardTextKey(int hard);

    const std::vector<GatePropItem*>& getItems() const { return m_items; }
    BaseLabelBMFont* getTitle() const { return m_title; }
    BaseMarquee* getMarquee() const { return m_marquee; }
    BaseLabel* getHardLabel() const { return m_hardLabel; }
    BaseButton* getExplainBtn() const { return m_explainBtn; }
    eng::Node* getTileNode() const { return m_tileNode; }

protected:
    ~GatePropPanel() override;

private:
    std::vector<GatePropItem*> m_items; ///< children of the tile node
    BaseSprite* m_bg = nullptr;          ///< child
    BaseLabelBMFont* m_title = nullptr;  ///< child
    BaseMarquee* m_marquee = nullptr;    ///< child
    eng::Node* m_tileNode = nullptr;     ///< child
    BaseLabel* m_hardLabel = nullptr;    ///< child
    BaseButton* m_explainBtn = nullptr;  ///< child of the tile node
};
