/*
 * Reads XML property lists into a tree of PlistValue and offers lookups with fallbacks on it.
 * Plist::parse() runs a Reader, a recursive-descent parser that walks one position, m_pos, through
 * the text; value() calls itself through valueInner() for the contents of dictionaries and arrays.
 * A failure empties the result at every level on the way out, while the first message stays in the
 * error string. Numbers are kept as text and converted when asked for, so a malformed number shows
 * up at lookup and not at parsing. The point and rectangle parsers are separate and work on plain
 * strings.
 */
#include "engine/render/Plist.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace eng {

PlistValue PlistValue::makeString(Type type, std::string text) {
    PlistValue v;
    v.m_type = type;
    v.m_text = std::move(text);
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v.m_type = Type::Boolean;
    v.m_bool = value;
    return v;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items) {
    PlistValue v;
    v.m_type = Type::Array;
    v.m_items = std::move(items);
    return v;
}

PlistValue PlistValue::makeDict(std::map<std::string, PlistValue> items) {
    PlistValue v;
    v.m_type = Type::Dict;
    v.m_entries = std::move(items);
    return v;
}

double PlistValue::asNumber(double fallback) const {
    switch (m_type) {
    case Type::Boolean: return m_bool ? 1 : 0;
    case Type::Integer:
    case Type::Real:
    case Type::String: {
        const char* begin = m_text.c_str();
        char* end = nullptr;
        const double d = std::strtod(begin, &end);
        // Nothing could be converted, as with "abc" or an empty text. A number at the front is
        // enough, so "12.5pt" gives 12.5. strtod also accepts "inf" and "nan", so a caller that
        // needs a finite value has to check for it.
        if (end == begin) return fallback;
        return d;
    }
    default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    if (m_type == Type::Boolean) return m_bool;
    if (m_type == Type::Integer || m_type == Type::Real) return asNumber() != 0;
    // Strings are compared exactly, capitals included; other text counts as false and does not
    // bring in the fallback.
    if (m_type == Type::String) return m_text == "true" || m_text == "YES" || m_text == "1";
    return fallback;
}

const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    // Integers, reals, dates and data give their text as it was written; dictionaries and arrays
    // have none and give the fallback.
    return v && v->m_type != Type::Dict && v->m_type != Type::Array ? v->m_text : fallback;
}

