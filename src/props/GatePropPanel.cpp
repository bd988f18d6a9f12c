/*
 * Builds the panel that shows a stage's props and keeps its tiles in step with the stored
 * inventory. init sizes the panel from its background, places the children against that size and
 * ends with updatePropCounts, which resetPanel runs again later. A refresh therefore touches only
 * the tiles; title, tips and difficulty keep what init gave them. The explain button opens a
 * dialog on the current page rather than inside the panel, and the dialog's submit callback takes
 * it away again.
 */
#include "props/GatePropPanel.h"

#include "app/SceneMgr.h"
#include "data/DBMgr.h"
#include "data/PropItemsMessage.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Log.h"
#include "props/BasePropPanel.h"
#include "props/GatePropItem.h"
#include "props/PropDspDialog.h"
#include "props/PropItemTypes.h"
#include "stage/StageHardInfo.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLayer.h"
#include "ui/BaseMarquee.h"
#include "ui/BaseSprite.h"

#include <algorithm>

namespace {
const char* const kBackground = "mainBg/propChooseBg.png";
const char* const kExplainFrame = "button/qaBtn.png";
constexpr float kMarqueeX = 228;
constexpr int kDialogZ = 3000;
} // namespace

GatePropPanel* GatePropPanel::create()
{
    return eng::createAutoreleased<GatePropPanel>();
}

GatePropPanel::~GatePropPanel()
{
    // Pairs with the load in init.
    ScreenResources::release(ScreenResources::GatePropPanel);
}

// stageNum counts from 0, so 4 is shown as stage 5.
std::string GatePropPanel::titleText(int stageNum, bool boss)
{
    LangUtils& lang = LangUtils::shared();
    std::string text = lang.getText("stage") + " " + std::to_string(stageNum + 1);
    if (boss)
        text += "  " + lang.getText("stageBoss");
    return text;
}

// A value outside the three named cases falls back to the normal text, so the result is never
// null.
const char* GatePropPanel::hardTextKey(int hard)
{
    switch (hard) {
    case StageHardInfo::Medium: return "gateDspMedium";
    case StageHardInfo::Hard: return "gateDspHard";
    case StageHardInfo::Crazy: return "gateDspCrazy";
    default: return "gateDspNormal";
    }
}

