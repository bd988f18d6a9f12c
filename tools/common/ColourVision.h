#pragma once

// How a colour looks to a player with one of the three common colour vision
// deficiencies, at full severity: the colour is taken to linear light, mixed
// by the deficiency's matrix (the physiologically based model of Machado,
// Oliveira and Fernandes, 2009) and taken back to sRGB. Used to check that the
// block pictures stay apart for every player, and to draw them as such.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace colour {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline const char* visionName(Vision v) {
    switch (v) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "?";
}

inline double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double toGamma(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

/// `r`, `g`, `b` in 0..255 become what the vision sees, in place.
inline void simulate(Vision v, uint8_t& r, uint8_t& g, uint8_t& b) {
    static const double kMatrices[3][9] = {
        {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},
        {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},
        {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},
    };
    if (v == Vision::Normal) return;
    const double* m = kMatrices[static_cast<int>(v) - 1];
    const double R = toLinear(r / 255.0), G = toLinear(g / 255.0), B = toLinear(b / 255.0);
    auto back = [](double c) { return static_cast<uint8_t>(std::lround(toGamma(c) * 255)); };
    r = back(m[0] * R + m[1] * G + m[2] * B);
    g = back(m[3] * R + m[4] * G + m[5] * B);
    b = back(m[6] * R + m[7] * G + m[8] * B);
}

} // namespace colour
