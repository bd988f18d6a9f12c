/*
 * Runs the start-up load with the real device hooks, on a software renderer and an audio engine
 * that records calls instead of playing them. DeviceHooks::install() has to come before
 * loadResource(), because the load reaches texts, atlases and sounds through those hooks. The
 * tests then look at the shared managers and the recorded audio calls. As these managers outlive a
 * test, the fixture resets them on both sides and takes its own objects out of them at the end.
 */
#include "support/PlayerDataFixture.h"

#include "battle/BattleSound.h"
#include "device/DeviceHooks.h"
#include "device/LangUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Device.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

namespace {

/// A device that says it speaks German.
class GermanDevice final : public eng::Device {
public:
    int getLanguage() const override { return German; }
    bool openUrl(const std::string&) override { return false; }
};

// Installs its device, audio engine, renderer and decoder into shared objects by pointer. TearDown
// has to clear those pointers before the members are destroyed, or the next test would use dead
// objects.
class DeviceHooksTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_renderer = eng::sdl::SdlRenderer::createSoftware(64, 64);
        ASSERT_TRUE(m_renderer);
        // The platform is built on the renderer, so it is created after it and released before it.
        m_platform = std::make_unique<eng::sdl::SdlPlatform>(*m_renderer, false);
        eng::TextureCache::shared().setRenderer(m_renderer.get());
        eng::TextureCache::shared().setDecoder(&m_platform->decoder());
        eng::FileUtils::shared().setSearchPaths({std::string(PAIRLINK_SOURCE_DIR) + "/assets", PAIRLINK_TEST_ASSETS});
        eng::Device::install(&m_device);
        eng::AudioEngine::install(&m_audio);
        LangUtils::shared().resetForTest();
        SoundMgr::shared().resetForTest();
    }
    void TearDown() override {
        BattleSound::install(nullptr);
        eng::AudioEngine::install(nullptr);
        eng::Device::install(nullptr);
        LangUtils::shared().resetForTest();
        SoundMgr::shared().resetForTest();
        // Objects waiting in the pool, sprite frames and fonts can hold textures, so they go
        // first. The textures go next, while their renderer still exists.
        eng::AutoreleasePool::shared().clear();
        eng::SpriteFrameCache::shared().removeAll();
        eng::BMFontCache::shared().removeAll();
        eng::TextureCache::shared().removeAllTextures();
        eng::TextureCache::shared().setRenderer(nullptr);
        eng::TextureCache::shared().setDecoder(nullptr);
        m_platform.reset();
        m_renderer.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        PlayerDataFixture::TearDown();
    }

    GermanDevice m_device;
    eng::RecordingAudioEngine m_audio;
    std::unique_ptr<eng::sdl::SdlRenderer> m_renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> m_platform;
};

} // namespace

TEST_F(DeviceHooksTest, StartUpLoadBringsTextsAtlasesAndSoundsInChinese) {
    DeviceHooks::install();
    eng::LogCapture log;
    ResMgr::shared().loadResource();
    // A missing file or frame may leave just a log line behind and not stop the load, so the log
    // is searched for such lines.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("Failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("SpriteFrameCache"), std::string::npos) << line;
        EXPECT_EQ(line.find("TextureCache"), std::string::npos) << line;
    }

    // The device says German, but the texts are Chinese: the load does not follow the device
    // language.
    EXPECT_EQ(LangUtils::shared().getCurrentLangType(), eng::Device::Chinese);
    EXPECT_EQ(PlayerDataHooks::shared().text("aboutTitle"), "关于");
    EXPECT_EQ(PlayerDataHooks::shared().text("noSuchKey"), "");
    EXPECT_EQ(PlayerDataHooks::shared().i18nTitle("sound"), "sound.png");
    EXPECT_TRUE(eng::SpriteFrameCache::shared().isLoaded("res-default/titleStrCN.plist"));
    // The file name given by i18nTitle has to be a frame in the loaded title atlas, or the title
    // could not be drawn.
    EXPECT_NE(eng::SpriteFrameCache::shared().spriteFrameByName("sound.png"), nullptr);

    // The settings came after the sound table: a fresh player has sound on, and
    // the loading screen's music starts.
    SoundMgr::shared().playMusic("mainMusic", true);
    EXPECT_EQ(m_audio.calls(), std::vector<std::string>{"playBackgroundMusic sound/mainMusic.wav loop"});
}

TEST_F(DeviceHooksTest, BattleEffectsGoThroughTheSoundSwitch) {
    DeviceHooks::install();
    ResMgr::shared().loadResource();
    // Drops any calls made during the load, so that the lists below hold battle sounds alone.
    m_audio.clear();
    BattleSound::playEffect("pickBlock");
    BattleSound::playEffect("noSuchSound");
    // The unknown name leaves no entry: it is ignored before it reaches the audio engine.
    EXPECT_EQ(m_audio.calls(), std::vector<std::string>{"playEffect sound/pickBlock.wav -> 1"});

    m_audio.clear();
    SoundMgr::shared().setSoundOn(false);
    BattleSound::playEffect("pickBlock");
    // Switching sound off stops the music at once, and the effect asked for afterwards adds no
    // call.
    EXPECT_EQ(m_audio.calls(), std::vector<std::string>{"stopBackgroundMusic"});
}
