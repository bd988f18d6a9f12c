#pragma once

#include <string>

/// Sorts the screen into one of three aspect classes and derives from it the design
/// resolution, the art scale, the edge margin, the panel scale and the block metrics.
/// Class-wide state only; never instantiated.
class ResolutionUtils final {
public:
    enum DeviceTypes { Screen3x2 = 0, Screen16x9 = 1, Screen4x3 = 2 };

    ResolutionUtils() = delete;

    /// Classifies a screen of `width` × `height` pixels and applies its class.
    static void detectDevice(float width, float height);
    /// Applies class 0, 1 or 2; any other value changes nothing.
    static void updateDevice(int type);

    static DeviceTypes getDeviceType() { return s_deviceType; }
    static float getDeviceWidth() { return s_deviceWidth; }
    static float getDeviceHeight() { return s_deviceHeight; }
    static float getBestWidth() { return s_bestWidth; }
    static float getBestHeight() { return s_bestHeight; }
    static float blockWidth() { return s_blockWidth; }
    static float blockHeight() { return s_blockHeight; }
    static float getBlockScale() { return s_blockScale; }
    static float getPanelScale() { return s_panelScale; }
    /// The scale that fits 1280 × 720 art to the class's height.
    static float getBestScale();
    /// The margin for side buttons.
    static float getBestBorder();

    static bool isIphone4() { return s_deviceType == Screen3x2; }
    static bool isIphone5() { return s_deviceType == Screen16x9; }
    static bool isIpad() { return s_deviceType == Screen4x3; }
    static bool isMidRes() { return isIphone4(); }
    static bool isHighRes() { return isIphone5() || isIpad(); }

    /// The path of an image or atlas in the resource folder: "res-default/" + name.
    static std::string getResolvePath(const std::string& name);

    /// Back to the values held before any detection.
    static void reset();

private:
    static DeviceTypes s_deviceType;
    static float s_deviceWidth;
    static float s_deviceHeight;
    static float s_bestWidth;
    static float s_bestHeight;
    static float s_blockWidth;
    static float s_blockHeight;
    static float s_blockScale;
    static float s_panelScale;
    static std::string s_defaultResPrefix;
};
