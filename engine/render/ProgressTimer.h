#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"

namespace eng {

/// Shows part of a sprite as a bar: the part grows from the midpoint along
/// the change rate as the percentage rises. Midpoint (0, y) with rate (1, 0)
/// is a horizontal bar whose filled part shrinks towards the left end as the
/// percentage falls. Only the bar type is drawn.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    /// Retains `sprite`; its texture, colour and opacity are what is drawn.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    bool initWithSprite(Sprite* sprite);

    void setType(Type type);
    Type getType() const { return m_type; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_rate; }
    /// 0..100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    /// The shown part of the picture, as fractions (x0, y0, x1, y1) of its size.
    Rect getShownFraction() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Bar;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1, 1};
    float m_percentage = 0;
    bool m_reverse = false;
};

/// Runs a progress timer's percentage from one value to another, linearly.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_from = 0;
    float m_to = 100;
};

} // namespace eng
