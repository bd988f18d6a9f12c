#pragma once

#include <json/value.h>

#include <string>

/// The current language and its table of texts; turns language-neutral names of
/// atlases and fonts into the current language's. Whatever the device says, the
/// game runs in simplified Chinese. Created on first use, never destroyed.
class LangUtils {
public:
    static LangUtils& shared();
    LangUtils(const LangUtils&) = delete;
    LangUtils& operator=(const LangUtils&) = delete;
    virtual ~LangUtils() = default;

    /// The device's language (eng::Device numbering) does not change the choice:
    /// the current language becomes simplified Chinese.
    void setCurrentLangType(int language);
    int getCurrentLangType() const { return m_currentLangType; }

    /// Loads "lang/lang-" + folder code + ".json". 1 on success; 0 (and the
    /// reader's messages in the log) on failure, leaving what the reader built.
    int loadLang();

    /// The text under the key; empty when the table lacks it or is not loaded.
    std::string getText(const std::string& key) const;
    std::string getText(const char* key) const { return getText(std::string(key ? key : "")); }

    /// German, French or Japanese: screens pick smaller font sizes.
    bool isLongText() const;
    bool isJapanese() const;

    /// name + ".png": a frame of the current language's title atlas.
    std::string getI18nTitle(const std::string& name) const { return name + ".png"; }
    /// name + the language suffix: "titleStr" -> "titleStrCN".
    std::string getI18nPlist(const std::string& name) const { return name + suffix(m_currentLangType); }
    /// name + the language suffix + ".fnt": "fonts/gameOverTotal" -> "fonts/gameOverTotalCN.fnt".
    std::string getI18nFont(const std::string& name) const { return name + suffix(m_currentLangType) + ".fnt"; }

    /// The language file's folder code ("zh") and the suffix of atlases, images
    /// and fonts ("CN") of a language; every unknown language is English.
    static const char* folderCode(int language);
    static const char* suffix(int language);

    /// Back to the state at construction: simplified Chinese, no texts (tests).
    void resetForTest();

private:
    LangUtils();

    Json::Value m_texts;    ///< text key -> text; null until loaded
    int m_currentLangType;  ///< eng::Device::Language numbering
};
