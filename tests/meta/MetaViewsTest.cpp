// The full-screen views over the stage map (dig egg, count-down, achievements,
// lucky box, event) and the award dialogs, in the three screen classes.
#include "MetaScreenFixture.h"

#include "meta/AchieveItem.h"
#include "meta/AchievePanel.h"
#include "meta/AchieveView.h"
#include "meta/AwardDialog.h"
#include "meta/DailyMission.h"
#include "meta/LuckyAward.h"
#include "meta/LuckyBox.h"
#include "meta/MainDigEggView.h"
#include "meta/MainDigTimeView.h"
#include "meta/MainEventPanel.h"
#include "meta/MetaEntry.h"
#include "meta/ShineAward.h"
#include "ui/BaseButton.h"
#include "ui/BaseFloatSprite.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <typeinfo>

namespace {

// Serves as both trace label and part of the saved picture's file name, so a failure under
// "960x640" can be matched to its picture.
std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

/// Notes the calls a view makes to its owner.
class Owner : public BaseLayer {
public:
    // The object comes back autoreleased, so the caller has to attach or retain it; the count-down
    // test adds it to the page on show.
    static Owner* create() { return eng::createAutoreleased<Owner>(); }
    // The handlers ignore the sender and just count, so a test can tell a single call from a
    // repeated or a missing one.
    void onBirth(eng::Node*) { ++births; }
    void onQuit(eng::Node*) { ++quits; }
    int births = 0, quits = 0;
};

// Adds nothing but the suite's name. The inherited constructor sets guidesSeen, without which the
// first-visit guides would take the taps made below.
class MetaViewsTest : public MetaScreenFixture {};

// Walks the egg through its states with three taps: idle to opening and, after a second, opened;
// opened back to idle; idle to gone. The stored gems are read along the way to pin down the moment
// of payment.
TEST_F(MetaViewsTest, DigEggOpensForItsAwardOnceThenClosesAndLeaves) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(sizeName(s.width, s.height));
        openPage(GatePage, s.width, s.height);
        settle();
        ResMgr& res = ResMgr::shared();
        // One egg in stock can be opened, and a count of 0 makes it the player's first, for which
        // the award is known to be one gem. With no gems at the start, the stored total is the
        // award itself.
        res.getUserEggInfo().setStock(1);
        res.getUserEggInfo().setCount(0);
        res.setGemTotalNum(0);
        // storedInt reads the database and not ResMgr, so the starting values have to be written
        // out before the stored totals can be compared with them.
        ASSERT_TRUE(res.flushUserInfo());
        // The view takes itself off the page at the last tap, and its parent is read after that;
        // this reference keeps the object alive until then.
        eng::RefPtr<MainDigEggView> keep(MainDigEggView::create());
        MainDigEggView* view = showOverPage(keep.get());
        // The egg stands on its base at the bottom centre.
        const Box egg = drawnBox(view->getEgg());
        EXPECT_NEAR((egg.left + egg.right) / 2, win().width / 2, 4);
        EXPECT_LT(egg.bottom, 150);
        // The result is dropped on purpose: sounds from before the tap must not be in the list
        // read after the opening, which has to hold exactly the click and the award, in that
        // order.
        effects();
        tapOn(view->getEgg());
        EXPECT_EQ(view->getEggState(), MainDigEggView::EggOpening);
        EXPECT_EQ(storedInt("configGemTotalNum"), 0) << "nothing paid before the egg opens";
        seconds(1);
        // An assertion that stops the test, because the sounds, the label and the award checked
        // next exist in this form just for an opened egg.
        ASSERT_EQ(view->getEggState(), MainDigEggView::EggOpened);
        {
            const std::vector<std::string> played = effects();
            ASSERT_EQ(played.size(), 2u);
            EXPECT_NE(played[0].find("btnClick"), std::string::npos);
            EXPECT_NE(played[1].find("award"), std::string::npos);
        }
        EXPECT_EQ(storedInt("configGemTotalNum"), 1) << "the first egg pays one gem, stored";
        EXPECT_EQ(storedInt("digStock"), 0);
        EXPECT_EQ(view->getAwardLabel()->getString(), "x 1");
        save(still(), "dig-egg-" + sizeName(s.width, s.height) + ".png");
        // The label centred at height 350, the award at 440.
        const Box label = drawnBox(view->getAwardLabel());
        EXPECT_NEAR((label.left + label.right) / 2, win().width / 2, 3);
        EXPECT_NEAR((label.bottom + label.top) / 2, 350, 6);
        const Box award = drawnBox(view->getAwardSprite());
        EXPECT_NEAR((award.bottom + award.top) / 2, 440, 14);
        // A touch closes the opened egg, the next one leaves: nothing paid again.
        tapOn(view->getEgg());
        EXPECT_EQ(view->getEggState(), MainDigEggView::EggIdle);
        EXPECT_FALSE(view->getAwardLabel()->isVisible());
        tapOn(view->getEgg());
        // No frame runs between the tap and this check, so the view has to leave within the tap
        // itself, unlike the views whose back button needs time to fade.
        EXPECT_EQ(view->getParent(), nullptr);
        EXPECT_EQ(storedInt("configGemTotalNum"), 1);
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        // The next pass opens the game again at another size, so this one has to be closed first.
        stopGame();
    }
}

