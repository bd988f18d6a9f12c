#pragma once

#include "engine/core/RefPtr.h"
#include "stage/StageAwardInfo.h"
#include "ui/BaseNode.h"

class BaseFloatSprite;
class BaseLabelBMFont;
class BaseLight;
class BaseSprite;

/// The dig egg, full screen over a page: a touch opens a ready egg for its
/// award, a second touch closes the opened egg, and a touch with no egg in
/// stock leaves the view.
class MainDigEggView : public BaseNode {
public:
    enum EggStates { EggIdle = 0, EggOpening, EggOpened };

    static MainDigEggView* create();
    bool init() override;

    /// An egg is in stock.
    static bool willOpenEgg();
    void onEggClicked(eng::Node* sender);
    /// Pays the ready egg and shows its award (the end of the opening animation).
    void openEgg();
    void closeEgg();
    void viewDisappear();

    EggStates getEggState() const { return m_state; }
    BaseSprite* getEgg() const { return m_egg.get(); }
    BaseFloatSprite* getAwardSprite() const { return m_award.get(); }
    BaseLabelBMFont* getAwardLabel() const { return m_awardLabel.get(); }
    const StageAwardInfo& getAwardInfo() const { return m_awardInfo; }

protected:
    ~MainDigEggView() override;

private:
    void startOpening();

    EggStates m_state = EggIdle;
    eng::RefPtr<BaseSprite> m_egg;
    eng::RefPtr<BaseFloatSprite> m_award;
    eng::RefPtr<BaseLight> m_rays;
    eng::RefPtr<BaseLabelBMFont> m_awardLabel;
    StageAwardInfo m_awardInfo;
};
