#pragma once

#include <cstdint>
#include <string>

/// Number formatting for labels.
class FontUtils final {
public:
    FontUtils() = delete;

    /// Replaces `output` with the decimal digits of `number`, `separator`
    /// between groups of three counted from the right: 1234567 -> "1,234,567".
    static void numFormat(std::string& output, uint64_t number, char separator);
};
