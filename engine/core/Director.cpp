/*
 * Drives the frame and decides which scene is on screen. The stack calls edit m_stack at once, but
 * only note the wanted scene in m_next and the removed ones in m_dropped. Later in the frame
 * applySceneChanges ends a finished transition, shows m_next and then retires the dropped scenes.
 * Scenes leaving the screen are handed to the autorelease pool, which mainLoop drains last.
 */
#include "engine/core/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

#include <algorithm>

namespace eng {

namespace {

// Looks through a transition to the scene it brings in; a plain scene or null comes back
// unchanged.
Scene* shownBy(Scene* scene) {
    return scene && scene->isTransition() ? static_cast<TransitionScene*>(scene)->getInScene() : scene;
}

/// Lets go of a reference at the end of the frame instead of now, so a scene
/// leaving the screen is destroyed after everything of this frame ran.
void releaseLater(Scene* scene) {
    if (!scene) return;
    scene->retain();
    scene->autorelease();
}

} // namespace

Director& Director::shared() {
    // Never destroyed: nodes and delegates reach it from their destructors.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

// --- scenes -------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        Log::printf("Director runWithScene error! null scene");
        return;
    }
    if (!m_stack.empty()) {
        Log::printf("Director runWithScene error! a scene is already running");
        return;
    }
    // The stack holds the wrapped scene and m_next the transition around it, so the transition can
    // end without touching the stack.
    m_stack.emplace_back(shownBy(scene));
    m_next = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        Log::printf("Director pushScene error! null scene");
        return;
    }
    // The covered scene stays in the stack, which is why showScene exits it without cleaning it
    // up.
    m_stack.emplace_back(shownBy(scene));
    m_next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        Log::printf("Director replaceScene error! null scene");
        return;
    }
    if (m_stack.empty()) {
        runWithScene(scene);
        return;
    }
    setStackTop(shownBy(scene));
    m_next = scene;
}

void Director::popScene() {
    if (m_stack.empty()) return;
    // Parked before the pop, which could otherwise release the last reference to the scene.
    dropScene(m_stack.back().get());
    m_stack.pop_back();
    if (m_stack.empty()) {
        end();
        return;
    }
    // Replaces a request made earlier in the same frame; only the last one is shown.
    m_next = m_stack.back();
}

void Director::popToRootScene() {
    if (m_stack.size() <= 1) return;
    while (m_stack.size() > 1) {
        dropScene(m_stack.back().get());
        m_stack.pop_back();
    }
    m_next = m_stack.back();
}

void Director::setStackTop(Scene* target) {
    dropScene(m_stack.back().get());
    m_stack.back() = target;
}

void Director::dropScene(Scene* scene) { m_dropped.emplace_back(scene); }

bool Director::inStack(const Scene* scene) const {
    return std::any_of(m_stack.begin(), m_stack.end(), [&](const RefPtr<Scene>& s) { return s.get() == scene; });
}

Scene* Director::getRunningScene() const { return shownBy(m_running.get()); }

TransitionScene* Director::getTransition() const {
    return m_running && m_running->isTransition() ? static_cast<TransitionScene*>(m_running.get()) : nullptr;
}

Scene* Director::getSceneAt(std::size_t index) const {
    return index < m_stack.size() ? m_stack[index].get() : nullptr;
}

void Director::transitionFinished(TransitionScene* transition) {
    // Only sets a flag, so the scenes are not taken apart while the caller is still running. A
    // transition that is no longer the current one is ignored.
    if (transition == getTransition()) m_transitionDone = true;
}

void Director::applySceneChanges() {
    if (m_purgePending) {
        purge();
        return;
    }
    // Ended before m_next is looked at, so the new scene takes over from a plain scene.
    if (m_transitionDone) finishTransition();
    if (m_next) {
        // Moved out first, so a scene requested by the callbacks below lands in m_next and waits
        // for the next frame.
        RefPtr<Scene> next = std::move(m_next);
        // A change asked for during a transition completes that transition first.
        if (getTransition()) finishTransition();
        showScene(next.get());
    }
    // Runs after the switch, because it must know what is on screen now.
    retireDropped();
}

// Completes the outgoing scene's exit, takes the transition down and leaves the incoming scene as
// the running one.
void Director::finishTransition() {
    m_transitionDone = false;
    RefPtr<TransitionScene> transition = getTransition();
    if (!transition) return;
    RefPtr<Scene> in = transition->getInScene();
    RefPtr<Scene> out = transition->getOutScene();
    if (out && out != in) {
        if (out->isRunning()) {
            out->onExitTransitionDidStart();
            out->onExit();
        }
        // A scene covered by a push is still in the stack and keeps its actions and schedules.
        if (!inStack(out.get())) out->cleanup();
        releaseLater(out.get());
    }
    if (transition->isRunning()) transition->onExit();
    transition->cleanup();
    transition->releaseScenes();
    releaseLater(transition.get());
    // Set before the callback, which then already sees the incoming scene running without a
    // transition.
    m_running = in;
    if (in) in->onEnterTransitionDidFinish();
}

