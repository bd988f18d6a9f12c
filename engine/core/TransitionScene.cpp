/*
 * Runs two scenes through a timed change. Entering resets the clock and starts the incoming scene,
 * update counts time until it reports the end to the director, and visit picks the scene to draw
 * from the same progress value.
 */
#include "engine/core/TransitionScene.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, incoming)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || incoming->isTransition()) {
        Log::printf("TransitionScene init error! invalid incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    // A negative duration becomes 0, for which getProgress answers 1 without dividing.
    m_duration = std::max(0.0f, duration);
    m_in = incoming;
    return true;
}

float TransitionScene::getProgress() const {
    if (m_duration <= 0) return 1;
    return std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
}

void TransitionScene::releaseScenes() {
    m_in.reset();
    m_out.reset();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    m_elapsed = 0;
    m_finished = false;
    if (m_in && !m_in->isRunning()) m_in->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    // The small margin absorbs rounding in the summed frame times, so no extra frame is needed.
    if (m_elapsed + 1e-5f >= m_duration) {
        m_finished = true;
        Director::shared().transitionFinished(this);
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Without an outgoing scene, the incoming one is drawn from the start.
    Scene* shown = getProgress() < 0.5f && m_out ? m_out.get() : m_in.get();
    if (shown) shown->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

} // namespace eng
