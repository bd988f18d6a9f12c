/*
 * Builds the fixed parts in init, then a column of buttons from the list given to setPropItems,
 * and shows one prop at a time on the panel. The list and the buttons run in parallel, so one
 * index serves both. A tap goes through onPropBtnClicked, which releases the other buttons, to
 * activePanel, which presses the chosen one and passes its prop to the panel. A new list selects
 * nothing by itself, so activePanel has to follow it.
 */
#include "props/PropDspDialog.h"

#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "props/BasePropItem.h"
#include "props/PropDspPanel.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kBackground = "mainBg/mainBg.jpg";
const char* const kBtnFrame = "propDspBtn.png";
const char* const kBtnDownFrame = "propDspBtnDown.png";
constexpr int kPanelZ = 1;
constexpr int kBtnZ = 2;
} // namespace

PropDspDialog* PropDspDialog::create()
{
    return eng::createAutoreleased<PropDspDialog>();
}

PropDspDialog::~PropDspDialog() = default;

bool PropDspDialog::init()
{
    if (!BaseNode::init())
        return false;
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);

    m_bg = BaseSprite::create(kBackground);
    m_bg->setScale(ResolutionUtils::getBestScale());
    m_bg->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_bg->setPosition(win.width / 2, win.height / 2);
    m_bg->setCanTouch(true);
    addChild(m_bg);

    m_panel = PropDspPanel::create();
    m_panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_panel->setPosition(win.width / 2, win.height / 2);
    m_panel->setScale(ResolutionUtils::getPanelScale());
    addChild(m_panel, kPanelZ);

    m_backBtn = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
    m_backBtn->setLabelFrameName("button/backRBtnStr.png");
    m_backBtn->setSoundBack();
    m_backBtn->setScale(ResolutionUtils::isIphone4() ? 0.7f : 0.75f);
    m_backBtn->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_backBtn->setOnClicked(this, clickHandler(&PropDspDialog::onBackClicked));
    addChild(m_backBtn, kBtnZ);

    setCanTouch(true);
    // The override reaches into m_bg and m_backBtn, so this comes after both are made.
    setClickPriority(kDefaultPriority);
    return true;
}

void PropDspDialog::setOnSubmit(eng::Node* target, ClickHandler handler)
{
    m_submitTarget = target;
    m_submitHandler = handler;
}

// setPropItems ends by going back to kDefaultPriority, so a different priority has to be set after
// it. With 100 the background gets 100 and the buttons 99.
void PropDspDialog::setClickPriority(int priority)
{
    BaseNode::setClickPriority(priority);
    m_bg->setClickPriority(priority);
    m_backBtn->setClickPriority(priority - 1);
    for (BaseButton* button : m_propBtns)
        button->setClickPriority(priority - 1);
}

void PropDspDialog::setPropItems(const std::vector<int>& props)
{
    m_props = props;
    // The vector holds plain pointers, so the children are taken off before it forgets them;
    // refreshBtns only appends.
    for (BaseButton* button : m_propBtns)
        button->removeFromParent();
    m_propBtns.clear();
    // Otherwise activePanel(0) would be ignored as already shown when the old list had index 0 up.
    m_currentIndex = -1;
    refreshBtns();
}

void PropDspDialog::refreshBtns()
{
    for (int prop : m_props) {
        BaseButton* button = BaseButton::createWithSpriteFrameName(kBtnFrame);
        button->setLabelFrameName(BasePropItem::getImgByProp(prop));
        button->setLabelScale(0.7f);
        button->setOnClicked(this, clickHandler(&PropDspDialog::onPropBtnClicked));
        addChild(button, kBtnZ);
        m_propBtns.push_back(button);
    }
    const eng::Size win = getContentSize();
    if (!m_propBtns.empty()) {
        const bool small = ResolutionUtils::isIphone4();
        const float k = small ? 1.0f : 1.2f;
        const float m = small ? 2.0f : 4.0f;
        const float bw = m_propBtns[0]->getContentSize().width * k;
        const float bh = m_propBtns[0]->getContentSize().height * k;
        const float n = static_cast<float>(m_propBtns.size());
        // Keeps 100 free at each end and shares the rest among n + 1 gaps. With a height of 960
        // and four buttons of 100, gap is (960 - 400 - 200) / 5 = 72 and the centres are at 222,
        // 394, 566 and 738.
        const float gap = (win.height - n * bh - 200) / (n + 1);
        float y = 100 + gap + bh / 2;
        for (size_t i = 0; i < m_propBtns.size(); ++i) {
            BaseButton* button = m_propBtns[i];
            button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            button->setScale(k);
            // Starts with the button's right side at m and ends with its left side there, a slide
            // of one button width. Each next button takes 0.1 longer, so they settle from the
            // bottom up.
            BaseNode::moveSineOut(button, eng::Vec2(m - bw / 2, y), eng::Vec2(m + bw / 2, y),
                0.4f + 0.1f * static_cast<float>(i));
            y += bh + gap;
        }
    }
    const float sw = m_backBtn->getContentSize().width * m_backBtn->getScale();
    const float sh = m_backBtn->getContentSize().height * m_backBtn->getScale();
    BaseNode::moveSineOut(m_backBtn, eng::Vec2(sw / 2 + 4, sh / 2 + 4 - sh), eng::Vec2(sw / 2 + 4, sh / 2 + 4), 0.4f);
    // The new buttons take the dialog's priority too.
    setClickPriority(kDefaultPriority);
}

void PropDspDialog::activePanel(int index)
{
    if (index < 0 || index == m_currentIndex)
        return;
    if (index >= static_cast<int>(m_props.size())) {
        eng::Log::printf("PropDspDialog activePanel error!%d:%zu", index, m_props.size());
        return;
    }
    m_propBtns[static_cast<size_t>(index)]->setDisplayFrameByName(kBtnDownFrame);
    m_currentIndex = index;
    m_panel->activeProp(m_props[static_cast<size_t>(index)]);
}

void PropDspDialog::onPropBtnClicked(eng::Node* sender)
{
    int clicked = -1;
    for (size_t i = 0; i < m_propBtns.size(); ++i) {
        // The clicked button is left alone: if it is the one already shown, activePanel returns
        // early and would not put its pressed frame back.
        if (m_propBtns[i] == sender)
            clicked = static_cast<int>(i);
        else
            m_propBtns[i]->setDisplayFrameByName(kBtnFrame);
    }
    activePanel(clicked);
}

void PropDspDialog::onBackClicked(eng::Node*)
{
    // The dialog does not close itself here; without both a target and a handler Back does
    // nothing.
    if (m_submitTarget && m_submitHandler)
        (m_submitTarget->*m_submitHandler)(this);
}
