#pragma once

#include <string>
#include <vector>

/// The usage-analytics reporter the game talks to. The desktop build has no
/// analytics service: the default reporter only remembers the calls, so tests
/// can check what the game reported and in which order. The application key is
/// configuration and is never logged.
class UsageReporter final {
public:
    static UsageReporter& shared();
    UsageReporter(const UsageReporter&) = delete;
    UsageReporter& operator=(const UsageReporter&) = delete;

    void start(const std::string& appKey, const std::string& channelId);
    void checkUpdate();
    void startLevel(const std::string& levelName);
    void finishLevel(const std::string& levelName);
    void failLevel(const std::string& levelName);
    void enterBackground();
    void enterForeground();

    /// One line per call, e.g. "startLevel 2-level-15" (tests).
    const std::vector<std::string>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    bool isStarted() const { return m_started; }

private:
    UsageReporter() = default;

    std::vector<std::string> m_calls;
    bool m_started = false;
};
