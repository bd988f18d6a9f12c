#pragma once

#include "engine/core/RefPtr.h"
#include "ui/BaseLayer.h"

#include <string>

namespace eng {
class Node;
class Sprite;
}
class BaseButton;
class BaseFireWorks;
class BaseLabelBMFont;
class BaseLight;
class BaseSprite;

/// The stage result page: passed or failed, the stars flying in, the three
/// star awards with check marks for those collected, and back, again and next.
/// Everything is paid and recorded when the result is set (`updateUILayout`),
/// in one database transaction; the animations only show what was decided.
class GateGameOverLayer : public BaseLayer {
public:
    static constexpr int kIconTag = 101;
    static constexpr int kAmountTag = 102;
    static constexpr int kTickTag = 103;
    static constexpr int kBackPriority = 700;
    static constexpr int kAgainPriority = 701;
    static constexpr int kNextPriority = 702;

    static GateGameOverLayer* create();
    GateGameOverLayer();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void setPassed(bool passed) { m_passed = passed; }
    bool getPassed() const { return m_passed; }
    /// A star band of the stage clock: 0 none to 3.
    void setBarStars(int stars) { m_barStars = stars; }
    int getBarStars() const { return m_barStars; }
    int getActiveStars() const { return m_activeStars; }
    /// The stars whose check marks show: the better of the old record and this result.
    int getTickStars() const { return m_tickStars; }

    /// Shows the result, then pays and records it (once; later calls do nothing).
    void updateUILayout();
    void showLight();
    void showActiveStarTitle();
    void showTickAward();
    void popupTickAward();
    void showFailArea();
    void updateBtnLayout();
    /// The achievement counters, the star awards, the stage record, the next
    /// stage and the furthest stage, stored together.
    void countAchieve(int stars);
    /// Coins and lives of the star awards earned with `stars` (cumulative), added to the totals.
    void calculateAmount(int stars, int& coins, int& hps) const;
    /// The same with gems, which the star awards also pay.
    void calculateAmount(int stars, int& coins, int& hps, int& gems) const;
    static int getCountBySetting(int awardType, int wantedType, int amount) {
        return awardType == wantedType ? amount : 0;
    }
    /// An award row: its plate at `point` moved 40 left, `stars` small stars lit.
    BaseSprite* genAwardItem(const eng::Vec2& point, int stars, const std::string& iconFrame,
                             const std::string& amount);
    /// The picture of an award type; empty (logged) for a type without one.
    static std::string getImgByAwardType(int awardType);

    void onBackBtnClick(eng::Node* sender);
    void onAgainBtnClick(eng::Node* sender);
    void onNextBtnClick(eng::Node* sender);

    BaseLight* getLight() const { return m_light.get(); }
    BaseLabelBMFont* getTitleLabel() const { return m_titleLabel.get(); }
    eng::Node* getStarsNode() const { return m_starsNode.get(); }
    BaseSprite* getStar(int i) const { return i >= 0 && i < 3 ? m_stars[i].get() : nullptr; }
    /// The row of the awards for `stars` (1 to 3).
    BaseSprite* getAwardRow(int stars) const { return stars >= 1 && stars <= 3 ? m_awardRows[stars - 1].get() : nullptr; }
    eng::Node* getFailArea() const { return m_failArea.get(); }
    BaseButton* getBackBtn() const { return m_backBtn.get(); }
    BaseButton* getAgainBtn() const { return m_againBtn.get(); }
    BaseButton* getNextBtn() const { return m_nextBtn.get(); }
    BaseFireWorks* getFireWorks() const { return m_fireWorks.get(); }

protected:
    ~GateGameOverLayer() override;

private:
    void activateStar(int i);
    void popupTick(int stars);
    void buttonsOff();

    bool m_passed = false;
    int m_barStars = 0;
    int m_activeStars = 0;
    int m_tickStars = 0;
    bool m_shown = false;

    eng::RefPtr<BaseLight> m_light;
    eng::RefPtr<BaseLabelBMFont> m_titleLabel;
    eng::RefPtr<eng::Node> m_starsNode;
    eng::RefPtr<BaseSprite> m_stars[3];
    eng::RefPtr<BaseSprite> m_awardRows[3];
    eng::RefPtr<eng::Node> m_failArea;
    eng::RefPtr<BaseButton> m_backBtn;
    eng::RefPtr<BaseButton> m_againBtn;
    eng::RefPtr<BaseButton> m_nextBtn;
    eng::RefPtr<BaseFireWorks> m_fireWorks;
};
