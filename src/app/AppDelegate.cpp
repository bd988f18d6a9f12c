#include "app/AppDelegate.h"

#include "app/UsageReporter.h"
#include "battle/screen/FirstBoardScene.h"
#include "data/ConfigValues.h"
#include "data/GameConfig.h"
#include "data/ResMgr.h"
#include "device/DeviceHooks.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCipher.h"

#include <cstdlib>

namespace {

AppDelegate::FirstScene& firstSceneFactory() {
    static AppDelegate::FirstScene factory;
    return factory;
}

} // namespace

void AppDelegate::setFirstScene(FirstScene firstScene) { firstSceneFactory() = std::move(firstScene); }

bool AppDelegate::didFinishLaunching() {
    ConfigValues& config = ConfigValues::shared();
    if (!config.isLoaded()) config.load();

    const std::string channelId = GameConfig::shared().initChannelId();
    UsageReporter::shared().start(config.getAnalyticsAppKey(), channelId);
    UsageReporter::shared().checkUpdate();

    // Before any texture is loaded: enciphered textures need the key to open.
    eng::TextureCipher::setKey(config.getTextureKeyParts());

    eng::Director& director = eng::Director::shared();
    const eng::Size pixels = director.getFrameSizeInPixels();
    ResolutionUtils::detectDevice(pixels.width, pixels.height);
    director.setDesignResolution(ResolutionUtils::getBestWidth(), ResolutionUtils::getBestHeight());

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    srand48(static_cast<long>(eng::Clock::shared().nowSeconds()));

    // Until the loading screen exists, the first screen runs the one-time
    // resource load of the player state here.
    DeviceHooks::install();
    ResMgr::shared().loadResource();

    // Until the title menu exists the game opens on a free-play Classic board.
    eng::Scene* first = firstSceneFactory() ? firstSceneFactory()() : FirstBoardScene::create();
    if (!first) first = eng::Scene::create();
    director.runWithScene(first);
    return true;
}

void AppDelegate::didEnterBackground() {
    UsageReporter::shared().enterBackground();
    eng::Director::shared().stopAnimation();
    SoundMgr::shared().pauseMusic();
    ResMgr::shared().applicationDidEnterBackground();
}

void AppDelegate::willEnterForeground() {
    UsageReporter::shared().enterForeground();
    eng::Director::shared().startAnimation();
    SoundMgr::shared().resumeMusic();
    ResMgr::shared().applicationWillEnterForeground();
}
