/*
 * Shows a stage's targets as a timed sequence: the panel pops up, its message pulses, the tiles
 * cry and are handed over to be collected, and the panel leaves at the top. Tiles, texts and
 * handlers have to be set before `runShowAction`, which builds the whole sequence from what is
 * there at that moment. Two handlers link it to its owner: one when the tiles may be collected,
 * one at the end, just before the panel removes itself.
 */
#include "battle/screen/GateTargetPanel.h"

#include "battle/screen/GateTargetItem.h"
#include "device/LangUtils.h"
#include "device/ScreenResources.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"

#include <algorithm>

namespace {
const char* const kBackground = "propChooseBg/gateTargetBg.png";
const char* const kTipFrame = "propChooseBg/gateTargetTip.png";
constexpr float kMsgTop = 266;
constexpr float kMsgFontSize = 26;
constexpr float kMsgMargin = 20;
} // namespace

GateTargetPanel* GateTargetPanel::create()
{
    return eng::createAutoreleased<GateTargetPanel>();
}

GateTargetPanel::~GateTargetPanel()
{
    ScreenResources::release(ScreenResources::GateTargetPanel);
}

bool GateTargetPanel::init()
{
    if (!BaseNode::init())
        return false;
    ScreenResources::load(ScreenResources::GateTargetPanel);
    m_bg = BaseSprite::create(kBackground);
    m_bg->setAnchorPoint(eng::Vec2::ZERO);
    m_bg->setPosition(0, 0);
    addChild(m_bg);
    const eng::Size size = m_bg->getContentSize();
    setContentSize(size);

    m_title = BaseSprite::createWithSpriteFrameName(LangUtils::shared().getI18nTitle("gateTargetTitle"));
    m_title->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_title->setPosition(size.width / 2, size.height - 40);
    addChild(m_title, 1);

    // The message wraps inside the panel; its top stays where a one-line message would sit.
    m_msgLabel = BaseLabel::create("", BaseLabel::kRegularFont, kMsgFontSize,
        eng::Size(size.width - 2 * kMsgMargin, 0), eng::TextHAlignment::Center);
    m_msgLabel->setLableStyle(7);
    m_msgLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(m_msgLabel, 1);

    m_targetNode = eng::Node::create();
    m_targetNode->setContentSize(eng::Size(kTargetAreaWidth, kTargetAreaHeight));
    m_targetNode->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_targetNode->setPosition(size.width / 2, size.height / 2 - 36);
    addChild(m_targetNode, 1);
    return true;
}

void GateTargetPanel::onEnter()
{
    BaseNode::onEnter();
    // The text goes in first, because the height measured below depends on how it wraps.
    m_msgLabel->setString(m_targetMsg);
    // A message that wraps would run into the tiles: it grows upwards from them then.
    const eng::Size size = getContentSize();
    const float msgHeight = m_msgLabel->getContentSize().height;
    float top = kMsgTop;
    if (!m_items.empty()) {
        // With tiles reaching up to 220 and a message 60 high, the top becomes 220 + 60 + 6 = 286
        // instead of 266, and the text ends 6 above the tiles. A message 30 high needs only 256
        // and stays at 266. The top never goes higher than 52 below the panel's edge.
        const float tilesTop = m_targetNode->getPositionY() + kTargetAreaHeight / 2;
        top = std::min(size.height - 52, std::max(top, tilesTop + msgHeight + 6));
    }
    m_msgLabel->setPosition(size.width / 2, top - msgHeight / 2);
}

void GateTargetPanel::setThunderInfos(const std::vector<StageThunderInfo>& targets)
{
    // A new list replaces the old one: the old tiles leave the panel before their entries are
    // dropped.
    for (GateTargetItem* item : m_items)
        item->removeFromParent();
    m_items.clear();
    struct Corner {
        float x, y, ax, ay;
    };
    // Top left, top right, bottom left, bottom right. Each tile is anchored at the corner it sits
    // in, so it lies inside the area whatever its size: the second has anchor (1, 1) at the area's
    // upper right.
    const Corner corners[] = {
        {0, kTargetAreaHeight, 0, 1},
        {kTargetAreaWidth, kTargetAreaHeight, 1, 1},
        {0, 0, 0, 0},
        {kTargetAreaWidth, 0, 1, 0},
    };
    for (size_t i = 0; i < targets.size(); ++i) {
        GateTargetItem* item = GateTargetItem::create();
        item->setBlockType(targets[i].getElimBlockType());
        item->setBlockCount(targets[i].getElimBlockCount());
        // Only four places: a further tile stays at the area's origin.
        if (i < 4) {
            item->setAnchorPoint(eng::Vec2(corners[i].ax, corners[i].ay));
            item->setPosition(corners[i].x, corners[i].y);
        }
        m_targetNode->addChild(item);
        m_items.push_back(item);
    }
}

void GateTargetPanel::setTargetMsg(const std::string& text)
{
    m_targetMsg = text;
    if (isRunning())
        onEnter();
}

