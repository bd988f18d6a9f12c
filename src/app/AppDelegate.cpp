/*
 * Brings the game up in a fixed order and passes background and foreground changes on to the
 * services that need them. Launch loads the configuration, starts usage reporting, sets the
 * texture key and design resolution, installs the hooks and input delegates, and only then opens a
 * page. The page is the one stored by setStartRequest(), which therefore has to be called before
 * launch, or else the normal first page.
 */
#include "app/AppDelegate.h"

#include "app/UsageReporter.h"
#include "app/AndroidKeypad.h"
#include "app/KeyboardPlay.h"
#include "app/SceneMgr.h"
#include "data/ConfigValues.h"
#include "data/GameConfig.h"
#include "data/PlayerDataHooks.h"
#include "data/ResMgr.h"
#include "device/DeviceHooks.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/KeyDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/render/TextureCipher.h"
#include "ui/BaseLayer.h"
#include "ui/UiServices.h"

#include <cstdlib>

namespace {

// A function-local static is built on first use, so the request can be stored at any time before
// launch.
PageOpener::Request& startRequest() {
    static PageOpener::Request request;
    return request;
}

} // namespace

void AppDelegate::setStartRequest(const PageOpener::Request& request) { startRequest() = request; }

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
    // The device is detected before its best width and height are asked for.
    ResolutionUtils::detectDevice(pixels.width, pixels.height);
    director.setDesignResolution(ResolutionUtils::getBestWidth(), ResolutionUtils::getBestHeight());

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    // The clock is cut to whole seconds, so starts within the same second draw the same drand48
    // sequence.
    srand48(static_cast<long>(eng::Clock::shared().nowSeconds()));

    // The texts, atlases and sounds take part in the player data's start-up
    // load, which the loading screen runs.
    DeviceHooks::install();
    // These hooks let the data and UI code reach the current page through the scene manager.
    PlayerDataHooks::shared().refreshBarPanel = [](int type) { SceneMgr::shared().refreshBarPanel(type); };
    PlayerDataHooks::shared().refreshEggBtn = [] { SceneMgr::shared().refreshEggBtn(); };
    UiServices::setCurrentPageHook([] { return SceneMgr::shared().getCurrentPage(); });

    // One for the whole process; the key dispatcher does not own it.
    static eng::RefPtr<AndroidKeypad> keypad;
    if (!keypad) keypad = AndroidKeypad::create();
    // Removing before adding keeps a repeated launch from registering the keypad twice.
    director.getKeyDispatcher().removeDelegate(keypad.get());
    director.getKeyDispatcher().addDelegate(keypad.get());
    KeyboardPlay::shared().install();

    // Page id 0 counts as a request; only negative ids fall through to the first page. A page that
    // fails to open makes the launch fail.
    if (startRequest().pageId >= 0) return PageOpener::open(startRequest());
    SceneMgr::shared().runFirstPage();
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
