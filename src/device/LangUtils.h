#pragma once

#include <json/value.h>

#include <string>
#include <vector>

/// The current language and its table of texts; turns language-neutral names of
/// atlases and fonts into the current language's. Whatever the device says, the
/// game runs in simplified Chinese unless the player chose English on the host.
/// Created on first use, never destroyed.
class LangUtils {
public:
    static LangUtils& shared();
    LangUtils(const LangUtils&) = delete;
    LangUtils& operator=(const LangUtils&) = delete;
    virtual ~LangUtils() = default;

    /// The device's language (eng::Device numbering) does not change the choice:
    /// the current language becomes the chosen one, else simplified Chinese.
    void setCurrentLangType(int language);
    int getCurrentLangType() const { return m_currentLangType; }

    /// The player's choice of language (the host's command line or setting),
    /// which the next setCurrentLangType makes current. Only languages whose
    /// texts, atlases and fonts ship are taken: English and simplified Chinese;
    /// any other is refused (false) and leaves the choice as it was. The
    /// language's own pictures are searched for from now on (see loadLang), so
    /// even the screens built before the texts load show them.
    bool setChosenLangType(int language);
    /// The chosen language; -1 while none is chosen.
    int getChosenLangType() const { return m_chosenLangType; }
    static bool isShipped(int language);

    /// Loads "lang/lang-" + folder code + ".json". 1 on success; 0 (and the
    /// reader's messages in the log) on failure, leaving what the reader built.
    /// The current language's own pictures, i18n/<suffix>/ below an asset root,
    /// are searched before that root from then on; the names stay the same.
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

    /// Back to the state at construction: simplified Chinese, no texts, no
    /// choice, no language folder searched (tests).
    void resetForTest();

private:
    LangUtils();
    /// Puts i18n/<suffix>/ of every asset root that has one before that root,
    /// taking out the folders of an earlier language.
    void searchLanguageFolders(int language);

    Json::Value m_texts;    ///< text key -> text; null until loaded
    int m_currentLangType;  ///< eng::Device::Language numbering
    int m_chosenLangType = -1;
    std::vector<std::string> m_languageRoots;  ///< search paths this class put in
};
