#pragma once

#include "engine/core/Geometry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// One value of an Apple XML property list.
class PlistValue final {
public:
    enum class Type { None, String, Integer, Real, Boolean, Date, Data, Array, Dict };

    PlistValue() = default;
    static PlistValue makeString(Type type, std::string text);
    static PlistValue makeBool(bool value);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeDict(std::map<std::string, PlistValue> items);

    Type type() const { return m_type; }
    bool isDict() const { return m_type == Type::Dict; }

    /// Text of a string, integer, real, date or data (base64) value.
    const std::string& text() const { return m_text; }
    /// Numbers from integers, reals, booleans and numeric strings; `fallback` otherwise.
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    const std::vector<PlistValue>& items() const { return m_items; }
    const std::map<std::string, PlistValue>& entries() const { return m_entries; }
    /// The entry under `key` of a dictionary, or null.
    const PlistValue* find(const std::string& key) const;
    std::string stringFor(const std::string& key, const std::string& fallback = {}) const;
    double numberFor(const std::string& key, double fallback = 0) const;

private:
    Type m_type = Type::None;
    std::string m_text;
    bool m_bool = false;
    std::vector<PlistValue> m_items;
    std::map<std::string, PlistValue> m_entries;
};

/// Reads XML property lists; the root value (usually a dictionary).
class Plist final {
public:
    /// Nothing, with a reason in `error`, when the text is no well-formed property list.
    static std::optional<PlistValue> parse(const std::string& xml, std::string* error = nullptr);

    /// "{x,y}" as a point; nothing when the text has another shape.
    static std::optional<Vec2> parsePoint(const std::string& text);
    /// "{{x,y},{w,h}}" as a rectangle.
    static std::optional<Rect> parseRect(const std::string& text);
};

} // namespace eng
