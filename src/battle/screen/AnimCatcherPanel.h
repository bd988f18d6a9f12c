#pragma once

#include "battle/screen/BattleReports.h"
#include "stage/StageThunderInfo.h"
#include "ui/BaseNode.h"

#include <map>
#include <vector>

namespace eng {
class Scale9Sprite;
class Sprite;
}
class AnimCatcherItem;
class BaseSprite;

/// The thunder target catcher at the left edge of the stage board: one place
/// per target, by ascending picture kind. Every collected block flies into its
/// place, whose count drops at once; the stage is won when every place is
/// full. A move-done listener hears once, 0.1 s after the last flight lands.
class AnimCatcherPanel : public BaseNode, public TargetPanelReport {
public:
    static constexpr float kItemScale = 0.8f;
    static constexpr float kBgHeight = 454;
    static constexpr float kFlightTime = 0.8f;
    static constexpr float kJumpHeight = 200;

    using ItemHandler = void (eng::Node::*)(AnimCatcherItem* item);

    static AnimCatcherPanel* create();
    bool init() override;
    void onEnter() override;

    void setThunderInfos(const std::vector<StageThunderInfo>& targets);
    void addAnimItem(const StageThunderInfo& target);
    TargetItemReport* findItem(int kind) override;
    bool catcherEmpty() const override { return m_items.empty(); }
    void collectFrom(const eng::Vec2& from, int kind, TargetItemReport* item) override;
    void checkGameOver() override;
    bool isGameOver() const override { return m_gameOver; }
    std::vector<TargetItemReport*> getCatcherItems() override;
    bool isAnimMoving() const { return !m_flights.empty(); }
    /// A target's picture flying in from the targets panel at the start.
    void guideFrom(const eng::Vec2& from, int type, float delay, float scale);

    /// Shrinks the places (never below half) so that they end left of `right`,
    /// in this panel's coordinates: on narrow screens the field comes close.
    void fitLeftOf(float right);

    /// Called once, then forgotten; the target is not retained.
    void setOnAnimMoveDone(eng::Node* target, ClickHandler handler);
    void setOnGuideFromEnter(eng::Node* target, ItemHandler handler);

    AnimCatcherItem* getItem(int type) const;
    const std::map<int, AnimCatcherItem*>& getItems() const { return m_items; }
    eng::Scale9Sprite* getBg() const { return m_bg; }
    eng::Node* getFlightBatch() const { return m_flightBatch; }

protected:
    ~AnimCatcherPanel() override;

private:
    eng::Sprite* launch(const eng::Vec2& from, const std::string& frame, float scale);
    void fly(eng::Sprite* flight, AnimCatcherItem* item, std::function<void()> landed);
    void landed(eng::Sprite* flight);
    void guideEnter(AnimCatcherItem* item);
    void placeItems();
    void onAnimMoveDone();

    std::map<int, AnimCatcherItem*> m_items;  ///< children of the background
    std::vector<eng::Sprite*> m_flights;      ///< children of the flight batch
    bool m_gameOver = false;
    eng::Scale9Sprite* m_bg = nullptr;        ///< child
    BaseSprite* m_title = nullptr;            ///< child of the background
    eng::Node* m_flightBatch = nullptr;       ///< child
    eng::Node* m_moveDoneTarget = nullptr;
    ClickHandler m_moveDoneHandler = nullptr;
    eng::Node* m_guideTarget = nullptr;
    ItemHandler m_guideHandler = nullptr;
};