double PlistValue::numberFor(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

namespace {

// A reader for the small XML subset property lists use: elements, text,
// the five named entities and numeric references, comments, the prologue and
// the document type line. Attributes are skipped.
class Reader {
public:
    explicit Reader(const std::string& s) : m_s(s) {}

    std::optional<PlistValue> document(std::string& error) {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing)) return fail(error, "no root element");
        if (name == "plist") {
            if (selfClosing) return fail(error, "empty plist");
            skipMisc();
            auto v = value(error);
            if (!v) return std::nullopt;
            skipMisc();
            if (!closeTag("plist")) return fail(error, "plist not closed");
            return v;
        }
        // The root element is itself the value, without a plist wrapper. Its opening tag has just
        // been consumed, so reading starts over and lets value() see it.
        m_pos = 0;
        skipMisc();
        return value(error);
    }

private:
    std::optional<PlistValue> fail(std::string& error, const char* what) {
        // The innermost failure reports first, and its message is kept when outer levels fail in
        // turn.
        if (error.empty()) error = std::string(what) + " at byte " + std::to_string(m_pos);
        return std::nullopt;
    }

    void skipSpace() {
        while (m_pos < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_pos]))) ++m_pos;
    }

    // m_pos may equal the size but must not pass it, because std::string::compare throws beyond
    // the end. The scanning methods keep to this by stopping at m_s.size().
    bool startsWith(const char* t) const { return m_s.compare(m_pos, std::strlen(t), t) == 0; }

    // Whitespace, comments, processing instructions and declarations.
    void skipMisc() {
        for (;;) {
            skipSpace();
            // Comments are tested before the general "<!" case, which ends at the first '>' and
            // would stop inside a comment that contains one. The search starts 4 characters on, so
            // the dashes of the opening are not taken for the end.
            if (startsWith("<!--")) {
                const size_t end = m_s.find("-->", m_pos + 4);
                m_pos = end == std::string::npos ? m_s.size() : end + 3;
            } else if (startsWith("<?") || startsWith("<!")) {
                const size_t end = m_s.find('>', m_pos);
                m_pos = end == std::string::npos ? m_s.size() : end + 1;
            } else {
                return;
            }
        }
    }

    bool openTag(std::string& name, bool& selfClosing) {
        // An end tag is refused without moving m_pos, so the caller can still close its element.
        if (m_pos >= m_s.size() || m_s[m_pos] != '<' || startsWith("</")) return false;
        const size_t end = m_s.find('>', m_pos);
        if (end == std::string::npos) return false;
        size_t i = m_pos + 1;
        while (i < end && !std::isspace(static_cast<unsigned char>(m_s[i])) && m_s[i] != '/') ++i;
        // The name ends at a space or a slash: <real a="1"> gives "real", and <true/> gives "true"
        // with selfClosing set. Attributes are passed over when m_pos jumps behind the '>'.
        name = m_s.substr(m_pos + 1, i - m_pos - 1);
        selfClosing = end > m_pos && m_s[end - 1] == '/';
        m_pos = end + 1;
        return !name.empty();
    }

    bool closeTag(const std::string& name) {
        // Space and comments before the end tag are skipped, so a comment may follow the text of a
        // value.
        skipMisc();
        const std::string want = "</" + name;
        if (!startsWith(want.c_str())) return false;
        const size_t end = m_s.find('>', m_pos);
        if (end == std::string::npos) return false;
        m_pos = end + 1;
        return true;
    }

    static void appendUtf8(std::string& out, unsigned long cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // The lead byte holds the high bits and each following byte holds six more: 0xE9
            // becomes 0xC3 0xA9. Numbers from 0x110000 up match no branch and add nothing.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x110000) {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Text up to the next '<', entities decoded.
    bool text(std::string& out) {
        const size_t end = m_s.find('<', m_pos);
        // Text has to be followed by a tag; input that breaks off inside a value is an error.
        // Surrounding spaces are kept in the result.
        if (end == std::string::npos) return false;
        const std::string raw = m_s.substr(m_pos, end - m_pos);
        m_pos = end;
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return false;
            const std::string ent = raw.substr(i + 1, semi - i - 1);
            if (ent == "lt") out += '<';
            else if (ent == "gt") out += '>';
            else if (ent == "amp") out += '&';
            else if (ent == "quot") out += '"';
            else if (ent == "apos") out += '\'';
            else if (ent.size() > 1 && ent[0] == '#') {
                const bool hex = ent[1] == 'x' || ent[1] == 'X';
                // The digits start after '#' or after "#x": both "&#65;" and "&#x41;" give 65, the
                // letter A.
                const unsigned long cp = std::strtoul(ent.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
                appendUtf8(out, cp);
            } else {
                return false;
            }
            // Continues at the semicolon, which the loop's own ++i then steps over.
            i = semi;
        }
        return true;
    }

    std::optional<PlistValue> value(std::string& error) {
        // Limits the recursion, so deeply nested input ends in an error and not in a stack
        // overflow: 64 levels pass and the 65th fails. The early return leaves m_depth raised,
        // which does no harm because a failure ends the whole parse.
        if (++m_depth > 64) return fail(error, "nesting too deep");
        auto v = valueInner(error);
        --m_depth;
        return v;
    }

    std::optional<PlistValue> valueInner(std::string& error) {
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing)) return fail(error, "expected a value");
        if (name == "true" || name == "false") {
            if (!selfClosing && !closeTag(name)) return fail(error, "boolean not closed");
            return PlistValue::makeBool(name == "true");
        }
        if (name == "dict") {
            std::map<std::string, PlistValue> entries;
            if (selfClosing) return PlistValue::makeDict(std::move(entries));
            for (;;) {
                skipMisc();
                // An end tag finishes the loop whatever its name; closeTag() below then checks
                // that it belongs to this element.
                if (startsWith("</")) break;
                std::string keyTag;
                bool keyEmpty = false;
                if (!openTag(keyTag, keyEmpty) || keyTag != "key") return fail(error, "expected <key>");
                std::string key;
                // An empty <key/> is accepted and gives the empty string as key.
                if (!keyEmpty && (!text(key) || !closeTag("key"))) return fail(error, "bad <key>");
                skipMisc();
                auto v = value(error);
                if (!v) return std::nullopt;
                // When a key appears twice, the later value replaces the earlier one.
                entries[key] = std::move(*v);
            }
            if (!closeTag("dict")) return fail(error, "dict not closed");
            return PlistValue::makeDict(std::move(entries));
        }
        if (name == "array") {
            std::vector<PlistValue> items;
            if (selfClosing) return PlistValue::makeArray(std::move(items));
            for (;;) {
                skipMisc();
                if (startsWith("</")) break;
                auto v = value(error);
                if (!v) return std::nullopt;
                items.push_back(std::move(*v));
            }
            if (!closeTag("array")) return fail(error, "array not closed");
            return PlistValue::makeArray(std::move(items));
        }
        PlistValue::Type type;
        if (name == "string") type = PlistValue::Type::String;
        else if (name == "integer") type = PlistValue::Type::Integer;
        else if (name == "real") type = PlistValue::Type::Real;
        else if (name == "date") type = PlistValue::Type::Date;
        else if (name == "data") type = PlistValue::Type::Data;
        else return fail(error, "unknown element");
        std::string content;
        // A self-closing element such as <string/> has no text to read and becomes an empty value.
        if (!selfClosing && (!text(content) || !closeTag(name))) return fail(error, "value not closed");
        return PlistValue::makeString(type, std::move(content));
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& m_s;
    size_t m_pos = 0;
    int m_depth = 0;
};

