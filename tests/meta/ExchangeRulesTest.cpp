// Every exchange offer, through the real database.
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "meta/ExchangeRules.h"

namespace {

// Opens the database and loads the settings for each test, since the offers are checked by what
// ends up stored.
class ExchangeRulesTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        UserSettings::shared().loadSettings();
    }
};

TEST_F(ExchangeRulesTest, EachOfferPaysWhenTheGemsAreThereAndNothingOtherwise) {
    struct Case {
        int rule, gems;
        bool paid;
        int gemsAfter, livesAfter, coinsAfter;
    };
    // Ten lives cost 40 gems and 4000 coins cost 10. One gem short changes nothing, and 85 gems
    // still buy a single refill, leaving 45.
    const Case cases[] = {
        {ExchangeHp, 39, false, 39, 5, 0},  {ExchangeHp, 40, true, 0, 15, 0},   {ExchangeHp, 85, true, 45, 15, 0},
        {ExchangeCoin, 9, false, 9, 5, 0},  {ExchangeCoin, 10, true, 0, 5, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " with " + std::to_string(c.gems));
        ResMgr& res = ResMgr::shared();
        res.setGemTotalNum(c.gems);
        res.setCoinTotalNum(0);
        res.getHpInfo().setHpNum(5);
        // The starting values are written out first: the checks below read the stored ones, and a
        // refused offer would otherwise be compared with the previous case.
        ASSERT_TRUE(res.flushUserInfo());
        EXPECT_EQ(ExchangeRules::pay(c.rule), c.paid);
        EXPECT_EQ(storedInt("configGemTotalNum"), c.gemsAfter);
        EXPECT_EQ(storedInt("configHpNum"), c.livesAfter) << "lives may pass five";
        EXPECT_EQ(storedInt("configCoinTotalNum"), c.coinsAfter);
    }
}

TEST_F(ExchangeRulesTest, UnknownRulesAreLoggedAndPayNothing) {
    // 100 gems would cover either real offer, so a refusal here cannot come from a lack of gems.
    ResMgr::shared().setGemTotalNum(100);
    // The ids are turned into int because a braced list in a loop needs one element type.
    for (int rule : {0, int{ExchangeHpBar}, int{ExchangeGemBar}, 99}) {
        eng::LogCapture log;
        EXPECT_FALSE(ExchangeRules::pay(rule));
        EXPECT_EQ(log.lines(), std::vector<std::string>{"ExchangeLayer pay error type!!"});
    }
    EXPECT_EQ(ResMgr::shared().getGemTotalNum(), 100);
}

TEST_F(ExchangeRulesTest, AFailedWriteKeepsTheGems) {
    ResMgr::shared().setGemTotalNum(40);
    ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    failSettingWrites(true);
    {
        eng::LogCapture log;
        EXPECT_FALSE(ExchangeRules::pay(ExchangeHp));
    }
    // Read from memory, not from the database: a failed write must leave both gems and lives in
    // the running game as they were.
    EXPECT_EQ(ResMgr::shared().getGemTotalNum(), 40);
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 5);
}

} // namespace
