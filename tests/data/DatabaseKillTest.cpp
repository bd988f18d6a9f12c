// Kills a process that keeps flushing wallets and inventories, at random moments,
// and checks after every kill that the file opens with the key, passes the
// integrity check and holds exactly one committed flush: never a mix of two and
// never less than what the process had been told was committed.
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDefaultKillsPerLane = 50; // four lanes: 200 kills per run
constexpr int kPropTypes = 13;

int killsPerLane() {
    const char* env = std::getenv("PAIRLINK_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kDefaultKillsPerLane;
}

/// Runs in the forked child and never returns: starts the player data like the
/// game does, then flushes generation after generation, reporting each commit.
[[noreturn]] void flushForever(int reportFd) {
    eng::Log::setSink([](std::string_view) {});
    // The parent is gone or stuck if we get here after this long.
    ::alarm(60);
    ResMgr& res = ResMgr::shared();
    res.loadDBPath();
    UserSettings::shared().loadSettings();
    res.loadPropItemsData();
    int generation = UserSettings::shared().getInt("killGeneration", 0);
    const int32_t ready = 0;
    if (::write(reportFd, &ready, sizeof ready) != sizeof ready) ::_exit(2);
    for (;;) {
        ++generation;
        res.setCoinTotalNum(generation * 7);
        res.setGemTotalNum(generation * 3);
        res.setLuckyBoxKeys(generation);
        UserSettings::shared().setInt("killGeneration", generation);
        UserSettings::shared().getUserBarHpInfo().setHpNum(generation % 5);
        if (res.flushUserInfo()) {
            const int32_t done = generation;
            if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(2);
        }
        PropItemsMessage items;
        for (int type = 0; type < kPropTypes; ++type) items.getItems().emplace_back(type, generation);
        if (res.flushPropItemsInfo(items)) {
            const int32_t done = -generation;
            if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(2);
        }
    }
}

class DatabaseKillTest : public PlayerDataFixture {
protected:
    void TearDown() override {
        closeVerifier();
        PlayerDataFixture::TearDown();
    }

    void openVerifier() {
        closeVerifier();
        ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &m_verifier, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
        ASSERT_EQ(sqlite3_key(m_verifier, phrase.data(), 32), SQLITE_OK);
    }
    void closeVerifier() {
        if (m_verifier) sqlite3_close(m_verifier);
        m_verifier = nullptr;
    }

    std::vector<std::vector<std::string>> select(const char* sql) {
        std::vector<std::vector<std::string>> rows;
        SqlStatement stmt(m_verifier, sql);
        EXPECT_EQ(stmt.query(rows), SQLITE_OK) << sql << ": " << stmt.errorText();
        return rows;
    }
    /// The rows of a table, or none when a first start was killed before it made the table.
    std::vector<std::vector<std::string>> selectAll(const std::string& columns, const std::string& table) {
        SqlStatement exists(m_verifier, "SELECT COUNT(1) FROM sqlite_master WHERE type='table' AND name=?;", {table});
        std::vector<std::vector<std::string>> count;
        EXPECT_EQ(exists.query(count), SQLITE_OK);
        if (count.empty() || count[0][0] == "0") {
            // A connection that met an empty file keyed itself with a salt of its own,
            // which the file the game writes next will not share: open a fresh one.
            m_verifierStale = true;
            return {};
        }
        return select(("SELECT " + columns + " FROM " + table + ";").c_str());
    }

    struct Reports {
        int settings = 0; ///< last generation whose settings flush returned true
        int props = 0;    ///< last generation whose inventory flush returned true
        bool ready = false;
    };

    static void readReports(int fd, Reports& r, bool untilEof) {
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, untilEof ? 5000 : 0) <= 0) return;
            int32_t v;
            const ssize_t n = ::read(fd, &v, sizeof v);
            if (n != sizeof v) return; // EOF: the child is gone
            if (v == 0) r.ready = true;
            else if (v > 0) r.settings = v;
            else r.props = -v;
        }
    }

    void runLane(long seed) {
        srand48(seed);
        int lastGeneration = 0;
        int lastProps = 0;
        int committedFlushes = 0;
        const int kills = killsPerLane();
        for (int round = 0; round < kills; ++round) {
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(fds[0]);
                flushForever(fds[1]);
            }
            ::close(fds[1]);
            Reports reports;
            long mode = lrand48() % 10;
            // Lanes two and four begin by killing a fresh install's first start.
            if (round == 0 && seed % 2 == 0) mode = 0;
            if (mode < 2) {
                // Somewhere in start-up: opening, keying, schema, first load.
                std::this_thread::sleep_for(std::chrono::microseconds(lrand48() % 45000));
            } else {
                // While flushing: after start-up, or after a first committed flush
                // so that every run also kills processes with a history of commits.
                while (mode < 6 ? !reports.ready : reports.settings == 0) {
                    pollfd p{fds[0], POLLIN, 0};
                    ASSERT_GT(::poll(&p, 1, 20000), 0) << "child made no progress";
                    readReports(fds[0], reports, false);
                }
                std::this_thread::sleep_for(std::chrono::microseconds(lrand48() % 20000));
            }
            ::kill(pid, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;
            readReports(fds[0], reports, true);
            ::close(fds[0]);
            if (!std::filesystem::exists(dbPath())) continue; // killed before the file was made

            // Every tenth round with a brand-new connection: the key must still open it.
            if (!m_verifier || m_verifierStale || round % 10 == 0) openVerifier();
            m_verifierStale = false;
            const auto check = select("PRAGMA integrity_check;");
            ASSERT_EQ(check.size(), 1u);
            ASSERT_EQ(check[0][0], "ok") << "round " << round;

            DBMgr::SettingsMap settings;
            for (const auto& row : selectAll("configKey, configValue", "UserSettingsInfo")) {
                settings[row[0]] = row[1];
            }
            const int g = settings.count("killGeneration") ? textToInt(settings["killGeneration"]) : 0;
            if (g > 0) {
                EXPECT_EQ(textToInt(settings["configCoinTotalNum"]), 7 * g) << "round " << round;
                EXPECT_EQ(textToInt(settings["configGemTotalNum"]), 3 * g) << "round " << round;
                EXPECT_EQ(textToInt(settings["configLuckyBoxKeys"]), g) << "round " << round;
                EXPECT_EQ(textToInt(settings["configHpNum"]), g % 5) << "round " << round;
            } else {
                EXPECT_TRUE(settings.empty()) << "round " << round << ": a flush was stored in part";
            }
            // Nothing committed is lost; at most the flush in flight was also stored.
            EXPECT_GE(g, std::max(lastGeneration, reports.settings)) << "round " << round;
            if (reports.settings > 0) {
                EXPECT_LE(g, reports.settings + 1) << "round " << round;
            }
            lastGeneration = g;
            committedFlushes += reports.settings > 0 ? 1 : 0;

            const auto props = selectAll("itemType, itemCount", "PropItems");
            if (!props.empty()) {
                ASSERT_EQ(props.size(), static_cast<size_t>(kPropTypes)) << "round " << round;
                const int p = textToInt(props[0][1]);
                for (const auto& row : props) EXPECT_EQ(textToInt(row[1]), p) << "round " << round;
                EXPECT_GE(p, std::max(lastProps, reports.props)) << "round " << round;
                if (reports.props > 0) {
                    EXPECT_LE(p, reports.props + 1) << "round " << round;
                }
                lastProps = p;
            } else {
                // Killed before the first start seeded the inventory: nothing was committed yet.
                EXPECT_EQ(std::max(lastProps, reports.props), 0) << "round " << round;
            }
            if (HasFailure()) return;
        }
        // Kills must have landed while flushing, or the test proves little.
        EXPECT_GT(committedFlushes, kills / 4);

        // Finally the game itself starts on the file and sees the last generation.
        closeVerifier();
        openDatabase();
        ASSERT_TRUE(DBMgr::shared().isOpen());
        UserSettings::shared().loadSettings();
        EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 7 * lastGeneration);
    }

    sqlite3* m_verifier = nullptr;
    bool m_verifierStale = false;
};

TEST_F(DatabaseKillTest, LaneOne) { runLane(1); }
TEST_F(DatabaseKillTest, LaneTwo) { runLane(2); }
TEST_F(DatabaseKillTest, LaneThree) { runLane(3); }
TEST_F(DatabaseKillTest, LaneFour) { runLane(4); }

} // namespace
