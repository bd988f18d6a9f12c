#pragma once

#include "engine/core/KeyDispatcher.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

/// Timed input for a run: "at SECONDS tap X Y", "at SECONDS key NAME" (one of
/// `keyNames`),
/// "at SECONDS screenshot FILE", "at SECONDS tap-hint" (the two blocks of the
/// running battle's hint, one after the other); blank lines and lines starting with '#' are
/// skipped. Commands run in time order (file order for equal times).
class InputScript final {
public:
    struct Command {
        enum class Kind { Tap, TapHint, Key, Screenshot };
        double at = 0;
        Kind kind = Kind::Tap;
        float x = 0, y = 0;  ///< design coordinates of a tap
        eng::KeyDispatcher::Key key = eng::KeyDispatcher::Key::Back;
        std::string file;     ///< screenshot file
    };

    /// Longest time and largest coordinate a command may name.
    static constexpr double kMaxSeconds = 1e7;
    static constexpr double kMaxCoordinate = 1e5;

    /// The key names a script may use, "back|menu|..." in the order of the keys.
    static std::string keyNames();
    /// The key `name` stands for; false when it names none.
    static bool keyByName(const std::string& name, eng::KeyDispatcher::Key& key);

    /// Nothing, with "line N: reason" in `error`, for a line it cannot read
    /// (a NUL byte, a number beyond the limits above included).
    static std::optional<InputScript> parse(const std::string& text, std::string& error);

    /// The commands due at `seconds` that have not run yet, in order.
    std::vector<Command> due(double seconds);
    bool finished() const { return m_next >= m_commands.size(); }
    const std::vector<Command>& commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
    size_t m_next = 0;
};

} // namespace host
