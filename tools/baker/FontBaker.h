#pragma once

#include "Manifest.h"

#include <json/json.h>

#include <string>

namespace baker {

/// Writes AngelCode BMFont text fonts (.fnt plus one page .png) whose glyphs
/// are drawn with an outline, a vertical gradient and a drop shadow.
///
/// Font arguments: size=<px>, style=<gold|white|green|red|pink|brown|purple|
/// slate>, face=<latin|cjk>, chars=<literal characters, '_' is a space>,
/// sets=<digits,upper> and keys=<text keys>: the characters of those texts in
/// the language file, so a Chinese font always covers the words it shows.
class FontBaker final {
public:
    static bool write(const std::string& root, const FontEntry& font, const Json::Value& texts, std::string& error);
    /// The code points a font must hold, sorted and unique.
    static std::u32string charset(const Args& args, const Json::Value& texts);
};

} // namespace baker
