#pragma once

#include "Manifest.h"

#include <string>
#include <vector>

namespace baker {

/// Synthesises the game's sounds into 16-bit 44100 Hz mono WAV files: short
/// effects with distinct timbres and pitch shapes, and music loops whose end
/// joins their start without a click (notes that ring past the end are mixed
/// back into the start).
class SoundBaker final {
public:
    static constexpr int kRate = 44100;
    /// Writes <root>/<sound.path> from the sound's preset.
    static bool write(const std::string& root, const SoundEntry& sound, std::string& error);
    /// The preset's samples in [-1, 1]; empty for an unknown preset.
    static std::vector<float> render(const std::string& preset, const Args& args);
};

} // namespace baker
