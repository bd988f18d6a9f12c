#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

/// Frames shown one after another, each for `delayPerUnit` seconds.
class Animation : public Ref {
public:
    static Animation* create();
    /// Frames and the delay of each.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    /// Frames named by formatting `pattern` (one %d) with 0 .. count-1, looked up in the
    /// sprite-frame cache; missing names are skipped after one log line each.
    static Animation* createWithFramePattern(const std::string& pattern, int count, float duration);

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float delay) { m_delay = delay; }
    float getDelayPerUnit() const { return m_delay; }
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }
    /// Whether the sprite shows its first picture again when the animation stops.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }

protected:
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0;
    bool m_restore = false;
};

/// Plays an animation on a sprite.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_original;
    int m_shown = -1;
};

} // namespace eng
