// The lucky box's draws (seeded lrand48) and its price, through the real database.
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "meta/LuckyBoxRules.h"
#include "props/PropItemTypes.h"

#include <map>

namespace {

// Loads the prop items as well as the settings, because a prize may be a prop. The fixed seed
// makes every run draw the same prizes.
class LuckyBoxRulesTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        UserSettings::shared().loadSettings();
        DBMgr::shared().loadPropItemsData();
        srand48(7);
    }
    ResMgr& res() { return ResMgr::shared(); }
    // Adds up all kinds of prop, since the tests know that one was won but not which. It relies on
    // the prop types being consecutive numbers.
    int propTotal() {
        int total = 0;
        for (int t = PropItemTypes::GateTip; t <= PropItemTypes::GateTimeFreeze; ++t) total += propCount(t);
        return total;
    }
};

TEST_F(LuckyBoxRulesTest, DrawsFollowTheirWeightsAndRanges) {
    struct Share {
        int mode;
        double coins, lives, props, gems;
    };
    // Expected shares of each kind, adding up to 1 for each mode. Mode 0 never gives gems; mode 1
    // gives fewer coin prizes but larger ones, and many more props.
    for (const Share& want : {Share{0, 0.83, 0.085, 0.085, 0}, Share{1, 0.34, 0.075, 0.51, 0.075}}) {
        SCOPED_TRACE(want.mode);
        std::map<int, int> kinds;
        // With 20000 draws a share strays by a standard deviation of at most about 0.0035, so the
        // tolerance of 0.02 is more than five of them.
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const StageAwardInfo a = LuckyBoxRules::randAward(want.mode);
            ++kinds[a.getAwardType()];
            switch (a.getAwardType()) {
            case StageAwardInfo::Coin:
                if (want.mode == 0) {
                    // Coins come in steps of 100, and the ranges of the two modes do not overlap:
                    // at most 1000 here, at least 1100 in the other.
                    EXPECT_TRUE(a.getAwardAmount() % 100 == 0 && a.getAwardAmount() >= 100 && a.getAwardAmount() <= 1000);
                } else {
                    EXPECT_TRUE(a.getAwardAmount() % 100 == 0 && a.getAwardAmount() >= 1100 && a.getAwardAmount() <= 3500);
                }
                break;
            case StageAwardInfo::Hp:
                EXPECT_TRUE(want.mode == 0 ? a.getAwardAmount() == 1 : a.getAwardAmount() >= 1 && a.getAwardAmount() <= 5);
                break;
            case StageAwardInfo::Prop:
                EXPECT_EQ(a.getAwardAmount(), 1);
                EXPECT_GE(a.getPropType(), PropItemTypes::GateTip);
                EXPECT_LE(a.getPropType(), PropItemTypes::GateTimeFreeze);
                break;
            case StageAwardInfo::Gem: {
                const int g = a.getAwardAmount();
                EXPECT_TRUE(g == 5 || g == 10 || g == 15 || g == 20) << g;
                break;
            }
            default: ADD_FAILURE() << "kind " << a.getAwardType();
            }
        }
        EXPECT_NEAR(kinds[StageAwardInfo::Coin] / double(n), want.coins, 0.02);
        EXPECT_NEAR(kinds[StageAwardInfo::Hp] / double(n), want.lives, 0.02);
        EXPECT_NEAR(kinds[StageAwardInfo::Prop] / double(n), want.props, 0.02);
        // A kind that was never drawn reads as 0 from the map, which is what mode 0 expects for
        // gems.
        EXPECT_NEAR(kinds[StageAwardInfo::Gem] / double(n), want.gems, 0.02);
    }
}

