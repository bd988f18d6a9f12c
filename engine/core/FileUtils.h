#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Where the game's files are: the asset roots searched in order, and the
/// writable directory for the player's data. Set once by the host at start-up.
class FileUtils final {
public:
    static FileUtils& shared();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// Relative roots are made absolute (from the working directory) here.
    void setSearchPaths(std::vector<std::string> roots);
    void addSearchPath(const std::string& root);
    const std::vector<std::string>& searchPaths() const { return m_roots; }

    /// The full path of the first root holding `relative`, or an empty string.
    /// An absolute path answers itself when the file exists.
    std::string fullPathFor(const std::string& relative) const;
    bool exists(const std::string& relative) const { return !fullPathFor(relative).empty(); }

    /// The whole file as bytes, or nothing (and one log line) when it is
    /// missing, unreadable or larger than kMaxFileBytes.
    std::optional<std::string> readAll(const std::string& relative) const;
    static constexpr size_t kMaxFileBytes = 64u << 20;

    /// Whether a file name read from a description (an atlas's texture, a
    /// font's page, a particle's texture) stays below the folder it is taken
    /// relative to: not empty, not absolute, no ".." part, no NUL or backslash.
    static bool isConfinedName(const std::string& name);

    /// The writable directory, ending in '/'; created on first use.
    std::string writablePath() const;
    void setWritablePath(std::string path);

private:
    FileUtils() = default;

    std::vector<std::string> m_roots;
    std::string m_writable;
};

} // namespace eng
