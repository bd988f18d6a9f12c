#pragma once

#include "Manifest.h"

#include <string>

namespace baker {

/// Writes a particle description (property list with the common emitter
/// keys) and its external texture res-default/<name>.png. The description
/// lists no frames (an empty "frames" dictionary, the texture as atlas
/// metadata), so the same file also loads as an atlas holding only its texture.
/// Presets: elim (sparkle burst on a removed block), rays (turning light
/// rays), confetti (falling from above the screen), fireworkGold,
/// fireworkPink, fireworkBlue (one-shot bursts).
class ParticleBaker final {
public:
    static bool write(const std::string& resRoot, const ParticleEntry& particle, std::string& error);
};

} // namespace baker
