/*
 * Stores scalars as finished text and objects as ordered member lists, then prints the tree by
 * recursion. Escaping and number formatting happen when a value is made, so text() copies scalars
 * unchanged.
 */
#include "JsonText.h"

#include <cmath>
#include <cstdio>

namespace {
std::string quote(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}
} // namespace

JsonText JsonText::raw(std::string text) { return JsonText(std::move(text)); }

JsonText JsonText::number(double value) {
    // Two decimals at most, trailing zeros dropped.
    char buf[64];
    // Two decimals are printed even for whole numbers, so stripping zeros stops at the point:
    // 640.00 becomes 640, 12.50 becomes 12.5.
    std::snprintf(buf, sizeof buf, "%.2f", std::round(value * 100) / 100);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return JsonText(s);
}

JsonText JsonText::integer(int value) { return JsonText(std::to_string(value)); }
JsonText JsonText::string(const std::string& value) { return JsonText(quote(value)); }

// The returned reference points into the member vector; another add on the same object may move
// it, so finish a child before adding its sibling.
JsonText& JsonText::add(const std::string& name, JsonText value) {
    m_members.emplace_back(name, std::move(value));
    return m_members.back().second;
}

// indent counts nesting levels, not spaces.
std::string JsonText::text(int indent) const {
    if (!m_object) return m_raw;
    if (m_members.empty()) return "{}";
    const std::string pad(static_cast<size_t>(indent + 1) * 2, ' ');
    std::string out = "{\n";
    for (size_t i = 0; i < m_members.size(); ++i) {
        out += pad + quote(m_members[i].first) + ": " + m_members[i].second.text(indent + 1);
        out += i + 1 < m_members.size() ? ",\n" : "\n";
    }
    return out + std::string(static_cast<size_t>(indent) * 2, ' ') + "}";
}
