#include "engine/render/ParticleInfo.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Plist.h"

#include <cmath>

namespace eng {

std::optional<ParticleInfo> ParticleInfo::load(const std::string& plistPath) {
    auto text = FileUtils::shared().readAll(plistPath);
    if (!text) {
        Log::printf("ParticleInfo load: cannot read %s", plistPath.c_str());
        return std::nullopt;
    }
    return parse(*text, plistPath);
}

std::optional<ParticleInfo> ParticleInfo::parse(const std::string& text, const std::string& plistPath) {
    std::string error;
    auto root = Plist::parse(text, &error);
    if (!root || !root->isDict()) {
        Log::printf("ParticleInfo parse %s: bad description (%s)", plistPath.c_str(),
                    error.empty() ? "no dictionary" : error.c_str());
        return std::nullopt;
    }
    const PlistValue& d = *root;
    auto num = [&](const char* key, float fallback = 0) { return static_cast<float>(d.numberFor(key, fallback)); };
    ParticleInfo p;
    const float maxParticles = num("maxParticles", -1);
    if (!(maxParticles >= 1 && maxParticles <= 10000) || !std::isfinite(maxParticles)) {
        Log::printf("ParticleInfo parse %s: bad maxParticles", plistPath.c_str());
        return std::nullopt;
    }
    p.maxParticles = static_cast<int>(maxParticles);
    p.duration = num("duration", -1);
    p.mode = static_cast<int>(num("emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    p.angle = num("angle");
    p.angleVariance = num("angleVariance");
    p.lifespan = num("particleLifespan");
    p.lifespanVariance = num("particleLifespanVariance");
    p.startSize = num("startParticleSize");
    p.startSizeVariance = num("startParticleSizeVariance");
    p.finishSize = num("finishParticleSize", -1);
    p.finishSizeVariance = num("finishParticleSizeVariance");
    p.startColor = Color4F{num("startColorRed", 1), num("startColorGreen", 1), num("startColorBlue", 1),
                           num("startColorAlpha", 1)};
    p.startColorVariance = Color4F{num("startColorVarianceRed"), num("startColorVarianceGreen"),
                                   num("startColorVarianceBlue"), num("startColorVarianceAlpha")};
    p.finishColor = Color4F{num("finishColorRed", 1), num("finishColorGreen", 1), num("finishColorBlue", 1),
                            num("finishColorAlpha", 1)};
    p.finishColorVariance = Color4F{num("finishColorVarianceRed"), num("finishColorVarianceGreen"),
                                    num("finishColorVarianceBlue"), num("finishColorVarianceAlpha")};
    p.rotationStart = num("rotationStart");
    p.rotationStartVariance = num("rotationStartVariance");
    p.rotationEnd = num("rotationEnd");
    p.rotationEndVariance = num("rotationEndVariance");
    p.sourcePositionVariance = Vec2{num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    p.gravity = Vec2{num("gravityx"), num("gravityy")};
    p.speed = num("speed");
    p.speedVariance = num("speedVariance");
    p.radialAcceleration = num("radialAcceleration");
    p.radialAccelerationVariance = num("radialAccelVariance", num("radialAccelerationVariance"));
    p.tangentialAcceleration = num("tangentialAcceleration");
    p.tangentialAccelerationVariance = num("tangentialAccelVariance", num("tangentialAccelerationVariance"));
    p.maxRadius = num("maxRadius");
    p.maxRadiusVariance = num("maxRadiusVariance");
    p.minRadius = num("minRadius");
    p.minRadiusVariance = num("minRadiusVariance");
    p.rotatePerSecond = num("rotatePerSecond");
    p.rotatePerSecondVariance = num("rotatePerSecondVariance");
    p.blend = BlendFunc{static_cast<uint32_t>(num("blendFuncSource", BlendFunc::SRC_ALPHA)),
                        static_cast<uint32_t>(num("blendFuncDestination", BlendFunc::ONE))};
    if (!(p.lifespan >= 0) || !std::isfinite(p.lifespan) || !std::isfinite(p.duration)) {
        Log::printf("ParticleInfo parse %s: bad particleLifespan or duration", plistPath.c_str());
        return std::nullopt;
    }
    const std::string texture = d.stringFor("textureFileName");
    if (!texture.empty()) {
        const size_t slash = plistPath.rfind('/');
        p.texturePath = (slash == std::string::npos ? std::string() : plistPath.substr(0, slash + 1)) + texture;
    }
    return p;
}

} // namespace eng
