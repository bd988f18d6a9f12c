/*
 * Builds the campaign's stage map and drives it. A vertical table view gets its pages from a
 * delegate, while stage buttons and floating decorations sit in the table's content and scroll
 * with it. init works in a fixed order, since the later steps use pointers the earlier ones
 * filled. onEnter slides the corner and side buttons in and updates the badges, but stage status
 * is read anew only in refreshGateBtns, which onEnter does not call. Clicks lead to a page change
 * through the scene manager or to an overlay on this layer, and the two guide chains finish by
 * calling the same click handlers.
 */
#include "app/GateLayer.h"

#include "app/GateMoveBgDelegate.h"
#include "app/RoleGuide.h"
#include "app/SceneMgr.h"
#include "app/StageButton.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TableView.h"
#include "meta/AchievePanel.h"
#include "meta/LuckyBoxRules.h"
#include "meta/MainBarPanel.h"
#include "meta/MetaEntry.h"
#include "stage/StageMgr.h"
#include "ui/BaseButton.h"
#include "ui/BaseFloatSprite.h"

#include <string>

// refreshAchievePanel finds the open panel by this tag, so the build stops if the two constants
// drift apart.
static_assert(GateLayer::kAchievePanelTag == AchievePanel::kTag);

namespace {

// Counted from one: stages 5, 10 and 15 are bosses, which are the indices 4, 9 and 14.
constexpr int kBossEvery = 5;
const eng::Vec2 kNewBadgeOffset(20, 10);
/// Map above the last page, in 720-high design points: the last boss, which
/// stands near the page's top, stays below the bars across the top.
constexpr float kMapTopRoom = 160;
constexpr const char* kBadgeFrame = "button/award.png";

eng::Size winSize() { return eng::Director::shared().getWinSize(); }

StageMgr& stages() { return StageMgr::shared(); }

/// Where the map puts stage k's button: its place on its page plus the page's offset.
eng::Vec2 stageBtnPos(int k) {
    // The result is in the coordinates of the table's content, not of the window;
    // scrollToLatestGate depends on that when it works out its offset.
    const StageBtnInfo& info = stages().getStageBtnInfo(k);
    return eng::Vec2(info.getX() + info.getOffsetX(), info.getY() + info.getOffsetY());
}

/// A decoration's place for this screen class, offsets included.
eng::Vec2 mapItemPlace(const StageMapInfo& info) {
    eng::Vec2 place(info.getPos0X(), info.getPos0Y());
    if (ResolutionUtils::isIphone4()) place = eng::Vec2(info.getPos1X(), info.getPos1Y());
    // The iPad test comes last and so wins if both tests hold; with neither, the first position
    // stands.
    if (ResolutionUtils::isIpad()) place = eng::Vec2(info.getPos2X(), info.getPos2Y());
    return place + eng::Vec2(info.getOffsetX(), info.getOffsetY());
}

// The content size leaves out the node's scale, so set the scale first and measure afterwards, as
// slideButtonsIn does.
eng::Size scaledSize(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return eng::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

BaseButton* roundButton(const char* image, const char* caption) {
    BaseButton* button = BaseButton::createWithSpriteFrameName(image);
    // A missing picture is logged and gives null; buildButtons then puts a plain sized button in
    // its place, which has no caption.
    if (!button) {
        eng::Log::printf("GateLayer no sprite frame %s", image);
        return nullptr;
    }
    button->setLabelFrameName(caption);
    return button;
}

} // namespace

GateLayer* GateLayer::create() { return eng::createAutoreleased<GateLayer>(); }

GateLayer::~GateLayer() {
    // The table view may outlive this layer by a moment (children go after the body).
    if (m_table) {
        // The table holds plain pointers to the delegate, so all three are cleared before the
        // delegate is destroyed below.
        m_table->setDataSource(nullptr);
        m_table->setTableDelegate(nullptr);
        m_table->setDelegate(nullptr);
    }
    m_delegate.reset();
    ScreenResources::release(ScreenResources::GateLayer);
}

bool GateLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::GateLayer);
    const eng::Size win = winSize();
    setContentSize(win);

    // The delegate gets its paths, top room and page size before the table sees it, because the
    // table's cell count and cell sizes come from these values. Page 0 shows gateMap1.jpg, and the
    // picture after the last page's serves as the top room.
    m_delegate = std::make_unique<GateMoveBgDelegate>();
    std::map<int, std::string> paths;
    for (int page = 0; page < StageMgr::kMapPages; ++page)
        paths[page] = "gateBg/gateMap" + std::to_string(page + 1) + ".jpg";
    m_delegate->setMapPaths(paths);
    m_delegate->setTopRoom(kMapTopRoom * ResolutionUtils::getBestScale(),
                           "gateBg/gateMap" + std::to_string(StageMgr::kMapPages + 1) + ".jpg");
    // A whole-number division, so the stage count should be a multiple of the page count. 40
    // stages on 8 pages give 5 a page; 42 would still give 5, and the buttons 40 and 41 would
    // belong to no page and stay hidden.
    m_delegate->setStagesPerPage(stages().getStagesCount() / StageMgr::kMapPages);

    m_table = eng::TableView::create(m_delegate.get(), win);
    if (!m_table) return false;
    m_table->setTableDelegate(m_delegate.get());
    m_table->setDelegate(m_delegate.get());
    m_table->setDirection(eng::ScrollView::Direction::Vertical);
    m_table->setBounceable(false);
    // Page 0 lies at the bottom, so the player climbs the map as the stages go on.
    m_table->setVerticalFillOrder(eng::TableView::FillOrder::BottomUp);
    m_table->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    m_table->setPosition(0, 0);

    // The table must exist by now, as both stage buttons and decorations are added to its
    // container.
    buildStageButtons();
    buildMapItems();
    buildButtons();
    m_barPanel = MainBarPanel::create();
    if (!m_barPanel) return false;
    m_barPanel->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    m_barPanel->setPosition(0, 0);
    m_barPanel->setPanelStyle(MainBarPanel::BarAll);

    addChild(m_table.get(), kMapZ);
    for (BaseButton* button : {m_eggBtn.get(), m_achieveBtn.get(), m_luckyBoxBtn.get(), m_eventBtn.get(), m_backBtn.get(), m_hardBtn.get()})
        addChild(button, kButtonsZ);
    addChild(m_barPanel.get(), kBarPanelZ);
    // Needs the table, the stage buttons, the six buttons and the bar panel, all of which it uses
    // without a null test.
    updateClickPriority();

    if (!ResMgr::shared().getGuideGateWel()) startWelcomeGuide();
    // Comes after buildStageButtons has reloaded the table, since it ends by scrolling the
    // content.
    refreshGateBtns();
    refreshBarPanel(0);
    return true;
}

