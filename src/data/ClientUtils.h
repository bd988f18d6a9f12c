#pragma once

#include <cstdint>
#include <string>

/// Stateless wall-clock helpers. Every read of "now" goes through eng::Clock, and
/// every date that drives a rule is taken in GMT; local time is for display only.
/// Date-time strings look like "2014-07-05 09:03:07".
class ClientUtils final {
public:
    ClientUtils() = delete;

    static int64_t getSinceSec();
    static void getCurrGMTDateTime(std::string& out);
    static void getCurrLocalDateTime(std::string& out);
    static void secToGMTDateTime(std::string& out, int64_t sec);
    /// Seconds of a GMT date-time string; 0 for an empty or unreadable string.
    static int64_t dateTimeToSec(const std::string& dateTime);
    static int64_t timeDiffToSec(int64_t sec);
    static int64_t timeDiffToSec(const std::string& dateTime);

    static bool currentSameDay(const std::string& dateTime);
    static bool passedOneDay(const std::string& dateTime);
    static bool passedAtLeastOneDay(const std::string& dateTime);
    static bool passedAtLeastOneMonth(const std::string& dateTime);
    static bool passedToSat(const std::string& dateTime);
    /// Sunday = 0 ... Saturday = 6, of the current GMT date.
    static int getCurrGMTWeekDay();

    struct TimeVal {
        int64_t sec = 0;
        int64_t usec = 0;
    };
    static void getLocalTime(TimeVal& out);
    /// a - b in microseconds.
    static double difftimeval(const TimeVal& a, const TimeVal& b);

    static bool isSpecialChar(char c);
    static bool hasSpecialChar(const std::string& text);
};