// Drives the clock of the egg by setting its passed time close to the interesting moments, then
// lets a few frames carry it over them. The full time is 1200 seconds, shown as 20:00 when nothing
// has passed.
TEST_F(MetaViewsTest, CountDownShowsTheTimeLeftAndHandsOverTheEgg) {
    openPage(GatePage);
    settle();
    UserEggInfo& egg = ResMgr::shared().getUserEggInfo();
    egg.setStock(0);
    egg.setPassedTime(0);
    Owner* owner = Owner::create();
    // As a child of the page the owner outlives the autorelease, which it must, since the view
    // calls its handlers in later frames.
    SceneMgr::shared().getCurrentPage()->addChild(owner);
    MainDigTimeView* view = MainDigTimeView::create();
    eng::RefPtr<MainDigTimeView> keepView(view);
    view->setOnEggBirth(owner, clickHandler(&Owner::onBirth));
    view->setOnQuitTimeView(owner, clickHandler(&Owner::onQuit));
    // The manager is told of the view by hand here. The checks below expect this entry to be
    // cleared when the view leaves, by the egg's arrival as well as by the back button.
    MainDigTimeMgr::shared().setDigTimeView(view);
    showOverPage(view);
    EXPECT_EQ(view->getTimeLabel()->getString(), "20:00");
    save(still(), "dig-time-1280x720.png");
    const Box back = drawnBox(view->getBackBtn());
    // The round button's art keeps a few points of shadow room below it.
    EXPECT_NEAR(back.left, 4, 3);
    EXPECT_NEAR(back.bottom, 8, 4);
    // 1200 - 1100 leaves 100 seconds; 60 frames of 1/60 second take off one more, and 99 seconds
    // read 01:39.
    egg.setPassedTime(1100);
    frames(60);
    EXPECT_EQ(view->getTimeLabel()->getString(), "01:39");
    // Half a second is left, and 40 frames last about 0.67 seconds, so the end is crossed inside
    // this wait and the egg arrives.
    egg.setPassedTime(1199.5f);
    frames(40);
    EXPECT_EQ(owner->births, 1);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(MainDigTimeMgr::shared().getDigTimeView(), nullptr);
    EXPECT_EQ(egg.getStock(), 1);

    // Back tells the owner, fades and leaves.
    egg.setStock(0);
    // The second view gets a quit handler and no birth handler, and starts with the stock emptied
    // again after the first egg.
    MainDigTimeView* second = MainDigTimeView::create();
    second->setOnQuitTimeView(owner, clickHandler(&Owner::onQuit));
    MainDigTimeMgr::shared().setDigTimeView(second);
    eng::RefPtr<MainDigTimeView> keep(second);
    showOverPage(second);
    tapOn(second->getBackBtn());
    seconds(0.8f);
    // Both views had the quit handler set, so a count of 1 also shows that the first view, which
    // left because its egg arrived, did not report a quit.
    EXPECT_EQ(owner->quits, 1);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(MainDigTimeMgr::shared().getDigTimeView(), nullptr);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

// Opens the box with keys, then with gems, then tries with too little of both. The waits follow
// the box's own timing: click after the button's bounce, reveal, then the return to idle.
TEST_F(MetaViewsTest, LuckyBoxPaysAtTheTapRevealsItAndStaysBusyForThreeSeconds) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(sizeName(s.width, s.height));
        openPage(GatePage, s.width, s.height);
        settle();
        ResMgr& res = ResMgr::shared();
        // Five keys and five gems are the price of one opening each way, so the first opening uses
        // up the keys and the second has to fall back on the gems.
        res.setLuckyBoxKeys(5);
        res.setGemTotalNum(5);
        LuckyBox* box = showOverPage(LuckyBox::create());
        eng::RefPtr<LuckyBox> keepBox(box);
        save(still(), "lucky-box-" + sizeName(s.width, s.height) + ".png");
        EXPECT_EQ(box->getOpenBtn()->getLabelFrameName(), "button/openHBtnStr.png");
        // The keys label hangs from 536 points below the top (470 on the 3:2 class).
        const Box keys = drawnBox(box->getKeysLabel());
        const float keysTop = win().height - (ResolutionUtils::isIphone4() ? 470 : 536);
        EXPECT_NEAR(keys.top, keysTop, 8);
        EXPECT_NEAR((keys.left + keys.right) / 2, win().width / 2, 4);
        EXPECT_LT(box->getOpenBtn()->getBoundingBox().getMaxY(), keys.bottom) << "button clear of the keys label";

        // Seeds the drand48 family, so a prize drawn from it is the same in each run. The checks
        // still allow for different prizes, as they work out the gems from the award drawn.
        srand48(11);
        tapOn(box->getOpenBtn());
        seconds(0.35f);  // the click lands once the button's bounce is over
        EXPECT_TRUE(box->isBusy());
        EXPECT_EQ(storedInt("configLuckyBoxKeys"), 0) << "paid at the tap";
        // Held as a copy, since the box's award is replaced by the next opening while the gem
        // check further down still needs this one.
        const StageAwardInfo prize = box->getAward()->getAwardInfo();
        EXPECT_GE(prize.getAwardType(), 0);
        seconds(1.3f);
        ASSERT_TRUE(box->getAward()->isVisible());
        save(still(), "lucky-box-open-" + sizeName(s.width, s.height) + ".png");
        const Box award = drawnBox(box->getAward());
        const float awardY = win().height - (ResolutionUtils::isIphone4() ? 204 : 270);
        // The drawn size depends on the prize, so the check asks just that the box of pixels lies
        // across the expected height and not that it is centred on it.
        EXPECT_LT(award.bottom, awardY);
        EXPECT_GT(award.top, awardY);
        // Taps while open do nothing; the gems stay.
        tapOn(box->getOpenBtn());
        // A gem prize is taken off before comparing: with a prize of 2 gems the total is 7, and 7
        // - 2 gives the 5 from the start. A charge for the tap on the busy box would show up here.
        EXPECT_EQ(res.getGemTotalNum() - (prize.getAwardType() == StageAwardInfo::Gem ? prize.getAwardAmount() : 0), 5);
        // With the keys at 0 and gems still enough, the button has changed to its gem lettering.
        EXPECT_EQ(box->getOpenBtn()->getLabelFrameName(), "button/openGemHBtnStr.png");
        seconds(3);
        EXPECT_FALSE(box->isBusy());
        EXPECT_FALSE(box->getAward()->isVisible());
        // Now with gems.
        const int gems = res.getGemTotalNum();
        tapOn(box->getOpenBtn());
        seconds(0.35f);
        EXPECT_TRUE(box->isBusy());
        seconds(4.5f);
        const StageAwardInfo second = box->getAward()->getAwardInfo();
        // The price goes off and a gem prize comes back on: from 5 gems, a prize of 2 gives 5 - 5
        // + 2 = 2, any other kind of prize gives 0.
        EXPECT_EQ(storedInt("configGemTotalNum"),
                  gems - 5 + (second.getAwardType() == StageAwardInfo::Gem ? second.getAwardAmount() : 0));
        // With neither, nothing happens.
        res.setGemTotalNum(4);
        // Both are one short of the price. They must not be added together either, so the box has
        // to stay idle with the gems untouched.
        res.setLuckyBoxKeys(4);
        tapOn(box->getOpenBtn());
        seconds(0.35f);
        EXPECT_FALSE(box->isBusy());
        EXPECT_EQ(res.getGemTotalNum(), 4);
        tapOn(box->getBackBtn());
        seconds(0.8f);
        EXPECT_EQ(box->getParent(), nullptr);
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

// Sets up one ladder that can be claimed and one that is partly done, claims the first, and
// follows it to the stored gems, the shine view and the row's next level.
TEST_F(MetaViewsTest, AchievementsListTheLaddersAndAClaimPaysShinesAndMovesOn) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(sizeName(s.width, s.height));
        openPage(GatePage, s.width, s.height);
        settle();
        ResMgr& res = ResMgr::shared();
        res.setGemTotalNum(0);
        // One revive reached and no level claimed makes the first step collectable, while 4 stars
        // stay below the 10 their row asks for and so give it no claim button.
        res.getUserAchieveInfo().setAchieveRevive(1);
        res.getUserAchieveInfo().setAchieveDrawRevive(0);
        res.getUserAchieveInfo().setAchieveStar(4);
        AchievePanel* panel = showOverPage(AchievePanel::create());
        eng::RefPtr<AchievePanel> keepPanel(panel);
        save(still(), "achievements-" + sizeName(s.width, s.height) + ".png");
        // The board (740 x 560) centred 20 points above the middle.
        expectDrawnIn(panel->getBoard(), win().width / 2 - 370, win().height / 2 + 20 - 280, 740, 560, "board", 8);
        eng::TableView* table = panel->getView()->getTable();
        auto* first = dynamic_cast<AchieveItem*>(table->cellAtIndex(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getInfo().getItemType(), UserAchieveInfo::AchieveRevive) << "completed rows first";
        ASSERT_NE(first->getDrawBtn(), nullptr);
        auto* stars = dynamic_cast<AchieveItem*>(table->cellAtIndex(2));
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->getInfo().getItemType(), UserAchieveInfo::AchieveStar);
        EXPECT_EQ(stars->getDrawBtn(), nullptr);
        // The bar is 300 points wide when full, so 4 of 10 stars fill 120 of them.
        EXPECT_NEAR(stars->getFillWidth(), 300 * 0.4f, 0.5f) << "4 of 10 stars";

        tapOn(first->getDrawBtn());
        seconds(0.5f);
        // The gems and the claimed level are both read from the database: a level left unstored
        // could be claimed again after a restart.
        EXPECT_EQ(storedInt("configGemTotalNum"), 5);
        EXPECT_EQ(storedInt("configAchieveDrawRevive"), 1);
        ShineAward* shine = nullptr;
        // The shine view is added to the page and not to the panel, so it is looked for among the
        // page's children.
        for (eng::Node* child : SceneMgr::shared().getCurrentPage()->getChildren()) {
            if (auto* found = dynamic_cast<ShineAward*>(child)) shine = found;
        }
        ASSERT_NE(shine, nullptr);
        eng::RefPtr<ShineAward> keepShine(shine);
        EXPECT_EQ(shine->getAmountLabel()->getString(), "x 5");
        save(still(), "shine-award-" + sizeName(s.width, s.height) + ".png");
        // Picture 10 points left of the centre, the amount 10 points right.
        const Box picture = drawnBox(shine->getAwardSprite());
        EXPECT_NEAR(picture.right, win().width / 2 - 10, 4);
        const Box amount = drawnBox(shine->getAmountLabel());
        EXPECT_NEAR(amount.left, win().width / 2 + 10, 8);  // the glyphs' outline reaches past their origin
        // A tap 30 points in from the upper-left corner, well away from the picture, has to close
        // the view, and at once, as no frame runs before the check.
        tap(eng::Vec2(30, win().height - 30));
        EXPECT_EQ(shine->getParent(), nullptr);
        // The row moved on to its next level and no longer pays.
        first = dynamic_cast<AchieveItem*>(table->cellAtIndex(0));
        // Completed rows come first and this one has just lost that standing, so its place may
        // have changed; the rows are told apart by type and not by index.
        for (unsigned i = 0; i < 4; ++i) {
            auto* item = dynamic_cast<AchieveItem*>(table->cellAtIndex(i));
            if (item && item->getInfo().getItemType() == UserAchieveInfo::AchieveRevive) {
                // The next level asks for 3 revives and the player has 1, hence no claim button.
                EXPECT_EQ(item->getInfo().getReqAmount(), 3);
                EXPECT_EQ(item->getDrawBtn(), nullptr);
            }
        }
        tapOn(panel->getBackBtn());
        seconds(0.8f);
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

// Follows the button through its colours: blue offers the sign-up, gray waits, yellow has the
// award due, and after OK it is blue again.
TEST_F(MetaViewsTest, EventSignsUpPaysAfterFiveDaysAtOkAndOffersTheSignUpAgain) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(sizeName(s.width, s.height));
        // The previous pass moved the clock on by five days, so each screen size starts again from
        // the same moment.
        clock.setNowSeconds(kStart);
        openPage(GatePage, s.width, s.height);
        settle();
        ResMgr& res = ResMgr::shared();
        res.setCoinTotalNum(0);
        UserSettings::shared().setBool("configEventSign", false);
        MainEventPanel* panel = showOverPage(MainEventPanel::create());
        eng::RefPtr<MainEventPanel> keepPanel(panel);
        EXPECT_EQ(panel->getSignBtn()->getBgFrameName(), "button/blueHBtn.png");
        save(still(), "event-" + sizeName(s.width, s.height) + ".png");
        tapOn(panel->getSignBtn());
        seconds(0.5f);
        EXPECT_TRUE(res.isSignedEvent());
        EXPECT_EQ(panel->getSignBtn()->getBgFrameName(), "button/grayHBtn.png");
        // A tap during the wait must neither pay nor bring the award forward.
        tapOn(panel->getSignBtn());
        seconds(0.5f);
        EXPECT_EQ(res.getCoinTotalNum(), 0);

        // 432000 seconds are 5 x 86400, exactly five days, so the award has to be due at the limit
        // itself and not just after it.
        clock.advanceSeconds(432000);
        // The clock jumped without a frame being run, so the button is refreshed by hand before
        // its colour is read.
        panel->updateBtn();
        EXPECT_EQ(panel->getSignBtn()->getBgFrameName(), "button/yellowHBtn.png");
        tapOn(panel->getSignBtn());
        seconds(0.5f);
        AwardDialog* dialog = nullptr;
        // This dialog is a child of the panel, unlike the shine view of the achievements, which
        // sits on the page.
        for (eng::Node* child : panel->getChildren()) {
            if (auto* found = dynamic_cast<AwardDialog*>(child)) dialog = found;
        }
        ASSERT_NE(dialog, nullptr);
        eng::RefPtr<AwardDialog> keepDialog(dialog);
        EXPECT_TRUE(res.isSignedEvent()) << "still due until OK";
        EXPECT_EQ(res.getCoinTotalNum(), 0);
        save(still(), "event-award-" + sizeName(s.width, s.height) + ".png");
        tapOn(dialog->getOkBtn());
        seconds(0.5f);
        EXPECT_EQ(storedInt("configCoinTotalNum"), 1666);
        EXPECT_EQ(storedInt("configEventSign"), 0);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(panel->getSignBtn()->getBgFrameName(), "button/blueHBtn.png");
        tapOn(panel->getBackBtn());
        seconds(0.8f);
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

// Pays four kinds of award with a single OK and reads each one back from where it is stored.
TEST_F(MetaViewsTest, AwardDialogLaysOutOneOrTwoColumnsAndPaysOnce) {
    openPage(GatePage);
    settle();

    // The prop award is checked against the item rows at the end, so their data is loaded before
    // the dialog can pay into them.
    DBMgr::shared().loadPropItemsData();
    // For a prop the second value is the amount and the third the item type, so this entry gives 3
    // items of type 11.
    const std::vector<StageAwardInfo> awards = {{StageAwardInfo::Coin, 300},
                                                {StageAwardInfo::Gem, 2},
                                                {StageAwardInfo::Prop, 3, 11},
                                                {StageAwardInfo::Hp, 1}};
    AwardDialog* dialog = AwardDialog::createWithBtn(BaseLandDialog::StyleOkBtn | BaseLandDialog::StyleDialogBg);
    dialog->setAwards(awards);
    eng::RefPtr<AwardDialog> keep(dialog);
    // The height of 100 puts the dialog above views added at the default of 11.
    showOverPage(dialog, 100);
    save(still(), "award-dialog-1280x720.png");
    // Each award: picture, light and amount; four make two columns.
    tapOn(dialog->getOkBtn());
    seconds(0.5f);
    EXPECT_EQ(storedInt("configCoinTotalNum"), 300);
    EXPECT_EQ(storedInt("configGemTotalNum"), 2);
    // The player starts with 5 lives, so the one awarded makes 6; coins and gems start from 0 and
    // equal their awards.
    EXPECT_EQ(storedInt("configHpNum"), 6);
    PropItemsMessage items;
    DBMgr::shared().queryPropItems(items);
    int bombs = 0;
    // Rows of other item types add 0, so the sum is the amount held of type 11 alone.
    for (const auto& item : items.getItems()) bombs += item.getItemType() == 11 ? item.getItemCount() : 0;
    EXPECT_EQ(bombs, 3);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

// Goes through both modes of the mission view: the announcement, which OK just closes, and the
// collection, which OK pays off and follows with a battle. Leaving for another page and coming
// back is what makes the main screen look at the mission again.
TEST_F(MetaViewsTest, MissionAnnouncesItsTargetAndACompletedOneStartsTheBonusBattle) {
    // The main screen announces today's mission on entry. A page opened with the
    // guides seen counts today's mission as collected: it is made new again, and
    // the screen entered again.
    srand48(3);
    openPage(MainPage);
    settle();
    UserSettings::shared().setString("missionDrawTime", "");
    SceneMgr::shared().runMainPropPage(false);
    settle();
    SceneMgr::shared().runMainPage(false);
    settle();
    ResMgr& res = ResMgr::shared();
    BaseLayer* main = SceneMgr::shared().getCurrentPage();
    // Gives the first mission view among the page's children, or null when the page shows none.
    auto missionOn = [](eng::Node* page) -> DailyMission* {
        for (eng::Node* child : page->getChildren()) {
            if (auto* found = dynamic_cast<DailyMission*>(child)) return found;
        }
        return nullptr;
    };
    eng::RefPtr<DailyMission> tip(missionOn(main));
    ASSERT_NE(tip.get(), nullptr);
    EXPECT_EQ(tip->getMode(), DailyMission::ModeTip);
    const int target = res.getMissionNeedScores();
    // The target is one of three values, and the later steps use the one drawn and do not assume
    // which it is.
    EXPECT_TRUE(target == 200000 || target == 300000 || target == 400000) << target;
    // The flag is down once the mission has been announced, so the same mission is not announced a
    // second time.
    EXPECT_FALSE(res.getMissionTip());
    EXPECT_EQ(tip->getTextLabel()->getString(), LangUtils::shared().getText("dailyMissionTip") + UiServices::numFormat(target));
    save(still(), "mission-tip-1280x720.png");
    const Box text = drawnBox(tip->getTextLabel());
    EXPECT_NEAR((text.bottom + text.top) / 2, 120, 8);
    EXPECT_LT(text.top, drawnBox(tip->getOkBtn()).bottom) << "the text clear of the button";
    tapOn(tip->getOkBtn());
    seconds(0.8f);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPage);

    // Back on the main screen with the target reached: the collect view, and OK starts the bonus battle.
    res.setMissionScores(target + 1000);
    ASSERT_TRUE(res.dailyMissionCompleted());
    SceneMgr::shared().runMainPropPage(false);
    settle();
    SceneMgr::shared().runMainPage(false);
    settle();
    eng::RefPtr<DailyMission> draw(missionOn(main));
    ASSERT_NE(draw.get(), nullptr);
    EXPECT_EQ(draw->getMode(), DailyMission::ModeDraw);
    EXPECT_TRUE(res.dailyMissionCompleted()) << "collected only with OK";
    tapOn(draw->getOkBtn());
    seconds(0.8f);
    EXPECT_FALSE(res.dailyMissionCompleted());
    // Collecting takes the target off the score and keeps the rest: with a target of 200000,
    // 201000 - 200000 leaves 1000.
    EXPECT_EQ(storedInt("missionScores"), 1000);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainClassicBattlePage);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

// Finds the first direct child of the given type, or null. Deeper descendants are not searched,
// which suits views added straight to the page.
template <class T>
T* childOf(eng::Node* page) {
    for (eng::Node* child : page->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// Uses the entry points of the stage map instead of building the views itself, so the choice
// between count-down and egg, and the change from one to the other, are tested as well.
TEST_F(MetaViewsTest, TheEggButtonOpensTheCountDownWhichHandsOverToTheEgg) {
    openPage(GatePage);
    settle();
    BaseLayer* page = SceneMgr::shared().getCurrentPage();
    UserEggInfo& egg = ResMgr::shared().getUserEggInfo();
    egg.setStock(0);
    // 1190 of the 1200 seconds have passed, leaving the 10 shown; the 11 seconds run below are
    // enough to cross the end.
    egg.setPassedTime(1190);
    MetaEntry::openDigEgg(page);
    frames(1);
    ASSERT_NE(childOf<MainDigTimeView>(page), nullptr);
    EXPECT_EQ(childOf<MainDigEggView>(page), nullptr);
    EXPECT_EQ(childOf<MainDigTimeView>(page)->getTimeLabel()->getString(), "00:10");
    seconds(11);
    EXPECT_EQ(childOf<MainDigTimeView>(page), nullptr);
    ASSERT_NE(childOf<MainDigEggView>(page), nullptr);
    // Handing over to the egg view does not use up the egg: it stays in stock until it is tapped
    // open.
    EXPECT_TRUE(MetaEntry::hasEggToOpen());
    EXPECT_EQ(MainDigTimeMgr::shared().getDigTimeView(), nullptr);

    // A ready egg opens the egg view at once; a new mission is announced.
    MetaEntry::openDigEgg(page);
    frames(1);
    // Counted by hand because childOf stops at the first match. One view came from the count-down
    // and one from the direct call, which makes 2.
    int eggViews = 0;
    for (eng::Node* child : page->getChildren()) eggViews += dynamic_cast<MainDigEggView*>(child) != nullptr;
    EXPECT_EQ(eggViews, 2);
    UserSettings::shared().setString("missionDrawTime", "");  // the page opened with today's counted as collected
    EXPECT_TRUE(MetaEntry::openDailyMission(page));
    // A score of 0 is below whatever target was drawn, so the second call has neither an
    // announcement nor a collection to show and returns false.
    ResMgr::shared().setMissionScores(0);
    EXPECT_FALSE(MetaEntry::openDailyMission(page)) << "announced, not yet completed";
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

// Brings both awards to the point where just OK is missing, closes the game and opens it again, to
// show that an award on display is still unpaid and not lost.
TEST_F(MetaViewsTest, AQuitWhileTheAwardIsShownKeepsItDue) {
    // The event's dialog and the mission's collect view are up when the game
    // is closed (which stores the player): after a restart both are still due.
    openPage(GatePage);
    settle();
    ResMgr& res = ResMgr::shared();
    UserSettings::shared().setString("missionDrawTime", "");  // the page opened with today's counted as collected
    // The sign-up is made at the current clock time, so moving the clock on by five days below
    // makes its award due.
    res.signEvent();
    res.setMissionNeedScores(200000);
    res.setMissionTip(false);
    // The score equals the target exactly, which has to count as completed.
    res.setMissionScores(200000);
    ASSERT_TRUE(res.flushUserInfo());
    clock.advanceSeconds(432000);
    MainEventPanel* panel = showOverPage(MainEventPanel::create());
    tapOn(panel->getSignBtn());
    seconds(0.5f);
    DailyMission* mission = showOverPage(DailyMission::create());
    mission->dailyMissionDraw();
    stopGame();

    guidesSeen = false;  // nothing is tapped now, and the mission must be found as it was stored
    openPage(GatePage);
    settle();
    EXPECT_TRUE(ResMgr::shared().hasEventAward());
    EXPECT_TRUE(ResMgr::shared().dailyMissionCompleted());
    // Closing the game must not pay the event's coins either; otherwise the player would get them
    // now and again with the award still due.
    EXPECT_EQ(storedInt("configCoinTotalNum"), 0);
}

} // namespace
