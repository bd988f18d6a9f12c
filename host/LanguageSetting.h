#pragma once

#include <string>

namespace host {

/// The language the player asks for: `--lang`, else the environment setting,
/// else none, and the game keeps its own simplified Chinese.
struct LanguageSetting {
    static constexpr const char* kVariable = "PAIRLINK_LANG";

    /// "en" or "zh" as a device language number (eng::Device); -1 for anything else.
    static int languageOf(const std::string& code);
    /// The language to choose, -1 for none: the option when given, else the
    /// setting `env` (may be null). A setting that names no language of the
    /// game is left out, with the reason in `warning`.
    static int resolve(const std::string& option, const char* env, std::string& warning);
};

} // namespace host
