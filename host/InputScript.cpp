/*
 * Parses a text of timed input commands into a list sorted by time, then hands them out as the
 * clock advances. One bad line rejects the whole script, with its line number in the error. The
 * read position only moves forward, so each command is handed out once.
 */
#include "InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {

namespace {

// The whole word, to its last byte (a NUL inside ends strtod early), and no
// larger than `limit` either way.
bool number(const std::string& s, double limit, double& out) {
    // For an empty string strtod stops where it began, which is also the end, so the test below
    // would accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads words such as "inf" and "nan"; isfinite turns them away. The output has
    // been written even when this returns false.
    return end == s.c_str() + s.size() && std::isfinite(out) && std::fabs(out) <= limit;
}

using Key = eng::KeyDispatcher::Key;

// Both the lookup and the list in the error message read this table, so a new key needs only a row
// here.
const std::pair<const char*, Key> kKeys[] = {
    {"back", Key::Back},   {"menu", Key::Menu},          {"up", Key::Up},       {"down", Key::Down},
    {"left", Key::Left},   {"right", Key::Right},        {"tab", Key::Next},    {"shift-tab", Key::Previous},
    {"enter", Key::Enter}, {"space", Key::Space},        {"hint", Key::Hint},   {"pause", Key::Pause},
};

} // namespace

std::string InputScript::keyNames() {
    std::string out;
    for (const auto& [name, key] : kKeys) out += (out.empty() ? "" : "|") + std::string(name);
    return out;
}

// The match is exact, including case. An unknown name leaves the key as it was.
bool InputScript::keyByName(const std::string& name, eng::KeyDispatcher::Key& key) {
    for (const auto& [n, k] : kKeys) {
        if (name == n) {
            key = k;
            return true;
        }
    }
    return false;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find('\0') != std::string::npos) {
            error = "line " + std::to_string(lineNo) + ": NUL byte";
            return std::nullopt;
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment lines still count towards the line number. A # later in a line is an
        // ordinary word and usually makes the word count wrong.
        if (w.empty() || w[0][0] == '#') continue;
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        Command c;
        // The size test comes first because it guards the indexing after it. number allows
        // negative values, which suits coordinates, so times need their own check against zero.
        if (w.size() < 3 || w[0] != "at" || !number(w[1], kMaxSeconds, c.at) || c.at < 0) {
            return bad("expected 'at SECONDS command'");
        }
        if (w[2] == "tap") {
            double x, y;
            if (w.size() != 5 || !number(w[3], kMaxCoordinate, x) || !number(w[4], kMaxCoordinate, y)) return bad("expected 'tap X Y'");
            c.kind = Command::Kind::Tap;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (w[2] == "tap-hint") {
            if (w.size() != 3) return bad("expected 'tap-hint'");
            c.kind = Command::Kind::TapHint;
        } else if (w[2] == "key") {
            if (w.size() != 4 || !keyByName(w[3], c.key)) return bad("expected 'key " + keyNames() + "'");
            c.kind = Command::Kind::Key;
        } else if (w[2] == "screenshot") {
            if (w.size() != 4) return bad("expected 'screenshot FILE'");
            c.kind = Command::Kind::Screenshot;
            // Lines are split at white space, so a file name cannot contain any.
            c.file = w[3];
        } else {
            return bad("unknown command " + w[2]);
        }
        script.m_commands.push_back(c);
    }
    // Lines may stand in any order. Commands with equal times keep their order in the file: times
    // 2, 1, 1 run as the second, third, then first line.
    std::stable_sort(script.m_commands.begin(), script.m_commands.end(),
                     [](const Command& a, const Command& b) { return a.at < b.at; });
    return script;
}

// Returns everything that has come due since the last call, not just one command: after a slow
// frame that reaches 0.6, commands at 0.5 and 0.55 come back together, in order.
std::vector<InputScript::Command> InputScript::due(double seconds) {
    std::vector<Command> out;
    // A little slack so "at 0.5" runs on the frame that reaches 0.5 despite rounding.
    while (m_next < m_commands.size() && m_commands[m_next].at <= seconds + 1e-6) out.push_back(m_commands[m_next++]);
    return out;
}

} // namespace host
