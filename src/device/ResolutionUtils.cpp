/*
 * Sorts a screen's width and height into one of three aspect classes and sets the shared design
 * size, panel scale and block metrics for it. Detection only picks the class and updateDevice
 * applies it; the art scale and side border are worked out from the stored class at each call.
 * Until a class is applied, the statics hold 3:2 values with a block scale of 1.
 */
#include "device/ResolutionUtils.h"

#include <cmath>

ResolutionUtils::DeviceTypes ResolutionUtils::s_deviceType = Screen3x2;
float ResolutionUtils::s_deviceWidth = 960;
float ResolutionUtils::s_deviceHeight = 640;
float ResolutionUtils::s_bestWidth = 960;
float ResolutionUtils::s_bestHeight = 640;
float ResolutionUtils::s_blockWidth = 80;
float ResolutionUtils::s_blockHeight = 100;
float ResolutionUtils::s_blockScale = 1.0f;
float ResolutionUtils::s_panelScale = 1.0f;
std::string ResolutionUtils::s_defaultResPrefix = "res-default/";

namespace {
// Indexed by DeviceTypes, so the order must match the enumeration. A 1136 × 640 screen gives
// 1.775, nearest to 1.77, and becomes Screen16x9.
constexpr float kAspects[] = {1.5f, 1.77f, 1.33f};
} // namespace

void ResolutionUtils::detectDevice(float width, float height) {
    s_deviceWidth = width;
    s_deviceHeight = height;
    const float ratio = width / height;
    int best = Screen3x2;
    // Also the limit of what counts as a match: a ratio of 3.5 is 1.73 from its nearest entry, so
    // it stays Screen3x2.
    float bestDiff = 1.5f;
    for (int type = 0; type < 3; ++type) {
        // Strictly smaller: ties go to the lower class, and a NaN ratio keeps class 0.
        const float diff = std::fabs(ratio - kAspects[type]);
        if (diff < bestDiff) {
            best = type;
            bestDiff = diff;
        }
    }
    updateDevice(best);
}

void ResolutionUtils::updateDevice(int type) {
    switch (type) {
    case Screen16x9:
        s_bestWidth = 1280;
        s_bestHeight = 720;
        s_panelScale = 1.125f;
        break;
    case Screen4x3:
        s_bestWidth = 1024;
        s_bestHeight = 768;
        s_panelScale = 1.0f;
        break;
    case Screen3x2:
        s_bestWidth = 960;
        s_bestHeight = 640;
        s_panelScale = 1.0f;
        break;
    default:
        // Returns before the block metrics and the class are written, so an unknown type keeps the
        // previous state whole.
        return;
    }
    s_blockWidth = 80;
    s_blockHeight = 100;
    s_blockScale = 1.13f;
    s_deviceType = static_cast<DeviceTypes>(type);
}

float ResolutionUtils::getBestScale() {
    switch (s_deviceType) {
    // Design height over the art's 720: about 0.89 here and about 1.07 for 4:3.
    case Screen3x2: return 640.0f / 720.0f;
    case Screen16x9: return 1.0f;
    case Screen4x3: return 768.0f / 720.0f;
    }
    return 1.0f;
}

float ResolutionUtils::getBestBorder() {
    switch (s_deviceType) {
    case Screen16x9: return 66;
    case Screen4x3: return 20;
    default: return 6;
    }
}

std::string ResolutionUtils::getResolvePath(const std::string& name) { return s_defaultResPrefix + name; }

void ResolutionUtils::reset() {
    s_deviceType = Screen3x2;
    s_deviceWidth = 960;
    s_deviceHeight = 640;
    s_bestWidth = 960;
    s_bestHeight = 640;
    s_blockWidth = 80;
    s_blockHeight = 100;
    s_blockScale = 1.0f;
    s_panelScale = 1.0f;
    s_defaultResPrefix = "res-default/";
}
