/*
 * Checks that the database file is encrypted on disk and that a file the game can't read leads to
 * a start on default values, with its bytes untouched. Most tests write a database through the
 * game's own classes and close it, then alter the file or the key phrase and start again. The
 * shared helper then checks the log, the defaults and the file. The last tests cover the phrase
 * itself: its length, its source and its absence from the log.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <random>
#include <sys/wait.h>

namespace {

class DatabaseSecurityTest : public PlayerDataFixture {
protected:
    /// A database as the game leaves it: settings flushed with 1234 coins.
    void writeGameDatabase() {
        openDatabase();
        UserSettings::shared().loadSettings();
        ResMgr::shared().setCoinTotalNum(1234);
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
        DBMgr::shared().loadPropItemsData();
        // Closing comes last, since the tests go on to read, cut or overwrite the file directly
        // and must not do so under an open connection.
        DBMgr::shared().closeDB();
    }

    /// Starts the game's data on whatever file is there; expects the failure to be
    /// logged, defaults in force and the file left exactly as it was.
    void expectStartsOnDefaultsAndLeavesFile(const std::string& expectedLog) {
        // Taken before opening, because opening, loading and the refused writes below must all
        // leave these bytes alone.
        const std::string before = readFile(dbPath());
        eng::LogCapture log;
        openDatabase();
        EXPECT_FALSE(DBMgr::shared().isOpen());
        UserSettings::shared().loadSettings();
        ResMgr::shared().loadPropItemsData();
        // Where a test stored 1234 coins earlier, the shared objects still held them, so
        // loadSettings() must put the default back even without a database. The 10 coins added
        // below are likewise gone when the helper runs again.
        EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 0);
        EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 5);
        // Changes memory only; the flush that follows has to report failure instead of pretending
        // the coins were stored.
        ResMgr::shared().incCoin(10);
        EXPECT_FALSE(ResMgr::shared().flushUserInfo());
        EXPECT_FALSE(ResMgr::shared().incPropItem(1, 1));
        DBMgr::shared().closeDB();
        EXPECT_TRUE(log.contains(expectedLog)) << expectedLog;
        EXPECT_EQ(readFile(dbPath()), before);
        // A leftover journal would mean that a write to the file had begun.
        EXPECT_FALSE(std::filesystem::exists(dbPath() + "-journal"));
    }
};

TEST_F(DatabaseSecurityTest, FileIsNotPlainSqliteAndOpensWithThePhrase) {
    writeGameDatabase();
    const std::string bytes = readFile(dbPath());
    ASSERT_GE(bytes.size(), 16u);
    // A plain SQLite file starts with these 15 characters and a zero byte.
    EXPECT_NE(bytes.substr(0, 15), "SQLite format 3");
    // SQLite stores text as it is, so in an unencrypted file this key would be found by a simple
    // search.
    EXPECT_EQ(bytes.find("configCoinTotalNum"), std::string::npos);

    DBMgr::SettingsMap map;
    openDatabase();
    DBMgr::shared().loadSettings(map);
    EXPECT_EQ(map.at("configCoinTotalNum"), "1234");
}

TEST_F(DatabaseSecurityTest, CommandLineToolReadsItWithThePhrase) {
    if (std::system("command -v sqlcipher >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlcipher tool";
    writeGameDatabase();
    const std::string script = m_dir + "/script.sql";
    writeFile(script, "PRAGMA key='" + ConfigValues::shared().getDbKeyPhrase() +
                          "';\nSELECT configValue FROM UserSettingsInfo WHERE configKey='configCoinTotalNum';\n");
    // Error output is merged in, so a failure message of the tool shows up in the assertion text.
    const std::string command = "sqlcipher '" + dbPath() + "' < '" + script + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 0);
    EXPECT_NE(out.find("1234"), std::string::npos) << out;
}

TEST_F(DatabaseSecurityTest, AnotherPhraseStartsOnDefaults) {
    writeGameDatabase();
    // Exactly 32 characters, so it passes the length check and fails only on reading the file: 26
    // is SQLITE_NOTADB.
    ConfigValues::shared().setDbKeyPhrase("another-phrase-of-32-characters!");
    expectStartsOnDefaultsAndLeavesFile("DBHelper check local db failed! ret=26");
}

TEST_F(DatabaseSecurityTest, TruncatedFileStartsOnDefaults) {
    writeGameDatabase();
    const std::string bytes = readFile(dbPath());
    // Down to a single byte, which the library alone would read as a new, empty database.
    for (size_t length : {bytes.size() * 3 / 4, bytes.size() / 2, bytes.size() / 10, size_t{1024}, size_t{15},
                          size_t{1}}) {
        SCOPED_TRACE(length);
        // Each cut is taken from the full copy in memory, not from the previous shorter file.
        writeFile(dbPath(), bytes.substr(0, length));
        // No ret value is given here, so the cuts may fail with different codes.
        expectStartsOnDefaultsAndLeavesFile("DBHelper check local db failed!");
    }
}

TEST_F(DatabaseSecurityTest, EmptyFileIsANewDatabase) {
    // What opening leaves behind when a first start is killed before it wrote anything.
    writeFile(dbPath(), "");
    // Zero bytes count as a fresh start and get the full schema, while a single byte is treated as
    // damage.
    openDatabase();
    ASSERT_TRUE(DBMgr::shared().isOpen());
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM sqlite_master WHERE type='table';"), 8);
}

TEST_F(DatabaseSecurityTest, RandomBytesAndPlainSqliteStartOnDefaults) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    writeFile(dbPath(), noise);
    expectStartsOnDefaultsAndLeavesFile("DBHelper check local db failed! ret=26");

    std::string plain = noise;
    // The explicit length of 16 keeps the closing zero byte, which a plain C string would lose.
    // The header now looks genuine, but everything after it is still noise.
    plain.replace(0, 16, std::string("SQLite format 3\0", 16));
    writeFile(dbPath(), plain);
    expectStartsOnDefaultsAndLeavesFile("DBHelper check local db failed!");
}

TEST_F(DatabaseSecurityTest, OneFlippedByteIsCaught) {
    writeGameDatabase();
    std::string bytes = readFile(dbPath());
    // XOR with a nonzero mask is sure to change the byte. As the damage is in the last page, a
    // check that reads just the start of the file would miss it.
    bytes[bytes.size() - 100] ^= 0x40; // inside the last page's ciphertext
    writeFile(dbPath(), bytes);
    expectStartsOnDefaultsAndLeavesFile("DBHelper check local db failed!");
}

TEST_F(DatabaseSecurityTest, NoUsableKeyPhraseNeverOpensUnencrypted) {
    // Lengths 0, 5 and 33, around the required 32.
    for (const char* phrase : {"", "short", "this phrase is thirty-three chars"}) {
        ConfigValues::shared().setDbKeyPhrase(phrase);
        eng::LogCapture log;
        openDatabase();
        EXPECT_FALSE(DBMgr::shared().isOpen());
        EXPECT_TRUE(log.contains("DBHelper open local db failed! no key phrase")) << phrase;
        // The refusal must come before the file is made; otherwise an unkeyed or empty file would
        // stay behind.
        EXPECT_FALSE(std::filesystem::exists(dbPath()));
    }
}

TEST_F(DatabaseSecurityTest, KeyPhraseComesFromSettingsOrEnvironmentAndIsNeverLogged) {
    const std::string fromFile = ConfigValues::shared().getDbKeyPhrase();
    EXPECT_TRUE(ConfigValues::isValidKeyPhrase(fromFile));
    EXPECT_FALSE(ConfigValues::shared().getAnalyticsAppKey().empty());
    EXPECT_FALSE(ConfigValues::shared().getStorePageUrl().empty());
    EXPECT_NE(ConfigValues::shared().getTextureKeyParts()[0], 0u);

    const std::string override = "0123456789abcdefghijklmnopqrstuv";
    ::setenv("PAIRLINK_DB_KEY", override.c_str(), 1);
    {
        eng::LogCapture log;
        EXPECT_TRUE(ConfigValues::shared().load());
        // The environment variable wins over the settings file; this one has the needed 32
        // characters.
        EXPECT_EQ(ConfigValues::shared().getDbKeyPhrase(), override);
        ::setenv("PAIRLINK_DB_KEY", "too short", 1);
        EXPECT_FALSE(ConfigValues::shared().load());
        // The variable is refused, not skipped in favour of the file's phrase. The message gives
        // only its length, 9, which is why the loop below can demand that neither phrase appears.
        EXPECT_TRUE(log.contains("ConfigValues load invalid databaseKeyPhrase length=9"));
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.find("too short"), std::string::npos);
            EXPECT_EQ(line.find(fromFile), std::string::npos);
        }
    }
    ::unsetenv("PAIRLINK_DB_KEY");
    // With the variable removed, loading returns to the file's phrase, which also leaves the
    // shared object in its usual state for later tests.
    EXPECT_TRUE(ConfigValues::shared().load());
    EXPECT_EQ(ConfigValues::shared().getDbKeyPhrase(), fromFile);
}

} // namespace
