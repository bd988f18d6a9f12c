// The free-play loop as a player goes through it, in the whole game: the title,
// the main screen with its guides, a skill bought, the prop choice with a
// booster, a battle played to its end by tapping the hint's pair (as a script's
// tap-hint does), the result page and back to the main screen, whose chart then
// lists the battle; once in Classic and once in Thunder. After every step the
// wallet, the lives and the skill level are read back from the database file.

#include "app/GameOverLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainChartPanel.h"
#include "app/MainChartView.h"
#include "app/MainLayer.h"
#include "app/MainSkillItem.h"
#include "app/MainSkillPanel.h"
#include "app/MainSkillView.h"
#include "app/RoleGuide.h"
#include "app/ScriptProbe.h"
#include "meta/DailyLayer.h"
#include "meta/DailyMission.h"
#include "meta/UserSkills.h"
#include "props/MainPropLayer.h"
#include "props/MainPropPanel.h"
#include "props/PropItemTypes.h"
#include "support/GameFixture.h"

#include <cstdlib>

namespace {

eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

template <class T>
T* childOf(eng::Node* page) {
    if (!page) return nullptr;
    for (eng::Node* child : page->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

/// What the database file holds, not what memory says.
struct Stored {
    int coins = 0, lives = 0, skillLevel = 0;
};

} // namespace

class MainLayerFreePlayTest : public GameFixture {
protected:
    SceneMgr& scenes() { return SceneMgr::shared(); }
    int skillType() { return ResMgr::shared().getSkillInfos().front().getGainType(); }

    Stored stored() {
        DBMgr::SettingsMap map;
        EXPECT_TRUE(DBMgr::shared().querySettings(map));
        Stored s;
        s.coins = std::atoi(map["configCoinTotalNum"].c_str());
        s.lives = std::atoi(map["configHpNum"].c_str());
        s.skillLevel = std::atoi(map[UserSkills::getSkillKeyByType(skillType())].c_str());
        return s;
    }

    /// Reads the guides and the mission notice on the main screen as a player
    /// would: a tap anywhere for a message, a tap on the pointed-at button for an indicator.
    void readMainScreenNotices() {
        for (int i = 0; i < 6; ++i) {
            MainLayer* main = scenes().getMainPage();
            if (RoleGuide* guide = childOf<RoleGuide>(main)) {
                seconds(2.5f);
                const eng::Rect target = guide->getDestRect();
                tap(guide->getOnlyIndicator() ? eng::Vec2(target.getMidX(), target.getMidY()) : eng::Vec2(200, 300));
                seconds(0.6f);
            } else if (DailyMission* mission = childOf<DailyMission>(main)) {
                tap(worldCentre(mission->getOkBtn()));
                seconds(1.0f);
            } else {
                return;
            }
        }
    }

    /// Taps the hint's pair every half second until the result page shows.
    void playBattleToItsEnd() {
        for (int step = 0; step < 600 && scenes().getCurrentPageId() != GameOverPage; ++step) {
            eng::Vec2 first, second;
            if (ScriptProbe::hintPair(first, second)) {
                tap(first);
                tap(second);
            }
            seconds(0.5f);
        }
        ASSERT_EQ(scenes().getCurrentPageId(), GameOverPage) << "the battle never ended";
    }

    /// From the main screen: the prop choice, `booster` bought, Start; then the battle and its result.
    void battleWithBooster(int booster, int subMode) {
        MainLayer* main = scenes().getMainPage();
        tap(worldCentre(main->getReadyBtn()));
        seconds(1.0f);
        ASSERT_EQ(scenes().getCurrentPageId(), MainPropPage);
        MainPropLayer* prop = scenes().getMainPropPage();
        const Stored before = stored();
        tap(worldCentre(prop->getPropPanel()->getItem(booster)));
        ASSERT_EQ(prop->getPropPanel()->getReservedTotal(), 1000);
        EXPECT_EQ(stored().coins, before.coins) << "a chosen booster is not paid before the battle";

        tap(worldCentre(prop->getStartBtn()));
        seconds(2.5f);
        ASSERT_EQ(scenes().getCurrentPageId(), subMode == Classic ? MainClassicBattlePage : MainThunderBattlePage);
        const Stored started = stored();
        EXPECT_EQ(started.lives, before.lives - 1);
        EXPECT_EQ(started.coins, before.coins - 1000);
        playBattleToItsEnd();
    }

    /// The result page's back button, once its roll has ended.
    void backFromResult() {
        seconds(6.0f);
        GameOverLayer* result = scenes().getGameOverPage();
        ASSERT_NE(result, nullptr);
        tap(worldCentre(result->getBackBtn()));
        seconds(1.0f);
        ASSERT_EQ(scenes().getCurrentPageId(), MainPage);
    }
};

TEST_F(MainLayerFreePlayTest, ClassicThenThunderFromTheTitleToTheChart) {
    startGame(1280, 720);
    seconds(2.0f);
    ResMgr::shared().setCoinTotalNum(5000);
    ASSERT_TRUE(ResMgr::shared().flushUserInfo());

    // Title -> Classic free play: today's award first, then the main screen.
    tap(worldCentre(scenes().getLoadingPage()->getClassicBtn()));
    seconds(1.0f);
    ASSERT_EQ(scenes().getCurrentPageId(), DailyPage);
    scenes().getDailyPage()->onOkClicked(nullptr);
    seconds(1.0f);
    ASSERT_EQ(scenes().getCurrentPageId(), MainPage);
    readMainScreenNotices();
    // Today's mission out of reach: a completed one would open its bonus battle
    // on the way back, which is the mission's own test.
    ResMgr::shared().setMissionNeedScores(100000000);
    ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    Stored s = stored();
    EXPECT_EQ(s.coins, 5000 + 588);
    EXPECT_EQ(s.lives, 5);
    EXPECT_EQ(s.skillLevel, 1);

    // A skill level bought.
    MainLayer* main = scenes().getMainPage();
    tap(worldCentre(main->getSkillPanel()->getSkillView()->itemAt(0)->getPayBtn()));
    seconds(0.6f);
    s = stored();
    EXPECT_EQ(s.coins, 5588 - 1000);
    EXPECT_EQ(s.skillLevel, 2);

    // A Classic battle with a bomb booster, to its end.
    battleWithBooster(BombMore, Classic);
    const GameHistoryInfoMessage classic = scenes().getGameOverPage() ? DBMgr::shared().getGameHistoryClassic().at(0)
                                                                      : GameHistoryInfoMessage();
    EXPECT_GT(classic.getScore(), 0);
    s = stored();
    EXPECT_EQ(s.coins, 4588 - 1000 + classic.getCoinNumPlus()) << "the battle's coins are stored with its record";
    EXPECT_EQ(s.lives, 4);

    // Back on the main screen: the chart lists the battle; the skill guide, seen now, buys a level.
    backFromResult();
    EXPECT_EQ(scenes().getMainPage(), main) << "the kept main screen";
    readMainScreenNotices();
    s = stored();
    EXPECT_EQ(s.skillLevel, 3) << "the skill guide presses the first upgrade";
    EXPECT_EQ(s.coins, 3588 + classic.getCoinNumPlus() - 1400);
    main->activeChartPanel(1, 0);
    ASSERT_EQ(main->getChartPanel()->getChartView()->getTable()->getNumberOfCells(), 1u);

    // Back to the title, then Thunder.
    tap(worldCentre(main->getBackBtn()));
    seconds(1.0f);
    ASSERT_EQ(scenes().getCurrentPageId(), LoadingPage);
    tap(worldCentre(scenes().getLoadingPage()->getThunderBtn()));
    seconds(1.0f);
    ASSERT_EQ(scenes().getCurrentPageId(), MainPage) << "today's award is collected";
    readMainScreenNotices();
    const Stored beforeThunder = stored();
    battleWithBooster(QuickTip, Thunder);
    backFromResult();
    readMainScreenNotices();
    const GameHistoryInfoMessage thunder = DBMgr::shared().getGameHistoryThunder().at(0);
    s = stored();
    EXPECT_EQ(s.lives, beforeThunder.lives - 1);
    EXPECT_EQ(s.coins, beforeThunder.coins - 1000 + thunder.getCoinNumPlus());
    EXPECT_EQ(s.skillLevel, 3);
    main = scenes().getMainPage();
    main->activeChartPanel(1, 0);
    EXPECT_EQ(main->getChartPanel()->getChartView()->getTable()->getNumberOfCells(), 1u) << "Thunder's own chart";
    EXPECT_EQ(DBMgr::shared().getGameHistoryClassic().size(), 1u);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}