TEST_F(LuckyBoxRulesTest, PaysWithKeysFirstThenGemsAndRefusesWhenShort) {
    struct Case {
        int keys, gems;
        int mode;
        int keysAfter, gemsAfter;
    };
    // The price is five keys or five gems, and keys go first even when both would do (9 and 9
    // leave 4 keys and 9 gems). The two are not mixed: with 4 keys and 5 gems the gems pay
    // everything, and with 4 and 4 nothing opens.
    const Case cases[] = {
        {5, 0, LuckyBoxRules::PayKeys, 0, 0},
        {9, 9, LuckyBoxRules::PayKeys, 4, 9},
        {4, 5, LuckyBoxRules::PayGems, 4, 0},
        {4, 4, LuckyBoxRules::PayNone, 4, 4},
        {0, 0, LuckyBoxRules::PayNone, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys " + std::to_string(c.gems) + " gems");
        res().setLuckyBoxKeys(c.keys);
        res().setGemTotalNum(c.gems);
        res().setCoinTotalNum(0);
        res().getHpInfo().setHpNum(5);
        ASSERT_TRUE(res().flushUserInfo());
        // Props won in earlier cases stay, so only the difference from this count says anything.
        const int propsBefore = propTotal();
        StageAwardInfo prize;
        EXPECT_EQ(LuckyBoxRules::open(prize), c.mode);
        EXPECT_EQ(storedInt("configLuckyBoxKeys"), c.keysAfter);
        // A gem prize lands in the same total that the price may have come from, so it is added to
        // the expected remainder.
        int gemsWon = prize.getAwardType() == StageAwardInfo::Gem ? prize.getAwardAmount() : 0;
        EXPECT_EQ(storedInt("configGemTotalNum"), c.gemsAfter + gemsWon);
        if (c.mode == LuckyBoxRules::PayNone) {
            // A refused opening leaves the prize unset, with type -1, and pays out nothing.
            EXPECT_EQ(prize.getAwardType(), -1);
            EXPECT_EQ(storedInt("configCoinTotalNum"), 0);
            EXPECT_EQ(propTotal(), propsBefore);
            continue;
        }
        // The prize is in the file the moment the box is paid for.
        const int amount = prize.getAwardAmount();
        switch (prize.getAwardType()) {
        case StageAwardInfo::Coin: EXPECT_EQ(storedInt("configCoinTotalNum"), amount); break;
        // Lives start at five and the prize goes on top, so the usual limit does not shorten it.
        case StageAwardInfo::Hp: EXPECT_EQ(storedInt("configHpNum"), 5 + amount); break;
        case StageAwardInfo::Prop: EXPECT_EQ(propTotal(), propsBefore + 1); break;
        case StageAwardInfo::Gem: break;
        default: ADD_FAILURE();
        }
    }
}

TEST_F(LuckyBoxRulesTest, APrizeWhoseWriteFailsTakesNoKeys) {
    // Seeds until the key-paid draw is a prop, the prize stored in its own table.
    long seed = 1;
    // About one draw in twelve is a prop at this mode's share of 0.085, so a fitting seed turns up
    // soon.
    for (;; ++seed) {
        srand48(seed);
        if (LuckyBoxRules::randAward(0).getAwardType() == StageAwardInfo::Prop) break;
    }
    res().setLuckyBoxKeys(5);
    ASSERT_TRUE(res().flushUserInfo());
    failSettingWrites(true);
    // Seeding again makes open repeat the draw found above. This holds only as long as open takes
    // no other random number before the prize.
    srand48(seed);
    StageAwardInfo prize;
    {
        eng::LogCapture log;
        EXPECT_EQ(LuckyBoxRules::open(prize), LuckyBoxRules::PayNone);
    }
    // Keys and prop count both stand where they were: the prize and its payment go through
    // together or not at all.
    EXPECT_EQ(res().getLuckyBoxKeys(), 5);
    EXPECT_EQ(propTotal(), 0);
    failSettingWrites(false);
    // The same seed once more, now with working writes. The same prop is won and paid for, which
    // shows that the failed attempt left nothing behind to block it.
    srand48(seed);
    EXPECT_EQ(LuckyBoxRules::open(prize), LuckyBoxRules::PayKeys);
    EXPECT_EQ(propTotal(), 1);
    EXPECT_EQ(storedInt("configLuckyBoxKeys"), 0);
}

} // namespace
