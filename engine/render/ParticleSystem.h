#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/ParticleInfo.h"
#include "engine/render/Texture.h"

#include <random>
#include <string>
#include <vector>

namespace eng {

/// Particles emitted as a property-list description says (ParticleInfo),
/// each a textured quad, all of them one draw call. Particles live in the
/// system's own coordinates. The system updates itself every frame while it
/// runs; when its duration ends and the last particle is gone it stops, and
/// removes itself from its parent when auto-remove is on.
///
/// Randomness comes from the system's own generator, never from the game's
/// rule generator, so effects on screen do not change the game's draws.
class ParticleSystem : public Node {
public:
    /// Null and one log line when the description cannot be read; a texture
    /// that cannot be loaded is replaced by a soft dot.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithInfo(const ParticleInfo& info);
    ParticleSystem();
    bool initWithInfo(const ParticleInfo& info);

    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    /// Stops emitting; live particles run out.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }
    const ParticleInfo& getInfo() const { return m_info; }
    Texture* getTexture() const { return m_texture.get(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    /// The texture used when a description names none (or it is missing).
    static Texture* defaultTexture();

private:
    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float life;
    };
    void emit();
    float random11();

    ParticleInfo m_info;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    std::minstd_rand m_random{20260101u};
};

} // namespace eng
