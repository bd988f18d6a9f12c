#include "LanguageSetting.h"

#include "engine/render/Device.h"

namespace host {

int LanguageSetting::languageOf(const std::string& code) {
    if (code == "en") return eng::Device::English;
    if (code == "zh") return eng::Device::Chinese;
    return -1;
}

int LanguageSetting::resolve(const std::string& option, const char* env, std::string& warning) {
    warning.clear();
    if (!option.empty()) return languageOf(option);
    if (!env || !*env) return -1;
    const int language = languageOf(env);
    // A stray value in the environment should not keep the game from starting.
    if (language < 0) warning = std::string(kVariable) + "=" + env + " is not en or zh; playing in Chinese";
    return language;
}

} // namespace host
