#include "device/FontUtils.h"

void FontUtils::numFormat(std::string& output, uint64_t number, char separator) {
    const std::string digits = std::to_string(number);
    output.clear();
    output.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before every digit that starts a group of three from the right.
        if (i > 0 && (digits.size() - i) % 3 == 0) output.push_back(separator);
        output.push_back(digits[i]);
    }
}
