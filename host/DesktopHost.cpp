/*
 * Starts the game on a desktop, with a window or off screen, and runs its frame loop until it
 * ends. DesktopHost::run answers the options that only print, then reads the script, checks the
 * asset root, takes the instance lock and sets up SDL, the renderer, the device and the clock
 * before the game launches. Loop then feeds window events and script commands into the director's
 * queues, moves the game on by one time step, and draws and captures where needed. Teardown order
 * matters: scenes go before the renderer, and the renderer before the window.
 */
#include "DesktopHost.h"

#include "DesktopDevice.h"
#include "DesktopPaths.h"
#include "EventTranslator.h"
#include "InstanceLock.h"
#include "InputScript.h"
#include "LanguageSetting.h"

#include "app/AppDelegate.h"
#include "app/GameVersion.h"
#include "device/LangUtils.h"
#include "app/ScriptProbe.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#ifndef PAIRLINK_BUILD_ASSETS
#define PAIRLINK_BUILD_ASSETS "assets"
#endif

namespace host {

namespace {

using Phase = eng::TouchDispatcher::Phase;
// One frame in seconds: the fixed step of a manual clock, and the pace the loop aims at in a
// window.
constexpr double kFrame = 1.0 / 60;

// Declared before the renderer in DesktopHost::run, so it is destroyed after it. The window stays
// null in an off-screen run, and every early return still shuts SDL down.
struct SdlSession {
    SDL_Window* window = nullptr;
    ~SdlSession() {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// One game's run: the loop state and what it answers to.
class Loop {
public:
    /// `fixedClock` (may be null) is the installed clock that every frame moves by one frame.
    Loop(const HostOptions& o, eng::sdl::SdlRenderer& r, SDL_Window* w, std::optional<InputScript> s,
         eng::ManualClock* fixedClock)
        : m_options(o), m_renderer(r), m_window(w), m_script(std::move(s)), m_fixedClock(fixedClock) {}

    void run(eng::Application& app);

private:
    void pollEvents(eng::Application& app);
    void runScript(double now);
    void toBackground(eng::Application& app);
    void toForeground(eng::Application& app);
    void screenshot(const std::string& file, const eng::Image& shot) const;

    // Held by reference, as is the renderer: both must outlive the loop.
    const HostOptions& m_options;
    eng::sdl::SdlRenderer& m_renderer;
    SDL_Window* m_window;
    std::optional<InputScript> m_script;
    // Not owned. Null means that the game follows the installed clock instead of moving by fixed
    // steps.
    eng::ManualClock* m_fixedClock;
    bool m_quit = false;
    bool m_background = false;
    EventTranslator m_events;
    std::vector<eng::Vec2> m_pendingTapEnds;
    /// The second block of a hint pair, tapped a few frames after the first.
    std::optional<eng::Vec2> m_pendingHintTap;
    int m_hintTapWait = 0;
    std::vector<std::string> m_shotsThisFrame;
};

// The flag makes repeated events harmless: the game is told once per change, even when quitting
// while already in the background.
void Loop::toBackground(eng::Application& app) {
    if (m_background) return;
    m_background = true;
    app.didEnterBackground();
}

void Loop::toForeground(eng::Application& app) {
    if (!m_background) return;
    m_background = false;
    app.willEnterForeground();
}

void Loop::pollEvents(eng::Application& app) {
    eng::Director& director = eng::Director::shared();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The options' size stands in when there is no window. Otherwise the current window size
        // is asked for each event, since a resize may come in the same batch.
        int w = m_options.width, h = m_options.height;
        if (m_window) SDL_GetWindowSize(m_window, &w, &h);
        const auto event = m_events.translate(e, eng::Size(static_cast<float>(w), static_cast<float>(h)),
                                              director.getWinSize());
        // Events that mean nothing to the game translate to nothing and are dropped.
        if (!event) continue;
        switch (event->kind) {
        case HostEvent::Kind::Quit: m_quit = true; break;
        case HostEvent::Kind::Background: toBackground(app); break;
        case HostEvent::Kind::Foreground: toForeground(app); break;
        // The size is taken from the renderer in pixels, because on a high-density display the
        // window's own size is counted in larger units.
        case HostEvent::Kind::Resized: director.setFrameSizeInPixels(m_renderer.getPixelSize()); break;
        case HostEvent::Kind::Touch: director.getTouchDispatcher().queueTouch(event->phase, event->point); break;
        case HostEvent::Kind::Key: director.getKeyDispatcher().queueKey(event->key); break;
        }
    }
}

void Loop::runScript(double now) {
    auto& touches = eng::Director::shared().getTouchDispatcher();
    // A tap lifts one frame after it lands, as a real one would.
    for (const auto& p : m_pendingTapEnds) touches.queueTouch(Phase::Ended, p);
    // Cleared before new taps are added below, so each tap's end waits for the next frame.
    m_pendingTapEnds.clear();
    auto tap = [&](const eng::Vec2& p) {
        touches.queueTouch(Phase::Began, p);
        m_pendingTapEnds.push_back(p);
    };
    // This runs before new commands are read, so a hint tapped in frame 10 counts down from 6 in
    // frames 11 to 16 and its second block is tapped in frame 16. It also stands ahead of the
    // script test, as it needs no new command.
    if (m_pendingHintTap && --m_hintTapWait <= 0) {
        tap(*m_pendingHintTap);
        m_pendingHintTap.reset();
    }
    if (!m_script) return;
    // Takes every command due by now, so a slow frame may carry out several at once.
    for (const auto& c : m_script->due(now)) {
        switch (c.kind) {
        case InputScript::Command::Kind::Tap: tap(eng::Vec2(c.x, c.y)); break;
        case InputScript::Command::Kind::TapHint: {
            eng::Vec2 first, second;
            // The pair is asked for at the moment of the tap, as the board depends on play so far.
            // Without a pair the command is reported and skipped, and the script goes on.
            if (!ScriptProbe::hintPair(first, second)) {
                std::fprintf(stderr, "pairlink: script at %.2f: no hint to tap\n", c.at);
                break;
            }
            tap(first);
            m_pendingHintTap = second;
            m_hintTapWait = 6;
            break;
        }
        case InputScript::Command::Kind::Key:
            eng::Director::shared().getKeyDispatcher().queueKey(c.key);
            break;
        // Only the name is noted here; the picture is taken after this frame has been drawn.
        case InputScript::Command::Kind::Screenshot: m_shotsThisFrame.push_back(c.file); break;
        }
    }
}

void Loop::screenshot(const std::string& file, const eng::Image& shot) const {
    eng::ImageDecoder* decoder = eng::TextureCache::shared().getDecoder();
    // An empty picture means nothing was drawn to capture, for example when the frame count is 0.
    // A failure is reported but does not change the exit status.
    if (shot.empty() || !decoder || !decoder->savePng(shot, file)) {
        std::fprintf(stderr, "pairlink: cannot write screenshot %s\n", file.c_str());
    }
}

void Loop::run(eng::Application& app) {
    eng::Director& director = eng::Director::shared();
    eng::ManualClock* fixedClock = m_fixedClock;
    const bool wantLastShot = !m_options.screenshot.empty();
    eng::Image lastShot;
    double gameTime = 0;
    long frames = 0;
    // The starting point for measured steps; a fixed clock does not use it.
    int64_t last = eng::Clock::shared().nowMicros();
    // Pacing follows real time even when the game's clock is the fixed one.
    eng::SystemClock realClock;
    for (;;) {
        const int64_t frameStart = realClock.nowMicros();
        if (m_window) pollEvents(app);
        // Closing the window, or the frame count reached, stores the
        // player's data as leaving does.
        if (m_quit || (m_options.frames >= 0 && frames >= m_options.frames)) {
            // Counted frames end here too: with a count of 3, frames 0, 1 and 2 run and the fourth
            // pass stops before doing any work.
            toBackground(app);
            break;
        }
        float dt = static_cast<float>(kFrame);
        if (fixedClock) {
            // The clock moves before the script and the game run, so both see the new frame's
            // time.
            fixedClock->advanceSeconds(kFrame);
        } else {
            const int64_t now = eng::Clock::shared().nowMicros();
            // Microseconds become seconds, held between 0 and 0.25. After a stall of 2 seconds the
            // game moves on by 0.25, and a clock set back gives 0 instead of a negative step.
            dt = static_cast<float>(std::clamp((now - last) / 1e6, 0.0, 0.25));
            last = now;
        }
        // Script times count from the start of the loop in these limited steps, not in wall-clock
        // time.
        gameTime += dt;
        // Must come before the choice to draw, because a screenshot that falls due now forces this
        // frame to be drawn.
        runScript(gameTime);

        // A window shows every frame; off screen only the frames a screenshot
        // takes must be drawn, the last one of a counted run among them.
        const bool lastCounted = m_options.frames >= 0 && frames + 1 >= m_options.frames;
        // With drawEvery at 10, frames 0, 10, 20 and so on are drawn, besides those a screenshot
        // needs. A value of 1 or less draws them all.
        const bool drawn = m_window || m_options.drawEvery <= 1 || frames % m_options.drawEvery == 0 ||
                           !m_shotsThisFrame.empty() || (wantLastShot && lastCounted);
        if (!director.isAnimating()) {
            // In the background the last picture stays on screen; the loop
            // only lets the director drain its pool.
            director.mainLoop(dt);
        } else if (!drawn) {
            // Taking the renderer away lets the game step without drawing. It is put back at once,
            // so the next drawn frame and the teardown find it.
            director.setRenderer(nullptr);
            director.mainLoop(dt);
            director.setRenderer(&m_renderer);
        } else {
            // Set anew for each drawn frame, so the renderer follows a change of the director's
            // design size.
            m_renderer.setDesignSize(director.getWinSize());
            m_renderer.beginFrame();
            director.mainLoop(dt);
            const bool capture = wantLastShot || !m_shotsThisFrame.empty();
            eng::Image shot;
            // The picture is read back only when someone wants it. One capture serves all files
            // asked for in this frame.
            m_renderer.endFrame(capture ? &shot : nullptr);
            for (const auto& file : m_shotsThisFrame) screenshot(file, shot);
            // Names are cleared only after a drawn frame, so shots asked for while the director is
            // not animating wait for the next one that is drawn.
            m_shotsThisFrame.clear();
            // Each drawn frame replaces the last, as the game may quit by itself at any frame. The
            // move comes after the script's shots, which still needed the picture.
            if (wantLastShot) lastShot = std::move(shot);
        }

        ++frames;
        if (director.isEnded()) break;  // the game's own quit
        if (m_window) {
            // Paces the loop when the display gives no vertical sync; idles in the background.
            const int64_t spent = realClock.nowMicros() - frameStart;
            // If a frame took 10000 of its 16666 microseconds, 6666 remain and the delay is 6 ms.
            // In the background each pass waits 100 ms. Off screen there is no wait at all, so
            // such runs go as fast as they can.
            const int64_t wait = m_background ? 100000 : static_cast<int64_t>(kFrame * 1e6) - spent;
            if (wait > 1000) SDL_Delay(static_cast<Uint32>(wait / 1000));
        }
        // The installed device may be of another kind, in which case the cast gives null and there
        // is nothing to collect.
        if (auto* device = dynamic_cast<DesktopDevice*>(&eng::Device::shared())) device->reapChildren();
    }
    // Written once, after the loop, from the last frame that was drawn.
    if (wantLastShot) screenshot(m_options.screenshot, lastShot);
}

// After the asset roots are set: the chosen language's own pictures are found there.
void chooseLanguage(const HostOptions& options) {
    std::string warning;
    // An option and an environment variable can both name the language. A warning is printed
    // without stopping the start, and a negative result leaves the game's own choice in place.
    const int language = LanguageSetting::resolve(options.lang, std::getenv(LanguageSetting::kVariable), warning);
    if (!warning.empty()) std::fprintf(stderr, "pairlink: %s\n", warning.c_str());
    if (language >= 0) LangUtils::shared().setChosenLangType(language);
}

} // namespace

// Returns 0 after a normal run or a printed answer, 1 when assets, SDL, window, renderer or game
// cannot start, 2 for a script that cannot be read or parsed, and 3 when the instance lock is not
// obtained.
int DesktopHost::run(const HostOptions& options) {
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (options.listPages) {
        std::fputs(HostOptions::pageList().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        SDL_version v;
        SDL_GetVersion(&v);
        std::printf("pairlink %s (SDL %d.%d.%d)\n", game::gameVersion(), v.major, v.minor, v.patch);
        return 0;
    }
    // Read before the lock is taken and SDL is started, so a mistake in the script ends the
    // program without opening a window. Without a script the optional stays empty.
    std::optional<InputScript> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "pairlink: cannot read script %s\n", options.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        script = InputScript::parse(text.str(), error);
        if (!script) {
            std::fprintf(stderr, "pairlink: %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
    }

    // An asset root that cannot be read would give an empty game that still exits 0.
    const std::string assetRoot = DesktopPaths::assetRoot(options.assetsDir, PAIRLINK_BUILD_ASSETS);
    if (const std::string why = DesktopPaths::unreadableDirectory(assetRoot); !why.empty()) {
        std::fprintf(stderr, "pairlink: cannot read the asset root %s: %s\n", assetRoot.c_str(), why.c_str());
        return 1;
    }

    std::string lockError;
    // Held in a local until this function returns, so it covers the whole run, including the
    // teardown that follows the loop.
    const auto instanceLock = InstanceLock::acquire(DesktopPaths::writableDir(options.dataDir), lockError);
    if (!instanceLock) {
        std::fprintf(stderr, "pairlink: %s\n", lockError.c_str());
        return 3;
    }

    SdlSession sdl;
    // Off screen no SDL subsystem is started, so no display is needed.
    if (SDL_Init(options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pairlink: SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    if (options.headless) {
        renderer = eng::sdl::SdlRenderer::createSoftware(options.width, options.height);
    } else {
        sdl.window = SDL_CreateWindow("Pairlink", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                      options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!sdl.window) {
            std::fprintf(stderr, "pairlink: cannot open a window: %s (try --headless)\n", SDL_GetError());
            return 1;
        }
        renderer = eng::sdl::SdlRenderer::createForWindow(sdl.window);
    }
    if (!renderer) {
        std::fprintf(stderr, "pairlink: no renderer: %s\n", SDL_GetError());
        return 1;
    }

    int status = 0;
    {
        // This block ends before the renderer is destroyed, so the platform, which refers to it,
        // goes first.
        eng::sdl::SdlPlatform platform(*renderer, !options.headless);
        DesktopDevice device;
        eng::Device::install(&device);
        eng::FileUtils::shared().setSearchPaths({assetRoot});
        eng::FileUtils::shared().setWritablePath(DesktopPaths::writableDir(options.dataDir));
        chooseLanguage(options);

        eng::Director& director = eng::Director::shared();
        // The window's pixel size is what the game's start-up classifies.
        director.setFrameSizeInPixels(renderer->getPixelSize());
        director.setRenderer(renderer.get());
        eng::SceneDrawer::install();
        // The fixed clock is in force before the game starts, so its start-up
        // (random seeds, timers, the first deal) reads the same time on every run.
        std::unique_ptr<eng::ManualClock> fixedClock;
        std::unique_ptr<eng::ScopedClock> clockGuard;
        if (options.fixedDt) {
            // Seconds are widened to 64 bits before they are multiplied into microseconds, so 5
            // becomes 5000000 and large times do not overflow an int. A negative start time means
            // the present moment.
            const int64_t start = options.startTime >= 0 ? static_cast<int64_t>(options.startTime) * 1000000
                                                         : eng::Clock::shared().nowMicros();
            fixedClock = std::make_unique<eng::ManualClock>(start);
            // Declared after the clock it refers to, so the guard is destroyed first and never
            // outlives that clock.
            clockGuard = std::make_unique<eng::ScopedClock>(*fixedClock);
        }
        {
            PageOpener::Request request;
            request.pageId = options.openPage;
            // Stages count from 1 in the options and from 0 in the game: 3 becomes 2. Anything
            // below 1 becomes -1, for no stage chosen.
            request.stage = options.stage >= 1 ? options.stage - 1 : -1;
            request.hard = options.hard;
            request.passed = !options.lost;
            request.guidesSeen = options.guidesSeen;
            // Handed over before the delegate launches, so that the request is in place when the
            // start-up looks for it.
            AppDelegate::setStartRequest(request);
            AppDelegate app;
            if (app.didFinishLaunching()) {
                // The loop is a temporary that lives for this one call. The script is moved into
                // it and must not be used afterwards.
                Loop(options, *renderer, sdl.window, std::move(script), fixedClock.get()).run(app);
            } else {
                std::fprintf(stderr, "pairlink: the game did not start\n");
                status = 1;
            }
            // Scenes and their textures go before the renderer that made them.
            director.reset();
            // Follows the reset, so objects that the director's scenes left to the pool are
            // released while the renderer still exists.
            eng::AutoreleasePool::shared().clear();
        }
        // The device is a local of this block, so the shared pointer is withdrawn before it is
        // destroyed.
        eng::Device::install(nullptr);
    }
    return status;
}

} // namespace host
