/*
 * Simulates short-lived quads on the CPU. A ParticleInfo is copied at initialisation; emit() rolls
 * the random spread once per particle and turns start and end values into rates per second,
 * update() applies those rates, and draw() turns the current state into vertices. update() emits
 * before it ages and moves, so a new particle already takes a step in the call that made it.
 * initWithInfo() has to come first, because it sets the description, the texture and the update
 * schedule. The particle vector is unordered and is kept within maxParticles.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);
const char* kDefaultTextureKey = "engine:particle-dot";
} // namespace

ParticleSystem::ParticleSystem() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto info = ParticleInfo::load(plistFile);  // logs a failure
    if (!info) return nullptr;
    return createWithInfo(*info);
}

ParticleSystem* ParticleSystem::createWithInfo(const ParticleInfo& info) {
    auto* p = new ParticleSystem();
    if (!p->initWithInfo(info)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

Texture* ParticleSystem::defaultTexture() {
    // The dot is built once and then found in the cache by its key, so systems without a texture
    // of their own share it.
    if (Texture* t = TextureCache::shared().textureForKey(kDefaultTextureKey)) return t;
    Image dot;
    dot.width = dot.height = 16;
    dot.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Distance from the centre of the 16 by 16 grid, which lies between pixels at 7.5, as
            // a share of the radius 8. Pixel (7,7) has d of about 0.088 and alpha 232; the corner
            // (0,0) has d of about 1.33, which the clamp turns into alpha 0.
            const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
            uint8_t* p = dot.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(255 * std::clamp(1 - d, 0.0f, 1.0f)));
        }
    }
    return TextureCache::shared().addImage(dot, kDefaultTextureKey);
}

bool ParticleSystem::initWithInfo(const ParticleInfo& info) {
    if (!Node::init()) return false;
    m_info = info;
    Texture* texture = info.texturePath.empty() ? nullptr : TextureCache::shared().addImage(info.texturePath);
    m_texture = texture ? texture : defaultTexture();
    // Room for the full count is taken up front, so emitting does not reallocate. The cast needs a
    // count that is not negative: parse() ensures that, but a ParticleInfo filled in by hand does
    // not pass through parse().
    m_particles.reserve(static_cast<size_t>(info.maxParticles));
    scheduleUpdate();
    return true;
}

float ParticleSystem::random11() {
    // Every "value + variance * random11()" therefore lies within one variance of the value. The
    // generator starts from a fixed seed, so a new system repeats the same sequence.
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random);
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_info.duration;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_particles.clear();
}

void ParticleSystem::emit() {
    const ParticleInfo& in = m_info;
    Particle p{};
    p.life = std::max(0.0f, in.lifespan + in.lifespanVariance * random11());
    // Leaves before the divisions by life below. With a lifespan of 1 and a variance of 2, a roll
    // of -0.75 gives -0.5, clamped to 0, and no particle is born.
    if (p.life <= 0) return;
    p.start = Vec2(getContentSize().width / 2, getContentSize().height / 2);
    p.pos = Vec2(p.start.x + in.sourcePositionVariance.x * random11(),
                 p.start.y + in.sourcePositionVariance.y * random11());
    // Both end colours are clamped before the rate is taken, so the fade runs between two valid
    // colours.
    auto channel = [&](float v, float var) { return std::clamp(v + var * random11(), 0.0f, 1.0f); };
    p.color = Color4F(channel(in.startColor.r, in.startColorVariance.r), channel(in.startColor.g, in.startColorVariance.g),
                      channel(in.startColor.b, in.startColorVariance.b), channel(in.startColor.a, in.startColorVariance.a));
    const Color4F end(channel(in.finishColor.r, in.finishColorVariance.r), channel(in.finishColor.g, in.finishColorVariance.g),
                      channel(in.finishColor.b, in.finishColorVariance.b), channel(in.finishColor.a, in.finishColorVariance.a));
    p.deltaColor = Color4F((end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life, (end.b - p.color.b) / p.life,
                           (end.a - p.color.a) / p.life);
    p.size = std::max(0.0f, in.startSize + in.startSizeVariance * random11());
    // A negative finish size means no change: the end equals this particle's own rolled start
    // size, and deltaSize becomes 0.
    const float endSize = in.finishSize < 0 ? p.size : std::max(0.0f, in.finishSize + in.finishSizeVariance * random11());
    p.deltaSize = (endSize - p.size) / p.life;
    p.rotation = in.rotationStart + in.rotationStartVariance * random11();
    const float endRotation = in.rotationEnd + in.rotationEndVariance * random11();
    p.deltaRotation = (endRotation - p.rotation) / p.life;
    const float angle = (in.angle + in.angleVariance * random11()) * kDegToRad;
    if (in.mode == ParticleInfo::Mode::Gravity) {
        const float speed = in.speed + in.speedVariance * random11();
        p.dir = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = in.radialAcceleration + in.radialAccelerationVariance * random11();
        p.tangentialAccel = in.tangentialAcceleration + in.tangentialAccelerationVariance * random11();
    } else {
        const float startRadius = in.maxRadius + in.maxRadiusVariance * random11();
        const float endRadius = in.minRadius + in.minRadiusVariance * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / p.life;
        p.angle = angle;
        // Converted to radians per second, whatever the field name says, because update() adds it
        // straight to p.angle, which is in radians too.
        p.degreesPerSecond = (in.rotatePerSecond + in.rotatePerSecondVariance * random11()) * kDegToRad;
    }
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (m_active && m_info.lifespan > 0) {
        // Emitting maxParticles over one lifespan keeps the system about full. With 100 particles
        // and a lifespan of 2 the rate is 50, one every 0.02 s; a dt of 0.05 emits two and leaves
        // 0.01 in the counter for the next call.
        const float rate = static_cast<float>(m_info.maxParticles) / m_info.lifespan;
        m_emitCounter += dt;
        // At most one pass a free place: a tiny lifespan, or particles born dead,
        // must not turn into a loop that never ends.
        size_t passes = static_cast<size_t>(m_info.maxParticles) - std::min(m_particles.size(), static_cast<size_t>(m_info.maxParticles));
        while (passes-- > 0 && m_particles.size() < static_cast<size_t>(m_info.maxParticles) && m_emitCounter > 1 / rate) {
            emit();
            m_emitCounter -= 1 / rate;
        }
        // Time that passes while there is no free place is dropped; otherwise the saved-up time
        // would come out as a burst once places open.
        if (m_particles.size() >= static_cast<size_t>(m_info.maxParticles)) m_emitCounter = 0;
        m_elapsed += dt;
        // A negative duration never ends here. Stopping only ends emission; the loop below goes on
        // ageing the live particles.
        if (m_info.duration >= 0 && m_elapsed > m_info.duration) stopSystem();
    }
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is still handled
            // in this pass. This avoids shifting the vector but changes the drawing order.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        if (m_info.mode == ParticleInfo::Mode::Gravity) {
            Vec2 radial = p.pos - p.start;
            const float len = radial.length();
            // A particle exactly on its start point has no outward direction, so it gets a zero
            // vector instead of a division by zero; gravity still acts on it.
            radial = len > 0 ? radial / len : Vec2();
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + m_info.gravity;
            // Velocity is changed before position, so the new acceleration already counts in this
            // step.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, which overrides the source spread
            // given by emit(). At angle 0 and radius 10 the particle sits 10 to the left of its
            // start.
            p.pos = Vec2(p.start.x - std::cos(p.angle) * p.radius, p.start.y - std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!m_active && m_particles.empty()) {
        unscheduleUpdate();
        // Removing ourselves last: nothing of this object is touched after it.
        if (m_autoRemove && getParent()) removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_texture || m_particles.empty()) return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    // One quad a particle; the renderer joins them into one call.
    for (const Particle& p : m_particles) {
        const float half = p.size / 2;
        // The minus sign makes a positive rotation turn from the x axis towards negative y: at 90
        // degrees c is 0 and s is -1, so the offset (1,0) becomes (0,-1).
        const float r = -p.rotation * kDegToRad;
        const float c = std::cos(r), s = std::sin(r);
        const Color4B color(byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * opacity));
        const float cx[4] = {-half, half, -half, half};
        const float cy[4] = {-half, -half, half, half};
        const float us[4] = {0, 1, 0, 1};
        // v runs against y: the two corners with the lower y take v = 1 and the upper two take v =
        // 0.
        const float vs[4] = {1, 1, 0, 0};
        Vertex q[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 w = nodeToWorld.apply(Vec2(p.pos.x + cx[k] * c - cy[k] * s, p.pos.y + cx[k] * s + cy[k] * c));
            q[k].x = w.x;
            q[k].y = w.y;
            q[k].u = us[k];
            q[k].v = vs[k];
            q[k].color = color;
        }
        renderer.drawQuad(m_texture.get(), q, m_info.blend);
    }
}

} // namespace eng
