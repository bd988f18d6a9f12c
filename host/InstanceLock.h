#pragma once

#include <memory>
#include <string>

namespace host {

/// One game per save: an advisory lock on "gamedatabin.lock" beside the
/// player's database, held for the life of the object. The kernel drops the
/// lock with the process that held it, so a lock file left by a killed copy
/// never blocks the next start; only a running copy does.
class InstanceLock final {
public:
    /// Creates the data directory when needed and takes its lock. Answers null
    /// when another copy holds it (or the directory cannot be used), with one
    /// line for the player in `error`; the directory is then left as it was.
    static std::unique_ptr<InstanceLock> acquire(const std::string& dataDir, std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    static constexpr const char* kFileName = "gamedatabin.lock";

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace host
