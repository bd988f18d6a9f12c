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

    void setSearchPaths(std::vector<std::string> roots);
    void addSearchPath(const std::string& root);
    const std::vector<std::string>& searchPaths() const { return m_roots; }

    /// The full path of the first root holding `relative`, or an empty string.
    /// An absolute path answers itself when the file exists.
    std::string fullPathFor(const std::string& relative) const;
    bool exists(const std::string& relative) const { return !fullPathFor(relative).empty(); }

    /// The whole file as bytes, or nothing when it is missing or unreadable.
    std::optional<std::string> readAll(const std::string& relative) const;

    /// The writable directory, ending in '/'; created on first use.
    std::string writablePath() const;
    void setWritablePath(std::string path);

private:
    FileUtils() = default;

    std::vector<std::string> m_roots;
    std::string m_writable;
};

} // namespace eng
