#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The debug log. Every line goes to one sink: standard error by default, or a
/// capture installed by a test that asserts the exact lines the game writes.
class Log final {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    static void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Replaces the sink (an empty sink means standard error); returns the old one.
    static Sink setSink(Sink sink);
};

/// Collects every log line written while it lives.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(std::string_view text) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    Log::Sink m_previous;
};

} // namespace eng
