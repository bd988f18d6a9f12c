/*
 * Formats log lines and sends them to one replaceable sink, or to standard error when none is set.
 * LogCapture swaps itself in as that sink and restores the previous one when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
Log::Sink& sink() {
    // Built on first use, so logging works even during static initialisation.
    static Log::Sink s;
    return s;
}
} // namespace

void Log::write(std::string_view line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void Log::printf(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args; a second pass needs its own copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(copy);
        return;
    }
    // n leaves out the terminator: 511 characters fit, 512 take the long path.
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(copy);
        write(std::string_view(small, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    big.resize(static_cast<size_t>(n));
    write(big);
}

Log::Sink Log::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address. Nested captures must end in reverse order, or a stale
    // sink is put back.
    m_previous = Log::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::setSink(std::move(m_previous)); }

bool LogCapture::contains(std::string_view text) const {
    for (const auto& line : m_lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace eng
