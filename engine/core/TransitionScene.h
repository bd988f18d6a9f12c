#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace eng {

/// A scene shown while the director goes from one scene to another. The incoming
/// scene enters when the transition starts; the outgoing one exits when it ends,
/// and then the incoming one hears `onEnterTransitionDidFinish`. Hand one to the
/// director's push or replace in place of the scene itself.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);
    bool isTransition() const override { return true; }

    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    /// 0 at the start, 1 at the end.
    float getProgress() const;
    bool isFinished() const { return m_finished; }

    /// By the director, when the transition starts.
    void setOutScene(Scene* outgoing) { m_out = outgoing; }
    /// By the director, when it retires the transition.
    void releaseScenes();

    void onEnter() override;
    void update(float dt) override;
    /// Draws the outgoing scene in the first half and the incoming one after;
    /// overlays (the fade's colour) are the renderer's, from `getProgress`.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_finished = false;
};

} // namespace eng