bool GatePropPanel::init()
{
    if (!BaseNode::init())
        return false;
    ScreenResources::load(ScreenResources::GatePropPanel);
    LangUtils& lang = LangUtils::shared();
    StageMgr& stages = StageMgr::shared();

    m_bg = BaseSprite::create(kBackground);
    const eng::Size size = m_bg->getContentSize();
    const float w = size.width;
    const float h = size.height;
    setContentSize(size);
    m_bg->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_bg->setPosition(w / 2, h / 2);
    addChild(m_bg);

    m_title = BaseLabelBMFont::create();
    m_title->setFntFile(lang.getI18nFont("fonts/gateOverTitle"));
    m_title->setString(titleText(stages.getPlayingStageNum(), stages.isPlayingBoss()));
    m_title->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The centre sits half the title's height plus 20 below the top edge, so the title's top stays
    // 20 below it whatever the font's height.
    m_title->setPosition(w / 2, h - m_title->getContentSize().height / 2 - 20);
    addChild(m_title, 1);

    // Tips wrap inside the panel rather than run past its edge.
    std::vector<eng::Node*> tips;
    for (int i = 0; i < kMarqueeMsgs; ++i) {
        BaseLabel* tip = BaseLabel::create(lang.getText("marqueeMsg" + std::to_string(i)), BaseLabel::kRegularFont, 25,
            eng::Size(w - kMarqueeX - 28, 0), eng::TextHAlignment::Left);
        tip->setLableStyle(10);
        tip->setAnchorPoint(eng::Vec2(0, 1));
        tip->setPosition(0, 0);
        tips.push_back(tip);
    }
    m_marquee = BaseMarquee::create();
    m_marquee->setSliderOrder(BaseMarquee::SlideFromRandom);
    m_marquee->setItems(tips);
    m_marquee->setAnchorPoint(eng::Vec2(0, 1));
    // Under the title, whose font may stand taller than 54.
    const float titleBottom = m_title->getPositionY() - m_title->getContentSize().height / 2;
    // y grows upwards, so min takes the lower place. A title 50 high ends at h - 70 and both terms
    // give h - 74; one 60 high ends at h - 80 and pushes the tips down to h - 84.
    m_marquee->setPosition(kMarqueeX, std::min(h - 74, titleBottom - 4));
    addChild(m_marquee, 1);

    m_tileNode = eng::Node::create();
    m_tileNode->setContentSize(eng::Size(kTileAreaWidth, kTileAreaHeight));
    m_tileNode->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_tileNode->setPosition(w / 2, 80);
    addChild(m_tileNode, 1);
    // Four tiles leave five equal gaps. Tile 0 starts after one gap and tile 3 after four gaps and
    // three widths, which leaves the last gap at the right edge.
    const float gap = (kTileAreaWidth - 4 * GatePropItem::kWidth) / 5;
    for (int i = 0; i < 4; ++i) {
        // Counts up from GateTip, so the four stage props must keep consecutive type values with
        // GateTip the lowest.
        GatePropItem* item = GatePropItem::create(GateTip + i);
        item->setAnchorPoint(eng::Vec2(0, 0.5f));
        item->setPosition(gap * static_cast<float>(i + 1) + static_cast<float>(i) * GatePropItem::kWidth,
            kTileAreaHeight / 2);
        m_tileNode->addChild(item);
        // A plain pointer: the tile node keeps the tile alive, so a tile taken off the node has to
        // leave this list too.
        m_items.push_back(item);
    }

    m_hardLabel = BaseLabel::create(
        lang.getText(hardTextKey(ResMgr::shared().getPlayingStageHard())), BaseLabel::kBoldFont, 26);
    m_hardLabel->setAnchorPoint(eng::Vec2::ZERO);
    // Clear of the background's rim, in the panel's text colour.
    m_hardLabel->setPosition(32, 30);
    m_hardLabel->setFontFillColor(eng::Color3B(102, 51, 6));
    addChild(m_hardLabel, 1);

    m_explainBtn = BaseButton::createWithSpriteFrameName(kExplainFrame);
    m_explainBtn->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size qa = m_explainBtn->getContentSize();
    m_explainBtn->setPosition(qa.width / 2 + 4, qa.height / 2);
    m_explainBtn->setOnClicked(this, clickHandler(&GatePropPanel::onExplainClicked));
    m_tileNode->addChild(m_explainBtn, 1);

    // Has to follow the tile loop, because it works through m_items.
    updatePropCounts();
    return true;
}

// Reads the inventory once and applies it to all tiles. A failed query is logged and the loop
// still runs, so selection and lock are reset in that case too.
void GatePropPanel::updatePropCounts()
{
    PropItemsMessage items;
    if (!DBMgr::shared().queryPropItems(items))
        eng::Log::write("GatePropPanel updatePropCounts error! no inventory");
    const int reach = ResMgr::shared().getMaxReachStage();
    for (GatePropItem* item : m_items) {
        const int count = BasePropPanel::propFreeCount(items, item->getPropType());
        // The reset to normal comes before updateLockStatus, so it cannot undo a lock set there.
        item->setBtnStatus(GatePropItem::StatusNormal);
        item->setFree(count > 0);
        item->setFreeCount(count);
        item->updateLockStatus(reach);
    }
}

void GatePropPanel::onExplainClicked(eng::Node*)
{
    // The dialog is centred on the page and added to it, so it is neither placed by nor clipped to
    // the panel's own area. Without a current page the click does nothing.
    BaseLayer* page = SceneMgr::shared().getCurrentPage();
    if (!page)
        return;
    PropDspDialog* dialog = PropDspDialog::create();
    const eng::Size pageSize = page->getContentSize();
    dialog->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    dialog->setPosition(pageSize.width / 2, pageSize.height / 2);
    dialog->setOnSubmit(this, clickHandler(&GatePropPanel::onExplainBack));
    dialog->setPropItems({GateTimeFreeze, GateBomb, GateRelayout, GateTip});
    dialog->activePanel(3);
    page->addChild(dialog, kDialogZ);
}

// Receives the dialog as the sender of its submit click; a null sender is ignored.
void GatePropPanel::onExplainBack(eng::Node* dialog)
{
    if (dialog)
        dialog->removeFromParent();
}
