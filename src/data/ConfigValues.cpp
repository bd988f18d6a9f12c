/*
 * Loads the settings file into one shared object and lets the environment override the key phrase.
 * load clears the old values, takes over each entry that has the right type, then applies the
 * override and checks the resulting phrase. Until load has run, the getters give empty texts and
 * zero parts. Problems are logged rather than thrown, and only the key phrase decides the answer.
 */
#include "data/ConfigValues.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <json/json.h>

#include <cstdlib>
#include <memory>

namespace {

const char* const kSettingsFile = "config/settings.json";
const char* const kKeyEnvironment = "PAIRLINK_DB_KEY";

// A part is a JSON number or a text in decimal or 0x-hex, and must fit 32 bits.
bool readKeyPart(const Json::Value& value, uint32_t& out) {
    // A negative, fractional or too large number is neither a UInt nor a string, so it is refused
    // below.
    if (value.isUInt()) {
        out = value.asUInt();
        return true;
    }
    if (!value.isString()) return false;
    const std::string text = value.asString();
    if (text.empty()) return false;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    // Trailing characters, as in 12ab, leave end short of the closing zero. The minus test is
    // needed because strtoull accepts a sign and wraps the value, which could land within 32 bits.
    if (*end != '\0' || parsed > 0xffffffffULL || text[0] == '-') return false;
    out = static_cast<uint32_t>(parsed);
    return true;
}

} // namespace

ConfigValues& ConfigValues::shared() {
    static ConfigValues instance;
    return instance;
}

bool ConfigValues::isValidKeyPhrase(const std::string& phrase) {
    // The size is in bytes, so a letter that UTF-8 stores in two bytes counts twice, and the range
    // test below refuses it anyway.
    if (phrase.size() != 32) return false;
    for (unsigned char c : phrase) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

bool ConfigValues::load() {
    // Set even when loading fails: it says that load has run, not that the values are usable.
    m_loaded = true;
    m_dbKeyPhrase.clear();
    m_analyticsAppKey.clear();
    m_textureKeyParts = {};
    m_storePageUrl.clear();

    const std::optional<std::string> text = eng::FileUtils::shared().readAll(kSettingsFile);
    Json::Value root;
    if (!text) {
        eng::Log::printf("ConfigValues load missing file=%s", kSettingsFile);
    } else {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        bool parsed = false;
        // The reader throws on nesting beyond its stack limit: a failure like any other here.
        try {
            parsed = reader->parse(text->data(), text->data() + text->size(), &root, &errors);
        } catch (const Json::Exception&) {
            parsed = false;
        }
        if (!parsed || !root.isObject()) {
            eng::Log::printf("ConfigValues load parse error file=%s", kSettingsFile);
            // Drops whatever a failed parse left behind. The empty object still passes through the
            // block below, so the missing texture parts are logged as well.
            root = Json::Value(Json::objectValue);
        }
    }

    if (root.isObject()) {
        if (root["databaseKeyPhrase"].isString()) m_dbKeyPhrase = root["databaseKeyPhrase"].asString();
        if (root["analyticsAppKey"].isString()) m_analyticsAppKey = root["analyticsAppKey"].asString();
        if (root["storePageUrl"].isString()) m_storePageUrl = root["storePageUrl"].asString();
        const Json::Value& parts = root["textureKeyParts"];
        if (parts.isArray() && parts.size() == 4) {
            for (Json::ArrayIndex i = 0; i < 4; ++i) {
                if (!readKeyPart(parts[i], m_textureKeyParts[i])) {
                    eng::Log::printf("ConfigValues load bad textureKeyParts index=%u", i);
                    // The parts count only as a set: if the third is bad, the two already read go
                    // back to 0 too.
                    m_textureKeyParts = {};
                    break;
                }
            }
        } else if (text) {
            eng::Log::printf("ConfigValues load bad textureKeyParts file=%s", kSettingsFile);
        }
    }

    // Comes after the file so that it wins, and before the check so that both sources meet the
    // same rule. An empty variable is ignored, but an invalid one leaves no phrase at all, as the
    // file's has already been replaced.
    if (const char* fromEnv = std::getenv(kKeyEnvironment); fromEnv && *fromEnv) m_dbKeyPhrase = fromEnv;
    if (!m_dbKeyPhrase.empty() && !isValidKeyPhrase(m_dbKeyPhrase)) {
        // The length only: the phrase itself never reaches the log.
        eng::Log::printf("ConfigValues load invalid databaseKeyPhrase length=%zu", m_dbKeyPhrase.size());
        m_dbKeyPhrase.clear();
    }
    if (m_dbKeyPhrase.empty()) eng::Log::printf("ConfigValues load no databaseKeyPhrase");
    return !m_dbKeyPhrase.empty();
}
