#pragma once

#include "data/PropItemsMessage.h"
#include "meta/UserAchieveInfo.h"
#include "meta/UserBarHpInfo.h"
#include "meta/UserEggInfo.h"

#include <map>
#include <string>

/// Every scalar of the player's state as text values under text keys, held in
/// memory and written to the database only by `flushSettings`. The lives, dig
/// egg and achievement counters are also held in typed records (the quick
/// cache); between a load and the next flush their map entries are stale, so
/// code reads the records, never those keys.
class UserSettings final {
public:
    using SettingsMap = std::map<std::string, std::string>;

    static UserSettings& shared();
    UserSettings(const UserSettings&) = delete;
    UserSettings& operator=(const UserSettings&) = delete;

    /// Defaults, then the database's rows over them, then the quick cache.
    void loadSettings();
    void initDefault();
    void loadQucikCacheData();
    void saveQucikCacheData();
    /// Quick cache into the map, then the whole map in one transaction.
    /// On failure the file keeps the previous flush and memory is unchanged.
    bool flushSettings();

    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    UserEggInfo& getUserEggInfo() { return m_userEggInfo; }
    UserBarHpInfo& getUserBarHpInfo() { return m_userBarHpInfo; }
    UserAchieveInfo& getUserAchieveInfo() { return m_userAchieveInfo; }
    void setUserEggInfo(const UserEggInfo& info) { m_userEggInfo = info; }
    void setUserBarHpInfo(const UserBarHpInfo& info) { m_userBarHpInfo = info; }
    void setUserAchieveInfo(const UserAchieveInfo& info) { m_userAchieveInfo = info; }

    const SettingsMap& getSettingsMap() const { return m_settingsMap; }

    /// Everything held in memory: the map and the three records.
    struct Snapshot {
        SettingsMap settingsMap;
        UserEggInfo eggInfo;
        UserBarHpInfo barHpInfo;
        UserAchieveInfo achieveInfo;
    };
    Snapshot snapshot() const { return {m_settingsMap, m_userEggInfo, m_userBarHpInfo, m_userAchieveInfo}; }
    /// Puts memory back as the snapshot held it; the database is not touched.
    void restore(const Snapshot& before);
    /// Quick cache into the map, then the map and `items` in one transaction.
    bool flushSettingsAndProps(const PropItemsMessage& items);
    /// Empties the map and renews the records (tests).
    void resetForTest();
    void dumpInfo() const;

    /// The text a float is stored as: 6 significant digits, trailing zeros dropped.
    static std::string encodeFloat(float value);
    /// A decimal parse; unreadable or non-finite text gives 0.
    static float decodeFloat(const std::string& text);

private:
    UserSettings() = default;

    SettingsMap m_settingsMap;
    UserEggInfo m_userEggInfo;
    UserBarHpInfo m_userBarHpInfo;
    UserAchieveInfo m_userAchieveInfo;
};
