/*
 * Keeps an ordered log of analytics calls in one shared instance, each entry being the call's name
 * plus its level or channel where it has one.
 */
#include "app/UsageReporter.h"

UsageReporter& UsageReporter::shared() {
    static UsageReporter instance;
    return instance;
}

// An empty key leaves the reporter unstarted, yet this call and later ones are still recorded.
void UsageReporter::start(const std::string& appKey, const std::string& channelId) {
    // The key identifies the game to the service; it stays out of every record.
    m_started = !appKey.empty();
    m_calls.push_back("start " + channelId);
}

void UsageReporter::checkUpdate() { m_calls.emplace_back("checkUpdate"); }
void UsageReporter::startLevel(const std::string& levelName) { m_calls.push_back("startLevel " + levelName); }
void UsageReporter::finishLevel(const std::string& levelName) { m_calls.push_back("finishLevel " + levelName); }
void UsageReporter::failLevel(const std::string& levelName) { m_calls.push_back("failLevel " + levelName); }
void UsageReporter::enterBackground() { m_calls.emplace_back("enterBackground"); }
void UsageReporter::enterForeground() { m_calls.emplace_back("enterForeground"); }
