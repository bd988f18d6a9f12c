/*
 * Turns property-list text into a checked ParticleInfo, or into nothing plus a log line. load()
 * only reads the file and hands the text to parse(), which does the checking. Numbers pass through
 * two small lambdas that note the first bad key and carry on with a fallback, so the fields can be
 * filled in one straight run and the refusal comes once, after the last of them. The result leaves
 * parse() only when every check has passed.
 */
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
    // A text that parses but whose root is, say, an array leaves error empty, which is why the log
    // line has its own wording for that case.
    if (!root || !root->isDict()) {
        Log::printf("ParticleInfo parse %s: bad description (%s)", plistPath.c_str(),
                    error.empty() ? "no dictionary" : error.c_str());
        return std::nullopt;
    }
    const PlistValue& d = *root;
    // Every number is checked before it becomes a float: an infinite, undefined
    // or huge value refuses the whole description (the first such key is named).
    std::string badKey;
    // A missing key gives the fallback, which goes through the same check. A bad value also
    // returns the fallback, but badKey then makes parse() refuse the description further down.
    auto num = [&](const char* key, float fallback = 0) {
        const double v = d.numberFor(key, fallback);
        if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude) {
            if (badKey.empty()) badKey = key;
            return fallback;
        }
        return static_cast<float>(v);
    };
    // Accepts a number only if it equals a listed factor exactly: 770 matches 0x302, while 770.5
    // or 2 is refused. The listed values are small integers, which a float holds exactly, so
    // comparing with == is sound.
    auto factor = [&](const char* key, uint32_t fallback) {
        const float v = num(key, static_cast<float>(fallback));
        for (uint32_t f : {0u, 1u, 0x300u, 0x301u, 0x302u, 0x303u, 0x304u, 0x305u, 0x306u, 0x307u}) {
            if (v == static_cast<float>(f)) return f;
        }
        if (badKey.empty()) badKey = key;
        return fallback;
    };
    ParticleInfo p;
    const float maxParticles = num("maxParticles", -1);
    // A missing or out-of-range count arrives here as -1 and is refused at once, before badKey is
    // looked at. A fraction is cut off afterwards, so 10.7 gives 10 particles.
    if (!(maxParticles >= 1 && maxParticles <= 10000) || !std::isfinite(maxParticles)) {
        Log::printf("ParticleInfo parse %s: bad maxParticles", plistPath.c_str());
        return std::nullopt;
    }
    p.maxParticles = static_cast<int>(maxParticles);
    p.duration = num("duration", -1);
    const float emitterType = num("emitterType");
    // An earlier bad key keeps its place in the log, because badKey is written only while it is
    // empty.
    if (emitterType != 0 && emitterType != 1 && badKey.empty()) badKey = "emitterType";
    p.mode = emitterType == 1 ? Mode::Radius : Mode::Gravity;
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
    // The inner call supplies the fallback, so the short key wins when both are present. The long
    // key is read first and still has to be a valid number, even if its value is not used.
    p.radialAccelerationVariance = num("radialAccelVariance", num("radialAccelerationVariance"));
    p.tangentialAcceleration = num("tangentialAcceleration");
    p.tangentialAccelerationVariance = num("tangentialAccelVariance", num("tangentialAccelerationVariance"));
    p.maxRadius = num("maxRadius");
    p.maxRadiusVariance = num("maxRadiusVariance");
    p.minRadius = num("minRadius");
    p.minRadiusVariance = num("minRadiusVariance");
    p.rotatePerSecond = num("rotatePerSecond");
    p.rotatePerSecondVariance = num("rotatePerSecondVariance");
    p.blend = BlendFunc{factor("blendFuncSource", BlendFunc::SRC_ALPHA), factor("blendFuncDestination", BlendFunc::ONE)};
    if (!badKey.empty()) {
        Log::printf("ParticleInfo parse %s: bad %s", plistPath.c_str(), badKey.c_str());
        return std::nullopt;
    }
    if (!(p.lifespan >= 0) || !std::isfinite(p.lifespan) || !std::isfinite(p.duration)) {
        Log::printf("ParticleInfo parse %s: bad particleLifespan or duration", plistPath.c_str());
        return std::nullopt;
    }
    const std::string texture = d.stringFor("textureFileName");
    if (!texture.empty() && !FileUtils::isConfinedName(texture)) {
        Log::printf("ParticleInfo parse %s: refused texture name %s", plistPath.c_str(), texture.c_str());
        return std::nullopt;
    }
    if (!texture.empty()) {
        // The texture is looked for beside the description: "fx/fire.plist" with "dot.png" gives
        // "fx/dot.png". Without a slash in the path the name is used alone.
        const size_t slash = plistPath.rfind('/');
        p.texturePath = (slash == std::string::npos ? std::string() : plistPath.substr(0, slash + 1)) + texture;
    }
    return p;
}

} // namespace eng