// Numbers of a brace-and-comma text such as "{{1,2},{3,4}}".
std::vector<float> numbersOf(const std::string& text, bool& ok) {
    std::vector<float> out;
    ok = true;
    const char* p = text.c_str();
    while (*p) {
        // Braces, commas and spaces all count as separators, so "{{1,2},{3,4}}" gives 1, 2, 3, 4.
        // How the braces nest is not checked; the callers check the count.
        if (*p == '{' || *p == '}' || *p == ',' || std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float f = std::strtof(p, &end);
        // No number starts here, as in "{1,x}". Leaving is also what keeps the loop finite, since
        // p would not move on.
        if (end == p) {
            ok = false;
            return out;
        }
        out.push_back(f);
        p = end;
    }
    return out;
}

} // namespace

std::optional<PlistValue> Plist::parse(const std::string& xml, std::string* error) {
    std::string why;
    Reader reader(xml);
    auto v = reader.document(why);
    if (!v && error) *error = why;
    return v;
}

std::optional<Vec2> Plist::parsePoint(const std::string& text) {
    bool ok = false;
    const auto n = numbersOf(text, ok);
    // The count is tested as well as ok, because an empty text is read without complaint and gives
    // no numbers.
    if (!ok || n.size() != 2) return std::nullopt;
    return Vec2{n[0], n[1]};
}

std::optional<Rect> Plist::parseRect(const std::string& text) {
    bool ok = false;
    const auto n = numbersOf(text, ok);
    if (!ok || n.size() != 4) return std::nullopt;
    // The order is x, y, width, height: "{{1,2},{3,4}}" is a 3 by 4 rectangle at (1,2).
    return Rect{Vec2{n[0], n[1]}, Size{n[2], n[3]}};
}

} // namespace eng
