/*
 * Picks the game's language, puts that language's folders ahead of the shared ones in the file
 * search, and answers text lookups from one JSON table. A choice made through setChosenLangType
 * redirects the search at once, but the current language waits for setCurrentLangType and the
 * texts for loadLang, so a full switch calls the three in that order.
 */
#include "device/LangUtils.h"

#include "device/JsonAsset.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Device.h"

#include <algorithm>
#include <filesystem>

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

// An unknown language falls back to the first entry, English, so the table's order matters.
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
    // The device's language is not asked: the game is Chinese unless the
    // player picked another shipped language, whose words are all there.
    m_currentLangType = m_chosenLangType >= 0 ? m_chosenLangType : eng::Device::Chinese;
}

bool LangUtils::isShipped(int language) {
    return language == eng::Device::Chinese || language == eng::Device::English;
}

// A refused language leaves the earlier choice and the search paths as they were.
bool LangUtils::setChosenLangType(int language) {
    if (!isShipped(language)) {
        eng::Log::printf("LangUtils setChosenLangType error! language = %d", language);
        return false;
    }
    m_chosenLangType = language;
    searchLanguageFolders(language);
    return true;
}

// Folders added by the last call are taken out first, then each base root gets its language
// folder, if there is one, before it. With root a/ and suffix CN the list becomes a/i18n/CN/, a/;
// a later switch to EN gives a/i18n/EN/, a/.
void LangUtils::searchLanguageFolders(int language) {
    eng::FileUtils& files = eng::FileUtils::shared();
    std::vector<std::string> roots;
    for (const std::string& root : files.searchPaths()) {
        if (std::find(m_languageRoots.begin(), m_languageRoots.end(), root) == m_languageRoots.end()) {
            roots.push_back(root);
        }
    }
    m_languageRoots.clear();
    std::vector<std::string> searched;
    for (const std::string& root : roots) {
        const std::string own = root + "i18n/" + suffix(language) + "/";
        // The error-code form reports a missing folder as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(own, ec)) {
            searched.push_back(own);
            m_languageRoots.push_back(own);
        }
        searched.push_back(root);
    }
    files.setSearchPaths(std::move(searched));
}

// Answers 1 on success and 0 on failure. A failed load has already replaced the earlier texts, so
// lookups find only what was parsed before the error.
int LangUtils::loadLang() {
    searchLanguageFolders(m_currentLangType);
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
    m_chosenLangType = -1;
    // Runs after the language is reset, so the Chinese folders come back to the front.
    searchLanguageFolders(m_currentLangType);
}
