#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>

namespace eng {

/// An emitter described by a property list with the widely used emitter keys
/// (listed in docs/formats.md). Times in seconds, sizes in points, angles in
/// degrees, colours in 0..1.
struct ParticleInfo {
    enum class Mode { Gravity = 0, Radius = 1 };
    /// No number of a description may be larger than this (or not finite).
    static constexpr double kMaxMagnitude = 1e6;

    int maxParticles = 0;
    float duration = -1;  ///< -1: emits for ever
    Mode mode = Mode::Gravity;
    float angle = 0, angleVariance = 0;
    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  ///< -1: keeps the start size
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Vec2 sourcePositionVariance;
    // Gravity mode
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // Radius mode
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    BlendFunc blend = BlendFunc::ADDITIVE;
    std::string texturePath;  ///< relative to the asset roots; empty: a plain dot

    /// Reads the description at `plistPath`; nothing and one log line when it
    /// is missing or damaged: a number not finite or beyond kMaxMagnitude, an
    /// emitter type other than 0 or 1, a blend factor that is no GL factor, or
    /// a texture name that leaves the description's folder tree.
    static std::optional<ParticleInfo> load(const std::string& plistPath);
    /// Reads description text; `plistPath` names it in the log and anchors the
    /// texture path.
    static std::optional<ParticleInfo> parse(const std::string& text, const std::string& plistPath);
};

} // namespace eng
