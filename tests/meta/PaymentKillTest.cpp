// Kills a process that keeps collecting awards (daily sign-in, dig egg, lucky
// box with keys and with gems, both exchange offers, daily mission, event) at
// random moments. Each step records its number with the payment it makes, so
// the file tells exactly how many payments it holds; after every kill the file
// must hold the wallet a model of those steps predicts: every award paid once
// or not at all, never twice, never half.
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "meta/AwardCredit.h"
#include "meta/ExchangeRules.h"
#include "meta/LuckyBoxRules.h"
#include "props/PropItemTypes.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDefaultKills = 40;
constexpr int kStepKinds = 8;
constexpr int64_t kDay = 86400;
constexpr int64_t kFirstDay = 1767225600; // the fixture's start, 2026-01-01 GMT

// Unset, non-numeric, zero or negative values all end up as 40 rounds, because atoi gives 0 for
// text it cannot read.
int kills() {
    const char* env = std::getenv("PAIRLINK_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kDefaultKills;
}

/// What the file should hold after a number of steps.
struct Wallet {
    // These defaults are a new player's wallet and serve as the model's state after zero steps.
    int coins = 0, gems = 0, keys = 5, lives = 5;
    int digCount = 0, dayNum = 1, missionScores = 0;
    std::map<int, int> props;

    bool operator==(const Wallet& o) const {
        return coins == o.coins && gems == o.gems && keys == o.keys && lives == o.lives && digCount == o.digCount &&
               dayNum == o.dayNum && missionScores == o.missionScores && props == o.props;
    }
};

std::ostream& operator<<(std::ostream& out, const Wallet& w) {
    out << "coins " << w.coins << " gems " << w.gems << " keys " << w.keys << " lives " << w.lives << " eggs "
        << w.digCount << " day " << w.dayNum << " mission " << w.missionScores << " props";
    for (const auto& [type, count] : w.props) out << " " << type << ":" << count;
    return out;
}

// Credits one award to the model. Egg and box prizes come from the game's own rules, so the model
// checks that a prize was credited, not which prize it should be.
void addPrize(Wallet& w, const StageAwardInfo& a) {
    switch (a.getAwardType()) {
    case StageAwardInfo::Coin: w.coins += a.getAwardAmount(); break;
    case StageAwardInfo::Hp: w.lives += a.getAwardAmount(); break;
    case StageAwardInfo::Gem: w.gems += a.getAwardAmount(); break;
    case StageAwardInfo::Prop:
        if (a.getPropType() >= 0) w.props[a.getPropType()] += a.getAwardAmount();
        break;
    default: break;
    }
}

/// The model: what step `k` pays, worked out by hand.
void modelStep(Wallet& w, int k) {
    // Steps start at 1, so the first one opens an egg and the sign-in comes first at step 8.
    switch (k % kStepKinds) {
    case 0: {
        const int ladder[] = {588, 788, 988, 1388, 1688, 2088, 2388};
        w.coins += ladder[w.dayNum - 1];
        // The day runs 1 to 7 and wraps: step 8 pays 588 and moves to day 2, step 56 pays 2388 and
        // returns to day 1.
        w.dayNum = w.dayNum % 7 + 1;
        break;
    }
    case 1: addPrize(w, MainDigTimeMgr::getEggAward(++w.digCount)); break;
    case 2:
        // A new player's five keys, or the five that runStep tops up, are all spent by one
        // opening.
        w.keys = 0;
        // runStep seeds with the same number right before opening the box, so both sides draw the
        // same prize whatever was drawn earlier.
        srand48(k);
        addPrize(w, LuckyBoxRules::randAward(LuckyBoxRules::PayKeys));
        break;
    case 3:
        srand48(k);
        addPrize(w, LuckyBoxRules::randAward(LuckyBoxRules::PayGems));
        break;
    // Gems stay as they are here and in the next case, because runStep adds exactly the price
    // first: 40 for the lives, 10 for the coins.
    case 4: w.lives += 10; break;
    case 5: w.coins += 4000; break;
    // runStep adds 250000 points and the draw takes the needed 200000, so 50000 remain each time:
    // 50000 after step 6, 100000 after step 14.
    case 6: w.missionScores += 50000; break;
    case 7: w.coins += 1666; break;
    }
}

/// The game side of step `k`: the top-up that makes the step possible is made
/// in memory first and is stored with the payment, like the step's number.
bool runStep(eng::ManualClock& clock, int k) {
    ResMgr& res = ResMgr::shared();
    UserSettings& settings = UserSettings::shared();
    clock.setNowSeconds(kFirstDay + k * kDay + 3600);
    // Set before paying, so that the payment's own write carries it. Set afterwards, the file
    // could hold a payment under the previous step's number.
    settings.setInt("killStep", k);
    switch (k % kStepKinds) {
    case 0: return res.drawDailyAward();
    case 1:
        res.getUserEggInfo().setStock(1);
        return MainDigTimeMgr::shared().openEgg().getAwardType() >= 0;
    case 2: {
        if (res.getLuckyBoxKeys() < 5) res.incLuckyBoxKeys(5);
        srand48(k);
        StageAwardInfo prize;
        return LuckyBoxRules::open(prize) == LuckyBoxRules::PayKeys;
    }
    case 3: {
        // The preceding step has always emptied the keys, also when a new child resumes here, so
        // the box has to fall back to gems.
        res.incGem(5);
        srand48(k);
        StageAwardInfo prize;
        return LuckyBoxRules::open(prize) == LuckyBoxRules::PayGems;
    }
    case 4: res.incGem(40); return ExchangeRules::pay(ExchangeHp);
    case 5: res.incGem(10); return ExchangeRules::pay(ExchangeCoin);
    case 6:
        res.setMissionNeedScores(200000);
        res.setMissionTip(false);
        res.setMissionScores(res.getMissionScores() + 250000);
        return res.drawDailyMission();
    case 7:
        settings.setBool("configEventSign", true);
        // The sign time lies 432000 seconds, five days, back, and the claim below depends on
        // hasEventAward accepting it.
        settings.setInt("configEventSignTime", static_cast<int>(ClientUtils::getSinceSec() - 432000));
        return AwardCredit::payAll({StageAwardInfo(StageAwardInfo::Coin, 1666)},
                                   [&] {
                                       // The claim refuses when no event award is open and
                                       // otherwise drops the flag, so the next step of this kind
                                       // has to set it again.
                                       if (!res.hasEventAward()) return false;
                                       settings.setBool("configEventSign", false);
                                       return true;
                                   },
                                   "AwardDialog get unknown type!!");
    }
    return false;
}

// The child's whole life: it loads the player from the file, then pays step after step until it is
// killed. The alarm ends a child that hangs or outlives its parent.
[[noreturn]] void payForever(eng::ManualClock& clock, int reportFd) {
    eng::Log::setSink([](std::string_view) {});
    ::alarm(60);
    ResMgr& res = ResMgr::shared();
    res.loadDBPath();
    UserSettings::shared().loadSettings();
    res.loadPropItemsData();
    // Resumes after the last stored step, so the numbering has no gaps across kills; a file
    // without the setting starts at step 1.
    for (int k = UserSettings::shared().getInt("killStep", 0) + 1;; ++k) {
        // The report goes out only after the step returned, so a reported number means a finished
        // payment. Steps are at least 1, which leaves the minus sign free to mark a failure.
        const int32_t report = runStep(clock, k) ? k : -k;
        // _exit skips the exit handlers and buffered output that fork copied from the test
        // process.
        if (::write(reportFd, &report, sizeof report) != sizeof report || report < 0) ::_exit(2);
    }
}

class PaymentKillTest : public PlayerDataFixture {
protected:
    Wallet stored() {
        Wallet w;
        w.coins = storedInt("configCoinTotalNum");
        w.gems = storedInt("configGemTotalNum");
        // With no settings loaded there is no stored key count to read yet, so the new player's
        // five stands in.
        w.keys = UserSettings::shared().getSettingsMap().empty() ? 5 : storedInt("configLuckyBoxKeys");
        w.lives = storedInt("configHpNum");
        w.digCount = storedInt("digCount");
        w.dayNum = storedInt("dailyDrawDays");
        w.missionScores = storedInt("missionScores");
        PropItemsMessage items;
        DBMgr::shared().queryPropItems(items);
        for (const PropItemMessage& item : items.getItems()) {
            // Used-up props are left out because map equality compares entries: a zero row would
            // differ from a prop the model never won.
            if (item.getItemCount() > 0) w.props[item.getItemType()] = item.getItemCount();
        }
        return w;
    }
};

TEST_F(PaymentKillTest, EveryAwardIsStoredOnceWithItsClaim) {
    srand48(2026);
    std::vector<Wallet> model(1);  // model[s]: after s steps
    int lastStep = 0;
    const int rounds = kills();
    for (int round = 0; round < rounds; ++round) {
        // Closed before the fork, since an open database connection must not be shared by parent
        // and child.
        DBMgr::shared().closeDB();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        // Microseconds, so the kill falls up to 15 ms after the second report, anywhere inside a
        // step.
        const long pause = lrand48() % 15000;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            payForever(m_clock, fds[1]);
        }
        ::close(fds[1]);
        int reported = lastStep;
        // Let it pay a few times, then kill it at a random moment.
        for (int seen = 0; seen < 2;) {
            pollfd p{fds[0], POLLIN, 0};
            // A child that died also wakes poll, and the read below then returns 0 bytes and fails
            // the check.
            ASSERT_GT(::poll(&p, 1, 20000), 0) << "child made no progress";
            int32_t v = 0;
            ASSERT_EQ(::read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
            ASSERT_GT(v, 0) << "step " << -v << " did not pay";
            reported = v;
            ++seen;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that left through _exit is caught here, as it did not end by a signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
        // Reports written between the last read and the kill are still in the pipe. Skipping them
        // would leave `reported` too low and break the upper bound below. The loop ends because
        // both write ends are closed.
        for (int32_t v; ::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) {
            ASSERT_GT(v, 0) << "step " << -v << " did not pay";
            reported = v;
        }
        ::close(fds[0]);

        openDatabase();
        ASSERT_TRUE(DBMgr::shared().isOpen());
        restartFromFile();
        const int step = storedInt("killStep");
        ASSERT_GE(step, reported) << "round " << round << ": a reported payment was lost";
        // The kill can fall between storing a payment and reporting it, so one extra step is
        // allowed: after report 17 the file may hold 17 or 18.
        ASSERT_LE(step, reported + 1) << "round " << round;
        // The model grows only as far as needed, and its size is always the number of the next
        // step to work out.
        while (static_cast<int>(model.size()) <= step) {
            Wallet next = model.back();
            modelStep(next, static_cast<int>(model.size()));
            model.push_back(next);
        }
        ASSERT_EQ(stored(), model[step]) << "round " << round << " after step " << step;
        lastStep = step;
    }
    // Each round waits for two reports, so 40 rounds give at least 80 steps; passing 80 needs some
    // payment to land outside those waits.
    EXPECT_GT(lastStep, rounds * 2);
}

} // namespace
