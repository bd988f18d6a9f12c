#include "AssetRoot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetcheck {

std::string assetRoot() { return PAIRLINK_TEST_ASSETS; }

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::vector<Item> readManifest(const std::string& path) {
    std::vector<Item> items;
    std::string text;
    if (!readFile(path, text)) return items;
    std::istringstream in(text);
    std::string line, atlas;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> t;
        for (std::string w; words >> w;) t.push_back(w);
        if (t.empty() || t[0][0] == '#') continue;
        Item item;
        item.kind = t[0];
        item.name = t.size() > 1 ? t[1] : "";
        size_t argsFrom = 2;
        if (item.kind == "atlas") atlas = item.name;
        if (item.kind == "frame" || item.kind == "image") {
            item.atlas = item.kind == "frame" ? atlas : "";
            std::sscanf(t[2].c_str(), "%dx%d", &item.width, &item.height);
            argsFrom = 4;
        } else if (item.kind == "particle") {
            argsFrom = 3;
        } else if (item.kind == "sound") {
            item.args["path"] = t.size() > 2 ? t[2] : "";
            argsFrom = 4;
        }
        for (size_t i = argsFrom; i < t.size(); ++i) {
            auto eq = t[i].find('=');
            item.args[t[i].substr(0, eq)] = eq == std::string::npos ? "1" : t[i].substr(eq + 1);
        }
        items.push_back(item);
    }
    return items;
}

const PlistValue* PlistValue::get(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second.get();
}

namespace {

// A small recursive reader for the subset of XML property lists in use.
class PlistReader {
public:
    explicit PlistReader(const std::string& xml) : m_xml(xml) {}

    std::shared_ptr<PlistValue> document() {
        size_t at = m_xml.find("<plist");
        if (at == std::string::npos) return nullptr;
        m_pos = m_xml.find('>', at);
        if (m_pos == std::string::npos) return nullptr;
        ++m_pos;
        return value();
    }

private:
    std::string tag() {
        skipSpace();
        if (m_pos >= m_xml.size() || m_xml[m_pos] != '<') return "";
        size_t end = m_xml.find('>', m_pos);
        if (end == std::string::npos) return "";
        std::string t = m_xml.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        return t;
    }

    std::string textUntil(const std::string& closing) {
        size_t end = m_xml.find(closing, m_pos);
        if (end == std::string::npos) {
            m_ok = false;
            return "";
        }
        std::string t = m_xml.substr(m_pos, end - m_pos);
        m_pos = end + closing.size();
        return t;
    }

    void skipSpace() {
        while (m_pos < m_xml.size() && std::isspace(static_cast<unsigned char>(m_xml[m_pos]))) ++m_pos;
    }

    std::shared_ptr<PlistValue> value() {
        std::string t = tag();
        auto v = std::make_shared<PlistValue>();
        if (t == "dict") {
            v->type = PlistValue::Type::Dict;
            for (;;) {
                std::string k = tag();
                if (k == "/dict") break;
                if (k != "key") return nullptr;
                std::string key = textUntil("</key>");
                auto child = value();
                if (!child || !m_ok) return nullptr;
                v->dict[key] = child;
            }
        } else if (t == "array") {
            v->type = PlistValue::Type::Array;
            for (;;) {
                size_t save = m_pos;
                if (tag() == "/array") break;
                m_pos = save;
                auto child = value();
                if (!child) return nullptr;
                v->array.push_back(child);
            }
        } else if (t == "string") {
            v->text = textUntil("</string>");
        } else if (t == "integer" || t == "real") {
            v->type = PlistValue::Type::Number;
            v->text = textUntil("</" + t + ">");
            char* end = nullptr;
            v->number = std::strtod(v->text.c_str(), &end);
            if (end == v->text.c_str()) return nullptr;
        } else if (t == "true/" || t == "false/") {
            v->type = PlistValue::Type::Bool;
            v->number = t == "true/" ? 1 : 0;
        } else {
            return nullptr;
        }
        return m_ok ? v : nullptr;
    }

    const std::string& m_xml;
    size_t m_pos = 0;
    bool m_ok = true;
};

} // namespace

std::shared_ptr<PlistValue> parsePlist(const std::string& xml) { return PlistReader(xml).document(); }

bool parseRect(const std::string& text, int& x, int& y, int& w, int& h) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) == 4;
}

bool parseSize(const std::string& text, int& w, int& h) {
    return std::sscanf(text.c_str(), "{%d,%d}", &w, &h) == 2;
}

} // namespace assetcheck