// Fills the content with one button per stage. The content owns them; m_stageBtns keeps plain
// pointers in stage order for the delegate, the guides and the refreshes.
void GateLayer::buildStageButtons() {
    const int count = stages().getStagesCount();
    eng::Node* content = m_table->getContainer();
    m_stageBtns.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        StageButton* button = StageButton::create();
        if (!button) continue;
        button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        button->setPosition(stageBtnPos(k));
        button->setBoss((k + 1) % kBossEvery == 0);
        button->setStageNum(k);
        button->setScroller(m_table.get());
        button->setOnClicked(this, clickHandler(&GateLayer::onStageBtnClicked));
        // Buttons start hidden, and the delegate shows those of a page when it hands out that
        // page's cell.
        button->setVisible(false);
        // Earlier stages lie above later ones.
        content->addChild(button, count - k);
        m_stageBtns.push_back(button);
    }
    // The delegate must have the buttons before the reload, because the cells requested by it
    // switch their buttons to visible.
    m_delegate->setStageBtns(m_stageBtns);
    m_table->reloadData();
}

// Places the decorations in one batch and sets them floating. Without the batch the map simply has
// none, and init carries on.
void GateLayer::buildMapItems() {
    const int count = stages().getStagesCount();
    m_itemBatch = eng::SpriteBatchNode::create(ResolutionUtils::getResolvePath("gatePage.png"), 4 * 8);
    if (!m_itemBatch) return;
    m_itemBatch->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    m_itemBatch->setPosition(0, 0);
    // One above the highest stage button: with 40 stages the buttons take the orders 40 down to 1
    // and the decorations 41, so they are drawn over every button.
    m_table->getContainer()->addChild(m_itemBatch.get(), count + 1);
    for (const StageMapInfo& info : stages().getMapInfos()) {
        BaseFloatSprite* item = BaseFloatSprite::createWithSpriteFrameName(info.getName());
        if (!item) {
            eng::Log::printf("GateLayer map item no sprite frame %s", info.getName().c_str());
            continue;
        }
        const eng::Vec2 place = mapItemPlace(info);
        item->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        item->setPosition(place);
        m_itemBatch->addChild(item);
        // An item needs its three legs to float, and they must take some time (a
        // float of no duration would go round for ever within one frame); one
        // without them stays where it is placed.
        const std::vector<StageMapActionInfo>& moves = info.getMoveActions();
        // The count is tested first, since the sum reads the moves 0 to 2. Three moves with times
        // of 0 add up to 0 and leave the item still.
        if (moves.size() < 3 || moves[0].getTime() + moves[1].getTime() + moves[2].getTime() <= 0) {
            eng::Log::printf("GateLayer map item %s cannot float: %zu moves", info.getName().c_str(), moves.size());
            continue;
        }
        // The third leg leads back to the item's own place, so only the time of the third move is
        // used and its position is ignored.
        item->setFloatConfig(eng::Vec2(moves[0].getPosX(), moves[0].getPosY()),
                             eng::Vec2(moves[1].getPosX(), moves[1].getPosY()), place, moves[0].getTime(),
                             moves[1].getTime(), moves[2].getTime());
        item->runFloat();
    }
}

