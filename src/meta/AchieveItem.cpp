/*
 * Builds one row of the achievement table and handles its claim button. A row is made by create
 * and filled by updateByInfo, again each time the table reuses it, so a refill starts from an
 * empty node. A click leaves the paying to AchieveDataLoader::drawAchieve; on success the row puts
 * a ShineAward on the current page and tells its AchieveView, which has the list and the table
 * reloaded.
 */
#include "meta/AchieveItem.h"

#include "app/SceneMgr.h"
#include "data/GameConfig.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/ClippingNode.h"
#include "meta/AchieveView.h"
#include "meta/MetaView.h"
#include "meta/ShineAward.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLayer.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

#include <algorithm>

namespace {
constexpr int kShineZ = 2000;
const eng::Vec2 kBarAt(55, 30);
} // namespace

AchieveItem* AchieveItem::create(AchieveView* view) {
    auto* item = new AchieveItem();
    item->m_view = view;
    if (!item->init()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    // updateByInfo places the draw button from the row's right edge, so the size has to be set
    // before the first fill.
    item->setContentSize(GameConfig::shared().getAchieveItemSize());
    return item;
}

// Rebuilds the children instead of changing them, because a reused cell may switch between the
// completed and the unfinished layout. The info is kept as a copy for the click handler.
void AchieveItem::updateByInfo(const AchieveInfo& info) {
    m_info = info;
    removeAllChildren();
    // Dropped together with the children, or getDrawBtn would still answer the button of the
    // former content.
    m_drawBtn = nullptr;
    m_fillWidth = 0;
    const eng::Size size = getContentSize();
    const bool done = info.getCompleted();
    const LangUtils& lang = LangUtils::shared();

    BaseSprite* bg = BaseSprite::create(done ? "achieve/itemBgDraw.png" : "achieve/itemBgNoDraw.png");
    bg->setAnchorPoint(eng::Vec2::ZERO);
    addChild(bg, 0);

    BaseLabel* dsp = BaseLabel::create(info.getAchieveDsp(), BaseLabel::kBoldFont, 30);
    dsp->setAnchorPoint(eng::Vec2(0, 0));
    dsp->setPosition(68, 88);
    dsp->setFontFillColor(done ? eng::Color3B(191, 90, 46) : eng::Color3B(3, 152, 232));
    addChild(dsp, 1);

    if (done) {
        BaseSprite* bar = BaseSprite::create("achieve/itemBarCompleted.png");
        bar->setAnchorPoint(eng::Vec2::ZERO);
        bar->setPosition(kBarAt);
        addChild(bar, 1);
        m_fillWidth = bar->getContentSize().width;
        BaseButton* draw = BaseButton::createWithSpriteFrameName("button/greenHBtn.png");
        draw->setLabelFrameName("button/awardRevBtnStr.png");
        draw->setScale(0.6f);
        draw->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        // The content size is unscaled, hence the factor 0.6. The button's right edge stays 40
        // points inside the row: a 200 point button is shown 120 wide, so its centre lies 100
        // points from the edge.
        draw->setPosition(size.width - 40 - draw->getContentSize().width * 0.6f / 2, 46);
        draw->setOnClicked(this, clickHandler(&AchieveItem::onDrawBtnClicked));
        if (m_view) draw->setClickPriority(m_view->getItemPriority());
        addChild(draw, 3);
        m_drawBtn = draw;
    } else {
        BaseSprite* back = BaseSprite::create("achieve/itemBarProgressBg.png");
        back->setAnchorPoint(eng::Vec2::ZERO);
        back->setPosition(kBarAt);
        addChild(back, 1);
        const eng::Size barSize = back->getContentSize();
        // The casts keep the division from truncating to 0, and a requirement of 0 gives an empty
        // bar instead of a division by zero.
        const float fraction = info.getReqAmount() > 0
                                   ? static_cast<float>(ResMgr::shared().getUserAchieveInfo().getAchieveByType(
                                         info.getItemType())) /
                                         static_cast<float>(info.getReqAmount())
                                   : 0;
        // Near zero a 2 point sliver remains, and a count past the requirement is held to the full
        // bar. With 7 of 12 on a 300 point bar the fill is about 175 points.
        m_fillWidth = fraction <= 0.001f ? 2 : barSize.width * std::min(1.0f, fraction);
        // The fill picture keeps its full size and is cut to the stencil's width, so its art is
        // not squeezed.
        eng::Node* stencil = eng::Node::create();
        stencil->setContentSize(eng::Size(m_fillWidth, barSize.height));
        eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
        clip->setPosition(kBarAt);
        addChild(clip, 2);
        BaseSprite* fill = BaseSprite::create("achieve/itemBarProgress.png");
        fill->setAnchorPoint(eng::Vec2::ZERO);
        clip->addChild(fill);
        BaseLabel* progress = BaseLabel::create(info.getHandlingDsp(), BaseLabel::kBoldFont, 20);
        progress->setFontFillColor(eng::Color3B(255, 255, 255));
        progress->enableShadow(eng::Size(1, -1), 0.7f, 0);
        progress->setPosition(kBarAt.x + barSize.width / 2, kBarAt.y + barSize.height / 2);
        addChild(progress, 3);
    }

    BaseLabel* awardDsp = BaseLabel::create(lang.getText("achieveAwardDsp"), 26);
    awardDsp->setAnchorPoint(eng::Vec2(0, 0));
    awardDsp->setPosition(404, 100);
    awardDsp->setFontFillColor(eng::Color3B(125, 85, 28));
    addChild(awardDsp, 1);
    if (info.getAwards().empty()) {
        eng::Log::printf("AchieveItem get award empty!!");
        return;
    }
    const StageAwardInfo& award = info.getAwards().front();
    // Measured from the end of the label, whose width depends on the language text: a label 100
    // wide puts the icon at 538 and the amount at 572.
    const float iconX = 404 + awardDsp->getContentSize().width + 34;
    BaseSprite* light = BaseSprite::createWithSpriteFrameName("icons/minLight.png");
    light->setScale(0.4f);
    light->setPosition(iconX, 114);
    light->runAction(eng::RepeatForever::create(eng::RotateBy::create(6, 360)));
    addChild(light, 1);
    BaseSprite* picture =
        BaseSprite::createWithSpriteFrameName(MetaView::awardImage(award.getAwardType(), award.getPropType()));
    picture->setScale(0.6f);
    picture->setPosition(iconX, 114);
    addChild(picture, 2);
    BaseLabel* amount = BaseLabel::create("x " + UiServices::numFormat(award.getAwardAmount()), BaseLabel::kBoldFont, 32);
    amount->setAnchorPoint(eng::Vec2(0, 0.5f));
    amount->setPosition(iconX + 34, 114);
    amount->setFontFillColor(eng::Color3B(191, 90, 46));
    addChild(amount, 2);
    // "Claimed" only describes a ladder whose every level is paid.
    const UserAchieveInfo& user = ResMgr::shared().getUserAchieveInfo();
    // With a target of 20, a last claim of 10 shows nothing here, while a last claim of 20 shows
    // the text.
    if (!done && user.getAchieveDrawByType(info.getItemType()) >= info.getReqAmount()) {
        BaseLabel* claimed = BaseLabel::create(lang.getText("userAchieveAward"), 24);
        claimed->setAnchorPoint(eng::Vec2(0, 0));
        claimed->setPosition(404, 60);
        claimed->setFontFillColor(eng::Color3B(125, 85, 28));
        addChild(claimed, 1);
    }
}

void AchieveItem::onDrawBtnClicked(eng::Node*) {
    const int type = m_info.getItemType();
    const std::vector<StageAwardInfo> awards = m_info.getAwards();
    // The reload started by onAchieveDrawn refills the rows and may let this one go while its
    // handler still runs; the reference keeps it alive until the return.
    eng::RefPtr<AchieveItem> keep(this);
    if (!ResMgr::shared().getAchieveDataLoader().drawAchieve(type)) return;
    if (!awards.empty()) {
        if (BaseLayer* page = SceneMgr::shared().getCurrentPage()) {
            ShineAward* shine = ShineAward::create();
            shine->setAward(awards.front());
            // A child of the page, not of this row, so refilling the row does not remove the
            // animation.
            page->addChild(shine, kShineZ);
        }
    }
    if (m_view) m_view->onAchieveDrawn(type);
}
