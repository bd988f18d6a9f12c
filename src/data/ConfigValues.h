#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The configuration values the game is given rather than holds: the player
/// database's key phrase, the analytics application key, the four parts of the
/// texture key and the store page address. They live in the asset
/// "config/settings.json"; the environment variable PAIRLINK_DB_KEY, when set,
/// replaces the key phrase. None of them is ever written to the log.
///
/// The file is one JSON object: "databaseKeyPhrase" (text, 32 printable ASCII
/// characters), "analyticsAppKey" (text), "textureKeyParts" (four numbers, or
/// texts in decimal or 0x-hex, each fitting 32 bits) and "storePageUrl" (text).
/// Every build that is to read the same player database needs the same phrase.
class ConfigValues final {
public:
    static ConfigValues& shared();
    ConfigValues(const ConfigValues&) = delete;
    ConfigValues& operator=(const ConfigValues&) = delete;

    /// Reads the settings file and the environment. A missing file or a missing
    /// or malformed value logs one line and leaves that value empty (or 0).
    /// Answers whether a usable key phrase is in force afterwards.
    bool load();
    bool isLoaded() const { return m_loaded; }

    /// 32 printable ASCII characters, or empty when none is configured.
    const std::string& getDbKeyPhrase() const { return m_dbKeyPhrase; }
    const std::string& getAnalyticsAppKey() const { return m_analyticsAppKey; }
    const std::array<uint32_t, 4>& getTextureKeyParts() const { return m_textureKeyParts; }
    const std::string& getStorePageUrl() const { return m_storePageUrl; }

    /// The phrase must be exactly 32 printable ASCII characters.
    static bool isValidKeyPhrase(const std::string& phrase);
    /// For tests and tools: replaces the phrase in force (not validated).
    void setDbKeyPhrase(std::string phrase) { m_dbKeyPhrase = std::move(phrase); }

private:
    ConfigValues() = default;

    bool m_loaded = false;
    std::string m_dbKeyPhrase;
    std::string m_analyticsAppKey;
    std::array<uint32_t, 4> m_textureKeyParts{};
    std::string m_storePageUrl;
};