void GateLayer::buildButtons() {
    m_eggBtn = BaseButton::createWithSpriteFrameName("mainEggBtn.png");
    m_achieveBtn = BaseButton::createWithSpriteFrameName("mainAchieveBtn.png");
    m_luckyBoxBtn = BaseButton::createWithSpriteFrameName("mainLuckyBoxBtn.png");
    m_eventBtn = BaseButton::createWithSpriteFrameName("mainEventBtn.png");
    m_backBtn = roundButton("button/redRBtn.png", "button/backRBtnStr.png");
    m_hardBtn = roundButton("button/purpleRBtn.png", "button/gateSettingBtnStr.png");
    // A pack without these frames is a broken build; the page still comes up with what it has.
    if (!m_eggBtn) m_eggBtn = BaseButton::createWithSize(eng::Size(120, 130));
    // These substitutes matter beyond looks: the lines below, init and slideButtonsIn use the six
    // pointers without testing them.
    if (!m_achieveBtn) m_achieveBtn = BaseButton::createWithSize(eng::Size(120, 130));
    if (!m_luckyBoxBtn) m_luckyBoxBtn = BaseButton::createWithSize(eng::Size(120, 130));
    if (!m_eventBtn) m_eventBtn = BaseButton::createWithSize(eng::Size(120, 130));
    if (!m_backBtn) m_backBtn = BaseButton::createWithSize(eng::Size(128, 138));
    if (!m_hardBtn) m_hardBtn = BaseButton::createWithSize(eng::Size(128, 138));
    m_eggBtn->setHasNewOffset(kNewBadgeOffset);
    m_achieveBtn->setHasNewOffset(kNewBadgeOffset);
    // On the right edge the badge leans inwards, clear of the window's edge.
    const eng::Vec2 rightBadgeOffset(-kNewBadgeOffset.x, kNewBadgeOffset.y);
    m_luckyBoxBtn->setHasNewOffset(rightBadgeOffset);
    m_eventBtn->setHasNewOffset(rightBadgeOffset);
    m_backBtn->setSoundBack();
    m_eggBtn->setOnClicked(this, clickHandler(&GateLayer::onEggBtnClicked));
    m_achieveBtn->setOnClicked(this, clickHandler(&GateLayer::onAchieveBtnClicked));
    m_luckyBoxBtn->setOnClicked(this, clickHandler(&GateLayer::onLuckyBoxBtnClicked));
    m_eventBtn->setOnClicked(this, clickHandler(&GateLayer::onEventBtnClicked));
    m_backBtn->setOnClicked(this, clickHandler(&GateLayer::onBackBtnClick));
    m_hardBtn->setOnClicked(this, clickHandler(&GateLayer::onHardBtnClicked));
    for (BaseButton* button : {m_eggBtn.get(), m_achieveBtn.get(), m_luckyBoxBtn.get(), m_eventBtn.get(), m_backBtn.get(),
                               m_hardBtn.get()}) {
        button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    }
}

