/*
 * Turns UTF-8 text into code points by reading the lead byte for the sequence length and folding
 * in six bits from each byte that follows.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// The code points of UTF-8 text; a broken byte counts as U+FFFD.
inline std::vector<uint32_t> utf8CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t n = 1;
        uint32_t cp = c;
        if (c >= 0xF0 && c < 0xF8) {
            n = 4;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0x80) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + n > text.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) ok = false;
            // For E4 BD A0 the value goes 0x4, 0x13D, 0x4F60.
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is skipped, so C3 41 gives U+FFFD and then the
        // letter A.
        i += ok ? n : 1;
    }
    return out;
}

} // namespace eng
