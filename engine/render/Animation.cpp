/*
 * Builds frame lists and plays them on a sprite. Animate takes its length from the animation when
 * initialised, and update maps the 0 to 1 progress to a frame index, touching the sprite only when
 * that index changes. Starting and stopping bracket this by saving and restoring the sprite's
 * earlier frame if asked.
 */
#include "engine/render/Animation.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

namespace eng {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    return a;
}

Animation* Animation::createWithFramePattern(const std::string& pattern, int count, float duration) {
    Animation* a = create();
    for (int i = 0; i < count; ++i) {
        char name[256];
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(name);
        if (!f) {
            Log::printf("Animation createWithFramePattern: no sprite frame named %s", name);
            continue;
        }
        a->addSpriteFrame(f);
    }
    // The delay is based on the requested count, not on the frames found: 4 names over 2 seconds
    // give 0.5 each, and if one is missing the animation lasts 1.5 seconds.
    a->setDelayPerUnit(count > 0 ? duration / static_cast<float>(count) : 0);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) m_frames.emplace_back(frame);
}

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    if (!a->initWithAnimation(animation)) {
        a->release();
        return nullptr;
    }
    a->autorelease();
    return a;
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    m_animation = animation;
    return ActionInterval::initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of each run sets a picture.
    m_shown = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original = sprite && m_animation->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_original) sprite->setDisplayFrame(m_original.get());
    m_original = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (!sprite || frames.empty()) return;
    const int n = static_cast<int>(frames.size());
    // With 4 frames, progress 0.5 gives index 2; progress 1 would give 4, which the minimum brings
    // back to 3, the last frame.
    const int index = std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
    if (index == m_shown) return;
    m_shown = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)].get());
}

} // namespace eng