// Gives bars, buttons, map and stage buttons the consecutive priorities 1002 to 1005. Stage
// buttons created later would need another call, as the loop reaches just those in the list now.
void GateLayer::updateClickPriority() {
    m_barPanel->setClickPriority(kBarPanelPriority);
    // The panel's bars take the touches; the panel itself only lays them out.
    for (MainBarBase* bar : {static_cast<MainBarBase*>(m_barPanel->getBarHp()),
                             static_cast<MainBarBase*>(m_barPanel->getBarCoin()),
                             static_cast<MainBarBase*>(m_barPanel->getBarGem())}) {
        if (bar) bar->setClickPriority(kBarPanelPriority);
    }
    for (BaseButton* button : {m_eggBtn.get(), m_achieveBtn.get(), m_luckyBoxBtn.get(), m_eventBtn.get(), m_backBtn.get(), m_hardBtn.get()})
        button->setClickPriority(kButtonsPriority);
    m_table->setTouchPriority(kMapPriority);
    for (StageButton* button : m_stageBtns) button->setClickPriority(kStagePriority);
}

// Runs at every entry, not just the first, so what it does must bear repeating. Confirm dialogs
// left from the last visit are removed one by one until the tag finds none.
void GateLayer::onEnter() {
    BaseLayer::onEnter();
    while (eng::Node* dialog = getChildByTag(kConfirmDialogTag)) dialog->removeFromParent();
    slideButtonsIn();
    ResMgr& res = ResMgr::shared();
    // Holds from a reached stage value of 10 on. The flag is set and saved before the guide
    // starts, so the guide is not shown again even if the player quits in the middle of it.
    if (res.getMaxReachStage() > 9 && !res.getGuideGateHard()) {
        res.setGuideGateHard(true);
        res.flushUserInfo();
        startHardGuide();
    }
    refreshAchieveBtn();
    refreshEggBtn();
    refreshLuckyBoxBtn();
    refreshEventBtn();
}

// Scales the buttons, measures them at that scale and moves them in from outside their final
// places. The order counts, because every position is derived from the scaled sizes.
void GateLayer::slideButtonsIn() {
    const eng::Size win = winSize();
    const bool small = ResolutionUtils::isIphone4();
    const float bottomScale = small ? 0.7f : 0.85f;
    const float iconScale = small ? 1.0f : 1.2f;
    const float margin = small ? 2 : 4;

    m_achieveBtn->setScale(iconScale);
    m_eggBtn->setScale(iconScale);
    m_backBtn->setScale(bottomScale);
    m_hardBtn->setScale(bottomScale);

    const eng::Size achieve = scaledSize(m_achieveBtn.get());
    const eng::Size egg = scaledSize(m_eggBtn.get());
    const float h = achieve.height;
    // Shares out the height left after four icons and the fixed 80 and 112 in five gaps, though
    // each side fills just the two lower rows. In a window 720 high with icons of 100, d is 128 /
    // 5 = 25.6, the lower row stands at 50 + 25.6 + 112 = 187.6 and the upper one 125.6 higher. In
    // a low window d can fall below zero, and the rows then overlap.
    const float d = (win.height - 4 * h - 80 - 112) / 5;
    const float achieveY = h / 2 + d + 112;
    // Stops a slide still running from an earlier entry, which would otherwise compete with the
    // new one over the position.
    for (BaseButton* button : {m_achieveBtn.get(), m_eggBtn.get(), m_luckyBoxBtn.get(), m_eventBtn.get(), m_backBtn.get(),
                                m_hardBtn.get()})
        button->stopAllActions();
    // The anchor is the button's middle, so an x of minus half the width puts it just outside the
    // left edge.
    moveSineOut(m_achieveBtn.get(), eng::Vec2(-achieve.width / 2, achieveY),
                eng::Vec2(margin + achieve.width / 2, achieveY), 0.7f);
    moveSineOut(m_eggBtn.get(), eng::Vec2(-egg.width / 2, achieveY + h + d),
                eng::Vec2(margin + egg.width / 2, achieveY + h + d), 0.6f);
    // The lucky box and the event mirror them on the right edge.
    m_luckyBoxBtn->setScale(iconScale);
    m_eventBtn->setScale(iconScale);
    const eng::Size lucky = scaledSize(m_luckyBoxBtn.get());
    const eng::Size event = scaledSize(m_eventBtn.get());
    // Same heights as on the left, worked out from the achievement button; only the widths are
    // their own.
    moveSineOut(m_luckyBoxBtn.get(), eng::Vec2(win.width + lucky.width / 2, achieveY),
                eng::Vec2(win.width - margin - lucky.width / 2, achieveY), 0.7f);
    moveSineOut(m_eventBtn.get(), eng::Vec2(win.width + event.width / 2, achieveY + h + d),
                eng::Vec2(win.width - margin - event.width / 2, achieveY + h + d), 0.6f);

    const eng::Size back = scaledSize(m_backBtn.get());
    const eng::Vec2 backAt(back.width / 2 + 4, back.height / 2 + 4);
    // The two corner buttons rise from below by h, the height of a side icon, not by their own
    // height.
    moveSineOut(m_backBtn.get(), backAt - eng::Vec2(0, h), backAt, 0.5f);
    const eng::Size hard = scaledSize(m_hardBtn.get());
    const eng::Vec2 hardAt(win.width - hard.width / 2 - 4, hard.height / 2 + 4);
    moveSineOut(m_hardBtn.get(), hardAt - eng::Vec2(0, h), hardAt, 0.5f);
}

