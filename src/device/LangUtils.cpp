#include "device/LangUtils.h"

#include "device/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/render/Device.h"

namespace {

struct LanguageNames {
    int language;
    const char* folderCode;
    const char* suffix;
};

constexpr LanguageNames kLanguages[] = {
    {eng::Device::English, "en", "EN"},
    {eng::Device::Chinese, "zh", "CN"},
    {eng::Device::TraditionalChinese, "zh-tw", "TW"},
    {eng::Device::French, "fr", "FR"},
    {eng::Device::German, "de", "DE"},
    {eng::Device::Korean, "ko", "KO"},
    {eng::Device::Japanese, "ja", "JA"},
};

const LanguageNames& namesOf(int language) {
    for (const auto& names : kLanguages) {
        if (names.language == language) return names;
    }
    return kLanguages[0];
}

} // namespace

LangUtils& LangUtils::shared() {
    static LangUtils* instance = new LangUtils();
    return *instance;
}

LangUtils::LangUtils() : m_currentLangType(eng::Device::Chinese) {}

void LangUtils::setCurrentLangType(int /*language*/) {
    // Only the Chinese texts, atlases and fonts ship; any other choice would show empty words.
    m_currentLangType = eng::Device::Chinese;
}

int LangUtils::loadLang() {
    const std::string path = std::string("lang/lang-") + folderCode(m_currentLangType) + ".json";
    std::string errors;
    if (JsonAsset::load(path, m_texts, errors)) return 1;
    eng::Log::write("Failed to parse lang");
    if (!errors.empty() && errors.back() == '\n') errors.pop_back();
    eng::Log::write(errors);
    return 0;
}

std::string LangUtils::getText(const std::string& key) const { return JsonAsset::memberString(m_texts, key); }

bool LangUtils::isLongText() const {
    return m_currentLangType == eng::Device::German || m_currentLangType == eng::Device::French ||
           m_currentLangType == eng::Device::Japanese;
}

bool LangUtils::isJapanese() const { return m_currentLangType == eng::Device::Japanese; }

const char* LangUtils::folderCode(int language) { return namesOf(language).folderCode; }

const char* LangUtils::suffix(int language) { return namesOf(language).suffix; }

void LangUtils::resetForTest() {
    m_texts = Json::Value();
    m_currentLangType = eng::Device::Chinese;
}
