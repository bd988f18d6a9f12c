#pragma once

#include "stage/StageThunderInfo.h"
#include "ui/BaseNode.h"

#include <string>
#include <vector>

class BaseLabel;
class BaseSprite;
class GateTargetItem;

/// The targets of a stage shown before play: a title, the message the caller
/// chooses and, for a thunder stage, a tile per target in the corners of its
/// target area (four places; a fifth tile sits at the area's origin). On the
/// stage board it pops up, pulses its message, lets the targets cry and fly
/// into the catcher, moves out and removes itself; the prop screens keep it.
class GateTargetPanel : public BaseNode {
public:
    static constexpr float kTargetAreaWidth = 184;
    static constexpr float kTargetAreaHeight = 190;

    static GateTargetPanel* create();
    bool init() override;
    void onEnter() override;

    void setThunderInfos(const std::vector<StageThunderInfo>& targets);
    void setTargetMsg(const std::string& text);
    const std::string& getTargetMsg() const { return m_targetMsg; }
    void setUseTargetTip(bool on);

    /// The stage board's sequence: hidden, then pop up, pulse, (cry, collect),
    /// move out, done: the show-done listener runs and the panel leaves.
    void runShowAction();
    void shakeTarget();
    void animCry();
    /// Hides the first tile of the kind.
    void animOut(int type);
    /// The world centre of the first tile of the kind; the origin when there is none.
    eng::Vec2 getBlockPos(int type) const;

    /// Targets are not retained: the board owns the panel and outlives its sequence.
    void setOnCollectAnim(eng::Node* target, ClickHandler handler);
    void setOnShowActionDone(eng::Node* target, ClickHandler handler);

    void collectAnim();
    void panelMoveOut();
    void labelScale();
    void panelPopup();
    void onShowActionDone();

    const std::vector<GateTargetItem*>& getTargetItems() const { return m_items; }
    BaseLabel* getMsgLabel() const { return m_msgLabel; }
    BaseSprite* getTargetTip() const { return m_targetTip; }
    eng::Node* getTargetNode() const { return m_targetNode; }
    BaseSprite* getTitle() const { return m_title; }

protected:
    ~GateTargetPanel() override;

private:
    std::string m_targetMsg;
    std::vector<GateTargetItem*> m_items;  ///< children of the target node
    BaseSprite* m_bg = nullptr;            ///< child
    BaseSprite* m_title = nullptr;         ///< child
    BaseLabel* m_msgLabel = nullptr;       ///< child
    eng::Node* m_targetNode = nullptr;     ///< child
    BaseSprite* m_targetTip = nullptr;     ///< child once used
    eng::Node* m_collectTarget = nullptr;
    ClickHandler m_collectHandler = nullptr;
    eng::Node* m_doneTarget = nullptr;
    ClickHandler m_doneHandler = nullptr;
};