// Unlocks stage 0 first for a new player, so that the count read next includes it. With 3 stages
// open, 0 and 1 are passed, 2 is current and the rest are locked.
void GateLayer::refreshGateBtns() {
    if (stages().isFirstUnlock()) stages().unlockStage(0);
    const int open = stages().getStageRecordMax();
    for (std::size_t i = 0; i < m_stageBtns.size(); ++i) {
        StageButton* button = m_stageBtns[i];
        const int k = static_cast<int>(i);
        if (k < open - 1) {
            button->setStatus(StageButton::Passed);
            button->setStarCount(stages().getStageRecord(k).getStars());
        } else if (k == open - 1) {
            button->setStatus(StageButton::Current);
            button->setStarCount(stages().getStageRecord(k).getStars());
        } else {
            button->setStatus(StageButton::Locked);
            button->setStarCount(0);
        }
        button->refreshUI();
    }
    scrollToLatestGate();
}

void GateLayer::scrollToLatestGate() {
    // With no stage open this is -1, and the map stays where it is.
    const int latest = stages().getStageRecordMax() - 1;
    if (latest < 0 || latest >= stages().getStagesCount()) return;
    const float y = stageBtnPos(latest).y;
    // The offset moves the content, so it is the wanted height minus the button's: in a window 720
    // high a button at 1000 needs 360 - 1000 = -640.
    m_table->setContentOffset(eng::Vec2(0, winSize().height / 2 - y), false);
}

void GateLayer::refreshBarPanel(int type) { m_barPanel->refreshPanel(type); }

// The badge follows the state at the moment of the call, so this has to be called again after an
// egg is opened or gained; the three badge refreshes below work likewise.
void GateLayer::refreshEggBtn() { m_eggBtn->setHasNew(MetaEntry::hasEggToOpen(), kBadgeFrame, true); }

void GateLayer::refreshAchieveBtn() { m_achieveBtn->setHasNew(MetaEntry::hasNewAchieve(), kBadgeFrame, true); }

// Does nothing while no panel is open, since the cast of a null child is null too.
void GateLayer::refreshAchievePanel() {
    if (auto* panel = dynamic_cast<AchievePanel*>(getChildByTag(kAchievePanelTag))) panel->reloadData();
}

void GateLayer::refreshLuckyBoxBtn() {
    if (m_luckyBoxBtn) m_luckyBoxBtn->setHasNew(LuckyBoxRules::keysEnough(), kBadgeFrame, true);
}

void GateLayer::refreshEventBtn() {
    if (m_eventBtn) m_eventBtn->setHasNew(ResMgr::shared().hasEventAward(), kBadgeFrame, true);
}

