/*
 * Checks how sound keys become files, how the single music track and the effects are started and
 * stopped, and how the player's sound switch governs both. A recording engine stands in for the
 * real one, so tests compare the exact calls that reach it. The switch is stored with the player's
 * settings, so the fixture opens the database and loads them before a test begins.
 */
#include "TempAssetRoot.h"
#include "support/PlayerDataFixture.h"

#include "device/SoundMgr.h"
#include "engine/core/Log.h"
#include "engine/render/AudioEngine.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// How the recorder notes a start of the main track; the final word appears only when the track is
// asked to loop.
const char* kMain = "playBackgroundMusic sound/mainMusic.wav loop";

/// A fresh player (sound on by the store's default), the baked sound table and
/// an audio engine that records what it is asked.
class SoundMgrTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        eng::FileUtils::shared().setSearchPaths({std::string(PAIRLINK_SOURCE_DIR) + "/assets", PAIRLINK_TEST_ASSETS});
        // The database comes before loadSettings, which reads the sound switch from it.
        openDatabase();
        UserSettings::shared().loadSettings();
        sound().resetForTest();
        eng::AudioEngine::install(&m_audio);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the shared pointer to it has to be cleared
        // before the fixture is destroyed.
        eng::AudioEngine::install(nullptr);
        sound().resetForTest();
        PlayerDataFixture::TearDown();
    }

    static SoundMgr& sound() { return SoundMgr::shared(); }
    // Hands over the calls made since the last take and forgets them, so each expectation sees
    // only what happened after the one before it.
    Calls take() {
        Calls calls = m_audio.calls();
        m_audio.clear();
        return calls;
    }

    eng::RecordingAudioEngine m_audio;
};

} // namespace

TEST_F(SoundMgrTest, TableNamesAFileForEveryKeyTheGamePlays) {
    sound().loadSound();
    std::vector<std::string> keys = {"mainMusic", "battleMusic", "btnClick", "btnBack", "btnOk", "scoreRoll",
                                     "gatePassed", "gateFailed", "gameOver", "screenWarn", "ready", "go",
                                     "pickBlock", "linkLine", "erase", "unlockIce", "hotmode", "hotmodePickBlock",
                                     "bomb", "tipBlock", "award", "costHp"};
    for (int i = 1; i <= 7; ++i) keys.push_back("combo" + std::to_string(i));
    for (const std::string& key : keys) {
        const std::string path = sound().getSoundPath(key);
        // Two separate failures are told apart: a key absent from the table, and a key whose file
        // is not there.
        EXPECT_FALSE(path.empty()) << key;
        EXPECT_TRUE(eng::FileUtils::shared().exists(path)) << key << " -> " << path;
    }
    // The combo sounds run from 1 to 7. The next number has no entry and gives an empty path.
    EXPECT_EQ(sound().getSoundPath("combo8"), "");
}

