#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/KeyDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Node;
class Renderer;
class Scene;
class TransitionScene;

/// The frame loop and the scene stack.
///
/// Stack operations change the stack at once; what is shown changes at the
/// scene-change point of the next frame, from the scene visible then to the top
/// of the stack. A scene that leaves the stack is cleaned up at that point (the
/// actions and schedules of its whole tree stop, even when someone keeps the scene
/// for later) and released; it is destroyed at the end of that frame unless someone
/// else holds it. A covered scene only exits and comes back with its schedules.
///
/// `mainLoop(dt)` runs: queued input, the scheduler, the actions, scene changes,
/// drawing (when a renderer is set), the autorelease pool.
class Director final {
public:
    using DrawFrame = std::function<void(Renderer& renderer, Node& scene)>;

    static Director& shared();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes -----------------------------------------------------------------------
    void runWithScene(Scene* scene);
    /// `scene` may be a transition (TransitionFade...) wrapping the scene to show.
    void pushScene(Scene* scene);
    void replaceScene(Scene* scene);
    /// Popping the last scene ends the director.
    void popScene();
    void popToRootScene();
    /// The scene being shown; during a transition, the incoming one.
    Scene* getRunningScene() const;
    /// The running transition, or null.
    TransitionScene* getTransition() const;
    /// What is drawn this frame: the running scene or transition.
    Scene* getDrawnScene() const { return m_running.get(); }
    std::size_t getSceneStackSize() const { return m_stack.size(); }
    Scene* getSceneAt(std::size_t index) const;
    /// By a transition that reached its end; retired at the next scene-change point.
    void transitionFinished(TransitionScene* transition);

    // --- frame loop -------------------------------------------------------------------
    void mainLoop(float dt);
    /// While stopped, `mainLoop` only drains the autorelease pool; the first frame
    /// after `startAnimation` runs with dt 0, so time spent away is not counted twice.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    /// Ends the game: the running scene exits at the next frame and the host stops.
    void end();
    bool isEnded() const { return m_ended; }
    float getDeltaTime() const { return m_deltaTime; }
    uint64_t getTotalFrames() const { return m_frames; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    // --- window -----------------------------------------------------------------------
    /// The design resolution every screen sees (exact fit).
    void setDesignResolution(float width, float height);
    Size getWinSize() const { return m_designSize; }
    Size getVisibleSize() const { return m_designSize; }
    void setFrameSizeInPixels(const Size& size) { m_frameSize = size; }
    Size getFrameSizeInPixels() const { return m_frameSize; }
    /// A window pixel (origin top-left, y down) in design coordinates (y up).
    Vec2 convertPixelToDesign(const Vec2& pixel) const;

    // --- drawing ----------------------------------------------------------------------
    /// Not owned; null stops drawing.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// How a frame is drawn; the default visits the drawn scene from the identity.
    void setDrawFrame(DrawFrame drawFrame) { m_drawFrame = std::move(drawFrame); }
    void drawScene();

    Scheduler& getScheduler() { return m_scheduler; }
    ActionManager& getActionManager() { return m_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return m_touchDispatcher; }
    KeyDispatcher& getKeyDispatcher() { return m_keyDispatcher; }

    /// Back to the state of a fresh process: no scenes, no schedules, no actions, no
    /// delegates, an empty pool, animating, not ended. For tests and restarts.
    void reset();

private:
    Director();

    void setStackTop(Scene* target);
    void dropScene(Scene* scene);
    bool inStack(const Scene* scene) const;
    void applySceneChanges();
    void finishTransition();
    void showScene(Scene* next);
    void retireDropped();
    void purge();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    TouchDispatcher m_touchDispatcher;
    KeyDispatcher m_keyDispatcher;

    std::vector<RefPtr<Scene>> m_stack;
    std::vector<RefPtr<Scene>> m_dropped; ///< Out of the stack, waiting for the scene-change point.
    RefPtr<Scene> m_running;              ///< What is shown: a scene or a transition.
    RefPtr<Scene> m_next;                 ///< Requested: a scene or a transition.
    bool m_transitionDone = false;

    bool m_animating = true;
    bool m_zeroNextDelta = false;
    bool m_ended = false;
    bool m_purgePending = false;
    float m_deltaTime = 0;
    uint64_t m_frames = 0;
    double m_animationInterval = 1.0 / 60;
    bool m_displayStats = false;
    Size m_designSize{960, 640};
    Size m_frameSize{960, 640};
    Renderer* m_renderer = nullptr;
    DrawFrame m_drawFrame;
};

} // namespace eng
