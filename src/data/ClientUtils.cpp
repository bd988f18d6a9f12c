/*
 * Converts between seconds since 1970, calendar fields and date-time text, and answers day and
 * month questions on top of that. Text goes through parse into a Civil, and daysFromCivil turns
 * its date into days; civilFromSeconds and format lead back. The current time comes from the
 * shared clock, and a zone offset is added only for the local date-time text, so the conversions
 * themselves know nothing of zones.
 */
#include "data/ClientUtils.h"

#include "engine/core/Clock.h"

#include <cstdio>
#include <cstring>

namespace {

struct Civil {
    int64_t year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm);
// done by hand so that the result never depends on the device's time zone.
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted to round down: year -1 falls
    // in era -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil civilFromSeconds(int64_t sec) {
    int64_t days = sec / 86400;
    int64_t rem = sec % 86400;
    // Keeps the time of day positive before 1970: second -1 becomes day -1 with 86399 left, which
    // is 1969-12-31 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0. Day 306 gives 1532 / 153 = 10, so January, and the day is
    // 306 - 306 + 1 = 1.
    const int64_t mp = (5 * doy + 2) / 153;
    Civil c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = yoe + era * 400 + (c.month <= 2);
    c.hour = static_cast<int>(rem / 3600);
    c.minute = static_cast<int>(rem % 3600 / 60);
    c.second = static_cast<int>(rem % 60);
    return c;
}

std::string format(const Civil& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month,
                  c.day, c.hour, c.minute, c.second);
    return buf;
}

// Reads the six fields; fields that are missing stay at their epoch values, so a
// string that is not a date-time reads as (part of) the epoch rather than garbage.
Civil parse(const std::string& text) {
    Civil c;
    // The %4d conversion writes an int, while Civil keeps a 64-bit year, so the value passes
    // through a local.
    int year = 1970;
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &c.month, &c.day, &c.hour, &c.minute, &c.second);
    c.year = year;
    return c;
}

Civil nowGMT() { return civilFromSeconds(ClientUtils::getSinceSec()); }

} // namespace

int64_t ClientUtils::getSinceSec() { return eng::Clock::shared().nowSeconds(); }

void ClientUtils::getCurrGMTDateTime(std::string& out) { out = format(nowGMT()); }

void ClientUtils::getCurrLocalDateTime(std::string& out) {
    // One reading serves both the time and the offset lookup, so the two belong to the same
    // instant.
    const int64_t now = getSinceSec();
    out = format(civilFromSeconds(now + eng::Clock::shared().localOffsetSeconds(now)));
}

void ClientUtils::secToGMTDateTime(std::string& out, int64_t sec) { out = format(civilFromSeconds(sec)); }

int64_t ClientUtils::dateTimeToSec(const std::string& dateTime) {
    if (dateTime.empty()) return 0;
    const Civil c = parse(dateTime);
    return daysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

int64_t ClientUtils::timeDiffToSec(int64_t sec) { return getSinceSec() - sec; }

// Positive for a past date. An empty text counts as second 0, so the result is then the whole time
// since 1970.
int64_t ClientUtils::timeDiffToSec(const std::string& dateTime) { return getSinceSec() - dateTimeToSec(dateTime); }

bool ClientUtils::currentSameDay(const std::string& dateTime) {
    const Civil stored = parse(dateTime);
    const Civil now = nowGMT();
    return stored.year == now.year && stored.month == now.month && stored.day == now.day;
}

// True only on the calendar day right after the stored one, whatever the hour. Adding the day in
// seconds carries over month ends: 2014-07-31 becomes 2014-08-01.
bool ClientUtils::passedOneDay(const std::string& dateTime) {
    std::string next;
    secToGMTDateTime(next, dateTimeToSec(dateTime) + 86400);
    return currentSameDay(next);
}

// Compares calendar dates, not elapsed hours: a time stored at 23:59 counts as passed two minutes
// later.
bool ClientUtils::passedAtLeastOneDay(const std::string& dateTime) {
    const Civil stored = parse(dateTime);
    const Civil now = nowGMT();
    if (now.year > stored.year) return true;
    if (now.month > stored.month) return true;
    return now.day > stored.day;
}

bool ClientUtils::passedAtLeastOneMonth(const std::string& dateTime) {
    const Civil stored = parse(dateTime);
    const Civil now = nowGMT();
    if (now.year > stored.year) return true;
    return now.month > stored.month;
}

bool ClientUtils::passedToSat(const std::string& dateTime) {
    if (!passedAtLeastOneDay(dateTime)) return false;
    return getCurrGMTWeekDay() == 5;
}

int ClientUtils::getCurrGMTWeekDay() {
    int64_t days = getSinceSec() / 86400;
    if (getSinceSec() % 86400 < 0) --days;
    // 1970-01-01 was a Thursday (4).
    int64_t wd = (days + 4) % 7;
    // The remainder is negative for early days: day -5 gives -1, which becomes 6, a Saturday.
    if (wd < 0) wd += 7;
    return static_cast<int>(wd);
}

void ClientUtils::getLocalTime(TimeVal& out) {
    const int64_t micros = eng::Clock::shared().nowMicros();
    out.sec = micros / 1000000;
    out.usec = micros % 1000000;
}

double ClientUtils::difftimeval(const TimeVal& a, const TimeVal& b) {
    // The microsecond parts may differ either way without a borrow: 2 s 100000 less 1 s 900000 is
    // 1000000 - 800000 = 200000.
    return static_cast<double>(a.sec - b.sec) * 1e6 + static_cast<double>(a.usec - b.usec);
}

bool ClientUtils::isSpecialChar(char c) {
    static const char kSpecial[] = "`~!#$^&*(){}[]\\|;:'\",<>/? ";
    // strchr also finds the closing zero of the list, so a zero character has to be ruled out
    // first.
    return c != '\0' && std::strchr(kSpecial, c) != nullptr;
}

bool ClientUtils::hasSpecialChar(const std::string& text) {
    for (char c : text) {
        if (isSpecialChar(c)) return true;
    }
    return false;
}