// Between plain scenes, the old one exits fully before the new one enters. With a transition the
// old scene is only handed over, and its exit waits for finishTransition.
void Director::showScene(Scene* next) {
    Scene* incoming = shownBy(next);
    RefPtr<Scene> outgoing = m_running;
    if (incoming == outgoing.get()) return;  // the visible scene stays; a fade to itself is skipped
    if (next->isTransition()) {
        auto* transition = static_cast<TransitionScene*>(next);
        transition->setOutScene(outgoing.get());
        m_running = next;
        transition->onEnter();
        return;
    }
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (!inStack(outgoing.get())) outgoing->cleanup();
        releaseLater(outgoing.get());
    }
    m_running = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::retireDropped() {
    std::vector<RefPtr<Scene>> dropped;
    // Scenes dropped by the callbacks below go into the emptied list and wait for the next round.
    dropped.swap(m_dropped);
    TransitionScene* transition = getTransition();
    for (const RefPtr<Scene>& scene : dropped) {
        const bool shown = scene == m_running.get() ||
                           (transition && (scene == transition->getInScene() || scene == transition->getOutScene()));
        // A scene still shown gets its cleanup when it leaves the screen, and one back in the
        // stack must keep its schedules.
        if (shown || inStack(scene.get())) continue;
        // A scene pushed and popped within one frame was not entered, so it is cleaned up without
        // an exit.
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        releaseLater(scene.get());
    }
}

void Director::purge() {
    m_purgePending = false;
    m_next.reset();
    // Leaves a plain scene, or none, in m_running for the exit below.
    if (getTransition()) finishTransition();
    if (m_running) {
        m_running->onExitTransitionDidStart();
        if (m_running->isRunning()) m_running->onExit();
        m_running->cleanup();
        releaseLater(m_running.get());
        m_running.reset();
    }
    for (const RefPtr<Scene>& scene : m_stack) {
        scene->cleanup();
        releaseLater(scene.get());
    }
    m_stack.clear();
    for (const RefPtr<Scene>& scene : m_dropped) releaseLater(scene.get());
    m_dropped.clear();
}

// --- frame loop ---------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (m_ended || !m_animating) {
        // Teardown asked for by end() still has to run when frames are stopped.
        if (m_purgePending) purge();
        AutoreleasePool::shared().clear();
        return;
    }
    if (m_zeroNextDelta) {
        dt = 0;
        m_zeroNextDelta = false;
    }
    m_deltaTime = std::max(0.0f, dt);
    // Input, schedules and actions come before the scene change, so a scene requested by them is
    // on screen in this frame's drawing. The flag is false while a transition runs.
    m_touchDispatcher.dispatchQueued(getTransition() == nullptr);
    m_keyDispatcher.dispatchQueued();
    m_scheduler.update(m_deltaTime);
    m_actionManager.update(m_deltaTime);
    applySceneChanges();
    drawScene();
    AutoreleasePool::shared().clear();
    ++m_frames;
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() {
    // A repeated call must not zero the delta of a frame in a loop already running.
    if (m_animating) return;
    m_animating = true;
    m_zeroNextDelta = true;
}

void Director::end() {
    if (m_ended) return;
    m_ended = true;
    // Teardown waits for applySceneChanges or the next mainLoop, so end() can be called from a
    // scene's own code.
    m_purgePending = true;
}

// --- window and drawing -------------------------------------------------------------------

void Director::setDesignResolution(float width, float height) {
    if (width <= 0 || height <= 0) {
        Log::printf("Director setDesignResolution error! size = %gx%g", width, height);
        return;
    }
    m_designSize = Size(width, height);
}

Vec2 Director::convertPixelToDesign(const Vec2& pixel) const {
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0) return pixel;
    // With a 1920x1280 frame and a 960x640 design, pixel (480, 320) becomes (240, 480): x is
    // halved, y is flipped and then halved.
    return {pixel.x * m_designSize.width / m_frameSize.width,
            (m_frameSize.height - pixel.y) * m_designSize.height / m_frameSize.height};
}

void Director::drawScene() {
    if (!m_renderer || !m_running) return;
    if (m_drawFrame) {
        m_drawFrame(*m_renderer, *m_running);
    } else {
        m_running->visit(*m_renderer, AffineTransform::IDENTITY);
    }
}

void Director::reset() {
    // Scenes go first, so whatever their exit callbacks schedule is removed by the calls that
    // follow.
    purge();
    m_transitionDone = false;
    m_scheduler.unscheduleAll();
    m_actionManager.removeAllActions();
    m_touchDispatcher.reset();
    m_keyDispatcher.reset();
    // Destructors run here may autorelease more objects; a few rounds settle it.
    for (int round = 0; round < 8 && AutoreleasePool::shared().size() > 0; ++round) {
        AutoreleasePool::shared().clear();
    }
    // These values repeat the member initializers in the header and must change together with
    // them.
    m_animating = true;
    m_zeroNextDelta = false;
    m_ended = false;
    m_deltaTime = 0;
    m_frames = 0;
    m_animationInterval = 1.0 / 60;
    m_displayStats = false;
    m_designSize = Size(960, 640);
    m_frameSize = Size(960, 640);
    m_renderer = nullptr;
    m_drawFrame = nullptr;
}

} // namespace eng