TEST_F(SoundMgrTest, EffectsPlayOnceByKeyAndMissingKeysAreSilent) {
    sound().loadSound();
    eng::LogCapture log;
    // A played effect returns a nonzero number, here the 1 in the recorded call; 0 means that
    // nothing was played.
    EXPECT_NE(sound().playEffect("btnClick"), 0u);
    EXPECT_EQ(sound().playEffect("noSuchSound"), 0u);
    EXPECT_EQ(sound().playEffect(""), 0u);
    EXPECT_EQ(take(), (Calls{"playEffect sound/btnClick.wav -> 1"}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundMgrTest, SwitchedOffAtStartNothingPlaysUntilSwitchedOn) {
    // Switched off before loadSound, to stand for a player who starts the game with sound off.
    ResMgr::shared().setSoundEnable(false);
    sound().loadSound();
    sound().playMusic("mainMusic", true);
    EXPECT_EQ(sound().playEffect("btnClick"), 0u);
    EXPECT_FALSE(sound().isMusicPlaying());
    EXPECT_TRUE(take().empty());

    sound().setSoundOn(true);
    // Switching on starts the looping main track by itself; no new playMusic call is needed.
    EXPECT_EQ(take(), Calls{kMain});
    EXPECT_TRUE(sound().isMusicPlaying());
    EXPECT_TRUE(sound().getSoundOn());

    // The switch was flushed: a fresh read of the database finds it on.
    UserSettings::shared().resetForTest();
    UserSettings::shared().loadSettings();
    EXPECT_TRUE(sound().getSoundOn());
}

TEST_F(SoundMgrTest, OneTrackUntilItIsStopped) {
    sound().loadSound();
    sound().playMusic("mainMusic", true);
    sound().playMusic("battleMusic", true);  // the main track keeps playing
    sound().playMusic("mainMusic", true);    // the scene manager's repeat is harmless
    // Three requests, one call: while a track is running, further requests are dropped, whether
    // for the same key or another.
    EXPECT_EQ(take(), Calls{kMain});

    sound().stopMusic();
    // Possible only because stopMusic ran first. With false as the second argument, the recorded
    // call has no loop at its end.
    sound().playMusic("battleMusic", false);
    EXPECT_EQ(take(), (Calls{"stopBackgroundMusic", "playBackgroundMusic sound/battleMusic.wav"}));

    // A key without a file starts nothing and leaves the track as it was.
    sound().stopMusic();
    sound().playMusic("noSuchMusic", true);
    EXPECT_FALSE(sound().isMusicPlaying());
    // This start would be ignored if the failed request had been noted as the running track.
    sound().playMusic("mainMusic", true);
    EXPECT_EQ(take(), (Calls{"stopBackgroundMusic", kMain}));
}

TEST_F(SoundMgrTest, SwitchOffStopsMusicAndEffectsAndOnRestartsTheMainTrack) {
    sound().loadSound();
    sound().playMusic("battleMusic", true);
    sound().playEffect("bomb");
    // Throws away the calls made while setting up, so the next check begins with the switch.
    take();

    sound().setSoundOn(false);
    EXPECT_FALSE(sound().isMusicPlaying());
    EXPECT_EQ(sound().playEffect("bomb"), 0u);
    // A request made while sound is off is dropped, not remembered: switching on below starts the
    // main track, not the battle one.
    sound().playMusic("battleMusic", true);
    // Effects already playing are left to finish.
    EXPECT_EQ(take(), Calls{"stopBackgroundMusic"});

    sound().setSoundOn(true);
    EXPECT_EQ(take(), Calls{kMain});
}

TEST_F(SoundMgrTest, BackgroundPausesAllAndForegroundResumesOnlyAStartedTrack) {
    sound().loadSound();
    sound().playMusic("mainMusic", true);
    take();
    sound().pauseMusic();
    // A paused track still counts as playing, which is how resumeMusic knows that there is one to
    // continue.
    EXPECT_TRUE(sound().isMusicPlaying());
    sound().resumeMusic();
    EXPECT_EQ(take(), (Calls{"pauseBackgroundMusic", "pauseAllEffects", "resumeBackgroundMusic", "resumeAllEffects"}));

    sound().stopMusic();
    sound().pauseMusic();
    sound().resumeMusic();
    // With no track started, pausing still sends both calls, but resuming wakes the effects alone;
    // no stopped music comes back.
    EXPECT_EQ(take(), (Calls{"stopBackgroundMusic", "pauseBackgroundMusic", "pauseAllEffects", "resumeAllEffects"}));
}

TEST_F(SoundMgrTest, BrokenTableIsLoggedAndEverySoundIsSilent) {
    struct Case {
        const char* name;
        const char* contents;  ///< null: no table at all
        // True where the text cannot be parsed. A document that parses but has the wrong shape is
        // passed over without a word.
        bool logged;
    };
    const Case cases[] = {
        {"missing", nullptr, true},
        {"not json", "mainMusic: sound/mainMusic.wav", true},
        {"cut short", "{ \"mainMusic\": ", true},
        {"not a table", "[\"mainMusic\", \"sound/mainMusic.wav\"]", false},
        {"paths not strings", "{ \"mainMusic\": 1, \"btnClick\": [\"sound/btnClick.wav\"] }", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the table of the previous case, so an entry left over from it cannot answer for
        // this one.
        sound().resetForTest();
        TempAssetRoot assets(false);
        if (c.contents) assets.write("sound/sound.json", c.contents);
        eng::LogCapture log;
        sound().loadSound();
        if (c.logged) {
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_EQ(log.lines()[0], "Failed to parse sound json");
            // Only the beginning is compared, so the line number and the reader's wording may
            // differ from case to case.
            EXPECT_EQ(log.lines()[1].rfind("* Line ", 0), 0u) << log.lines()[1];
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        // Both kinds of request are made, so the empty list of calls below covers music as well as
        // effects.
        sound().playMusic("mainMusic", true);
        sound().playEffect("btnClick");
        EXPECT_EQ(sound().getSoundPath("mainMusic"), "");
        EXPECT_FALSE(sound().isMusicPlaying());
        EXPECT_TRUE(take().empty());
    }
}

TEST_F(SoundMgrTest, CommentsInTheTableAreAccepted) {
    TempAssetRoot assets(false);
    assets.write("sound/sound.json", "{\n  // the button\n  \"btnClick\": \"sound/click.ogg\" /* short */\n}\n");
    sound().loadSound();
    // The path comes back just as the table has it; the test writes no click.ogg, so getSoundPath
    // does not check that the file exists.
    EXPECT_EQ(sound().getSoundPath("btnClick"), "sound/click.ogg");
}
