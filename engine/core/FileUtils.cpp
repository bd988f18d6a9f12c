/*
 * Resolves asset names to absolute paths, reads files whole and keeps the directory the game
 * writes to. A lookup runs through fullPathFor, which tries the roots in their stored order;
 * readAll builds on it and then checks the size before reading. The roots and the writable
 * directory live in one shared instance, so they must be set before the first lookup.
 * isConfinedName uses none of that state and is a separate check callers make on a name.
 */
#include "engine/core/FileUtils.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace eng {

namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes, while a directory or a
    // missing path does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withSlash(std::string path) {
    // An empty path stays empty; adding the slash would turn it into the filesystem root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// mkdir -p: the writable directory may be several levels below an existing one.
bool makeDirectories(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        // Each slash ends one level: "/a/b" makes "/a/" and then "/a/b". The leading slash is
        // skipped because the root is already there.
        if ((path[i] == '/' && i > 0) || i + 1 == path.size()) {
            // An existing level is expected and not an error. New ones are open to the owner only.
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

// Roots are kept absolute: a full path this class answers is then taken as it
// is when it comes back (a relative root would be put in front of it again).
std::string absoluteRoot(const std::string& root) {
    if (root.empty() || root.front() == '/') return withSlash(root);
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(root, ec);
    // If the working directory can't be resolved, the root is kept as given.
    return withSlash(ec ? root : full.lexically_normal().string());
}

} // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> roots) {
    m_roots.clear();
    for (auto& r : roots) m_roots.push_back(absoluteRoot(r));
}

void FileUtils::addSearchPath(const std::string& root) { m_roots.push_back(absoluteRoot(root)); }

std::string FileUtils::fullPathFor(const std::string& relative) const {
    if (relative.empty()) return {};
    if (relative.front() == '/') return isRegularFile(relative) ? relative : std::string();
    for (const auto& root : m_roots) {
        // The first match wins, so a file under an earlier root hides one of the same name under a
        // later root.
        std::string candidate = root + relative;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

std::optional<std::string> FileUtils::readAll(const std::string& relative) const {
    const std::string path = fullPathFor(relative);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Sized first: no asset is near the cap, and a huge file is refused before it is read.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size < 0 || static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
        Log::printf("FileUtils readAll: refused %s (larger than %zu bytes)", path.c_str(), kMaxFileBytes);
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Trimmed to what was really read, in case the file shrank after it was sized.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool FileUtils::isConfinedName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Only a whole part counts: "a/../b" is refused, "a..b" passes.
        if (part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string FileUtils::writablePath() const {
    if (!m_writable.empty() && !makeDirectories(m_writable)) {
        // A failure is only logged; the path is still returned, and the next call tries again.
        Log::printf("FileUtils writablePath cannot create %s: %s", m_writable.c_str(), std::strerror(errno));
    }
    return m_writable;
}

void FileUtils::setWritablePath(std::string path) { m_writable = withSlash(std::move(path)); }

} // namespace eng
