/*
 * Takes the exclusive lock that keeps a second copy of the game off the same data directory.
 * acquire() builds the directory path, opens the lock file and tries to lock it without waiting.
 * On success the returned object owns the descriptor, and closing it in the destructor gives the
 * lock up.
 */
#include "InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

bool makeDirectories(const std::string& path) {
    // Makes one prefix per slash, then the whole path: "/a/b" gives "/a", then "/a/b". Prefixes
    // that already exist are passed over.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string partial = path.substr(0, slash);
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

} // namespace

std::unique_ptr<InstanceLock> InstanceLock::acquire(const std::string& dataDir, std::string& error) {
    if (!makeDirectories(dataDir)) {
        error = "cannot create the data directory " + dataDir + ": " + std::strerror(errno);
        return nullptr;
    }
    const std::string path = dataDir + "/" + kFileName;
    // Close-on-exec: a browser started from the game must not keep the save locked.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK ? "the game is already running on the save in " + dataDir
                                   : "cannot lock " + path + ": " + std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() { ::close(m_fd); }

} // namespace host
