#pragma once

#include <string>
#include <utility>
#include <vector>

/// A tiny JSON tree with a fixed text layout (two-space indents, members in
/// the order added, numbers printed alike on every machine), so the authored
/// documents come out byte for byte the same on every run.
class JsonText final {
public:
    JsonText() : m_object(true) {}
    static JsonText raw(std::string text);
    static JsonText number(double value);
    static JsonText integer(int value);
    static JsonText string(const std::string& value);

    /// Adds a member (this must be an object) and answers it.
    JsonText& add(const std::string& name, JsonText value);
    /// The next index-keyed member: "0", "1", ...
    JsonText& append(JsonText value) { return add(std::to_string(m_members.size()), std::move(value)); }
    std::string text(int indent = 0) const;

private:
    explicit JsonText(std::string raw) : m_raw(std::move(raw)), m_object(false) {}

    std::string m_raw;
    bool m_object;
    std::vector<std::pair<std::string, JsonText>> m_members;
};