// Ignores other senders, locked stages and clicks during a ban. Otherwise it records the stage,
// plays the button's popup and opens the prop page once the popup time is over.
void GateLayer::onStageBtnClicked(eng::Node* sender) {
    auto* button = dynamic_cast<StageButton*>(sender);
    if (!button || button->getStatus() == StageButton::Locked || isClickBan()) return;
    SoundMgr::shared().playEffect("btnClick");
    // Keeps a second tap during the popup from choosing another stage. The callback lifts it
    // before the page changes, so that the map, which is kept, can be clicked on return.
    addClickBan();
    stages().setPlayingStageNum(button->getStageNum());
    button->runPopup();
    runAction(eng::Sequence::create(eng::DelayTime::create(button->getPopupTime()), eng::CallFunc::create([this] {
        removeClickBan();
        SceneMgr::shared().runGatePropPage(false);
    })));
}

void GateLayer::onHardBtnClicked(eng::Node*) { SceneMgr::shared().runGateHardPage(); }

// The local reference keeps this layer alive until the handler returns, even if the manager lets
// go of its own in resetGatePage.
void GateLayer::onBackBtnClick(eng::Node*) {
    // The manager forgets the map here; the loading page's arrival destroys it.
    eng::RefPtr<GateLayer> self(this);
    SceneMgr::shared().runLoadingPage(false);
    SceneMgr::shared().resetGatePage();
}

// This and the next three handlers open their panel as a child of this layer, at an order above
// the bar panel.
void GateLayer::onEggBtnClicked(eng::Node*) { MetaEntry::openDigEgg(this, kOverlayZ); }

void GateLayer::onAchieveBtnClicked(eng::Node*) { MetaEntry::openAchievePanel(this, kOverlayZ); }

void GateLayer::onLuckyBoxBtnClicked(eng::Node*) { MetaEntry::openLuckyBox(this, kOverlayZ); }

void GateLayer::onEventBtnClicked(eng::Node*) { MetaEntry::openEventPanel(this, kOverlayZ); }

// --- guides -------------------------------------------------------------------------------

void GateLayer::showMessageGuide(const char* textKey, ClickHandler done) {
    // Without a guide the function returns and `done` is not called, so the chain ends here.
    RoleGuide* guide = RoleGuide::create();
    if (!guide) return;
    guide->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    guide->setPosition(0, 0);
    guide->setGuideMsg(LangUtils::shared().getText(textKey));
    guide->setTouchFullScreen(true);
    guide->guideMoveInDelay();
    guide->setOnSubmit(this, done);
    addChild(guide, kOverlayZ);
}

void GateLayer::showIndicatorOver(eng::Node* widget, ClickHandler done) {
    RoleGuide* guide = RoleGuide::create();
    if (!guide || !widget) return;
    guide->setOnSubmit(this, done);
    guide->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    guide->setPosition(0, 0);
    // The rectangle is worked out once, from where the widget stands now; it does not follow a
    // widget that moves or scrolls later.
    guide->setDestRect(RoleGuide::indicatorRectFor(BaseNode::absWorldPos(*widget), scaledSize(widget)));
    guide->setOnlyIndicator(true);
    guide->guideMoveIn();
    addChild(guide, kOverlayZ);
}

// First link of the welcome chain: the message, then an indicator over the first stage button,
// then a click on that button.
void GateLayer::startWelcomeGuide() { showMessageGuide("guideGateWel1", clickHandler(&GateLayer::onWelcomeGuideDone)); }

void GateLayer::onWelcomeGuideDone(eng::Node*) {
    if (m_stageBtns.empty()) return;
    showIndicatorOver(m_stageBtns.front(), clickHandler(&GateLayer::onStageGuideDone));
}

void GateLayer::onStageGuideDone(eng::Node*) {
    // Passes the button and not the guide that reported the tap, because the click handler accepts
    // only a StageButton as sender.
    if (!m_stageBtns.empty()) onStageBtnClicked(m_stageBtns.front());
}

// The same chain for the difficulty button: message, indicator, then its click handler, which
// opens the difficulty page.
void GateLayer::startHardGuide() { showMessageGuide("guideGateHard", clickHandler(&GateLayer::onHardGuideDone)); }

void GateLayer::onHardGuideDone(eng::Node*) {
    showIndicatorOver(m_hardBtn.get(), clickHandler(&GateLayer::onHardIndicatorDone));
}

void GateLayer::onHardIndicatorDone(eng::Node*) { onHardBtnClicked(m_hardBtn.get()); }
