#pragma once

#include "Manifest.h"

#include <json/json.h>

#include <functional>
#include <string>

namespace baker {

/// Contact sheets for looking at the pack: one PNG per atlas with every
/// frame on a checkerboard under its name, and a board preview with tiles as
/// the game lays them out. Written outside the asset root.
class Sheets final {
public:
    static bool write(const std::string& dir, const Manifest& manifest, std::string& error);
    /// The texts of a language by its suffix (empty: the game's own language).
    using TextsOf = std::function<const Json::Value&(const std::string& language)>;
    /// A sheet of every baked font of the asset root at `root`, each setting
    /// its own characters, read back through its .fnt description.
    static bool writeFonts(const std::string& dir, const std::string& root, const Manifest& manifest,
                           const TextsOf& textsOf, std::string& error);
};

} // namespace baker
