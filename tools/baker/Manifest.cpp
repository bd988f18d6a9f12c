#include "Manifest.h"

#include <cstdlib>
#include <sstream>

namespace baker {

std::string Args::str(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    std::string value = it->second;
    for (char& c : value) {
        if (c == '_') {
            c = ' ';
        }
    }
    return value;
}

double Args::num(const std::string& key, double fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

int Args::integer(const std::string& key, int fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : std::atoi(it->second.c_str());
}

unsigned Args::rgba(const std::string& key, unsigned fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    unsigned value = static_cast<unsigned>(std::strtoul(it->second.c_str(), nullptr, 16));
    return it->second.size() <= 6 ? (value << 8) | 0xffu : value;
}

namespace {

bool parseSize(const std::string& token, int& w, int& h) {
    auto x = token.find('x');
    if (x == std::string::npos) {
        return false;
    }
    w = std::atoi(token.substr(0, x).c_str());
    h = std::atoi(token.substr(x + 1).c_str());
    return w > 0 && h > 0;
}

Args parseArgs(const std::vector<std::string>& tokens, size_t from) {
    Args args;
    for (size_t i = from; i < tokens.size(); ++i) {
        auto eq = tokens[i].find('=');
        if (eq == std::string::npos) {
            args.set(tokens[i], "1");
        } else {
            args.set(tokens[i].substr(0, eq), tokens[i].substr(eq + 1));
        }
    }
    return args;
}

} // namespace

bool Manifest::parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "manifest line " + std::to_string(number) + ": " + why + ": " + line;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        if (tokens.empty() || tokens[0][0] == '#') {
            continue;
        }
        const std::string& kind = tokens[0];
        if (kind == "atlas" && tokens.size() == 2) {
            atlases.push_back(AtlasEntry{tokens[1], {}});
        } else if ((kind == "frame" || kind == "image") && tokens.size() >= 4) {
            PictureEntry picture;
            picture.name = tokens[1];
            picture.painter = tokens[3];
            picture.args = parseArgs(tokens, 4);
            picture.line = number;
            if (!parseSize(tokens[2], picture.width, picture.height)) {
                return fail("bad size");
            }
            if (kind == "image") {
                images.push_back(std::move(picture));
            } else if (atlases.empty()) {
                return fail("frame before any atlas");
            } else {
                atlases.back().frames.push_back(std::move(picture));
            }
        } else if (kind == "font" && tokens.size() >= 2) {
            fonts.push_back(FontEntry{tokens[1], parseArgs(tokens, 2), number});
        } else if (kind == "particle" && tokens.size() >= 3) {
            particles.push_back(ParticleEntry{tokens[1], tokens[2], parseArgs(tokens, 3), number});
        } else if (kind == "sound" && tokens.size() >= 4) {
            sounds.push_back(SoundEntry{tokens[1], tokens[2], tokens[3], parseArgs(tokens, 4), number});
        } else {
            return fail("unknown or incomplete item");
        }
    }
    return true;
}

} // namespace baker