void GateTargetPanel::setUseTargetTip(bool on)
{
    if (!on) {
        if (m_targetTip)
            m_targetTip->setVisible(false);
        return;
    }
    // Created at the first use and afterwards only hidden or shown, so repeated calls add no
    // second picture.
    if (!m_targetTip) {
        m_targetTip = BaseSprite::create(kTipFrame);
        m_targetTip->setAnchorPoint(eng::Vec2::ZERO);
        m_targetTip->setPosition(14, 34);
        addChild(m_targetTip, 1);
    }
    m_targetTip->setVisible(true);
}

void GateTargetPanel::setOnCollectAnim(eng::Node* target, ClickHandler handler)
{
    m_collectTarget = target;
    m_collectHandler = handler;
}

void GateTargetPanel::setOnShowActionDone(eng::Node* target, ClickHandler handler)
{
    m_doneTarget = target;
    m_doneHandler = handler;
}

void GateTargetPanel::runShowAction()
{
    // The qualified call hides the panel directly, without any override of `setVisible`;
    // `panelPopup` later uses the plain call.
    BaseNode::setVisible(false);
    using namespace eng;
    // With tiles, the popup comes at 1.0 s, the pulse at 2.2, the crying at 3.4, the collecting at
    // 3.6, the move out at 5.4 and the end at 6.4. Without tiles the move out follows at 3.4 and
    // the end at 4.4, and the collect handler is not called.
    std::vector<FiniteTimeAction*> steps = {
        DelayTime::create(1.0f), CallFunc::create([this] { panelPopup(); }), DelayTime::create(1.2f),
        CallFunc::create([this] { labelScale(); }), DelayTime::create(1.2f)};
    if (!m_items.empty()) {
        steps.push_back(CallFunc::create([this] { animCry(); }));
        steps.push_back(DelayTime::create(0.2f));
        steps.push_back(CallFunc::create([this] { collectAnim(); }));
        steps.push_back(DelayTime::create(1.8f));
    }
    steps.push_back(CallFunc::create([this] { panelMoveOut(); }));
    steps.push_back(DelayTime::create(1.0f));
    steps.push_back(CallFunc::create([this] { onShowActionDone(); }));
    runAction(Sequence::createWithVector(steps));
}

void GateTargetPanel::panelPopup()
{
    // Enabled before the panel turns visible, so that it is already in force for that call.
    setPopupEnable(true);
    setVisible(true);
}

void GateTargetPanel::labelScale()
{
    // Returns to the scale it had, for example 1.0 to 1.2 and back. The pulse takes 0.75 s and so
    // ends within the 1.2 s the sequence waits.
    const float scale = m_msgLabel->getScale();
    m_msgLabel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, scale + 0.2f), eng::DelayTime::create(0.3f),
        eng::ScaleTo::create(0.15f, scale)));
}

void GateTargetPanel::animCry()
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        GateTargetItem* item = m_items[i];
        // The first tile cries at once, the others 0.2 s apart, so the fourth follows after 0.6 s.
        if (i == 0) {
            item->animCry();
            continue;
        }
        item->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f * static_cast<float>(i)),
            eng::CallFunc::create([item] { item->animCry(); })));
    }
}

void GateTargetPanel::collectAnim()
{
    if (m_collectTarget && m_collectHandler)
        (m_collectTarget->*m_collectHandler)(this);
}

void GateTargetPanel::panelMoveOut()
{
    const float height = eng::Director::shared().getWinSize().height;
    // A dip of 20, then a rise by the window's height. Together they take 0.7 s, which must stay
    // under the 1.0 s the sequence waits before the panel is removed.
    runAction(eng::Sequence::create(eng::MoveBy::create(0.2f, eng::Vec2(0, -20)),
        eng::EaseExponentialOut::create(eng::MoveBy::create(0.5f, eng::Vec2(0, height)))));
}

void GateTargetPanel::onShowActionDone()
{
    // Holds the panel until the method returns, since the handler or the removal could otherwise
    // free it while its own code still runs.
    eng::RefPtr<GateTargetPanel> keep(this);
    if (m_doneTarget && m_doneHandler)
        (m_doneTarget->*m_doneHandler)(this);
    removeFromParent();
}

void GateTargetPanel::shakeTarget()
{
    for (GateTargetItem* item : m_items)
        item->shake();
}

void GateTargetPanel::animOut(int type)
{
    for (GateTargetItem* item : m_items) {
        // Takes the first tile of the type, as `getBlockPos` does, so both mean the same one. It
        // is hidden but not removed, so its entry and position stay usable.
        if (item->getBlockType() == type) {
            item->setVisible(false);
            return;
        }
    }
}

eng::Vec2 GateTargetPanel::getBlockPos(int type) const
{
    for (GateTargetItem* item : m_items) {
        if (item->getBlockType() == type)
            return BaseNode::absCenterWorldPos(*item);
    }
    // A type with no tile gives the origin, which a caller cannot tell from a real position there.
    return eng::Vec2::ZERO;
}
