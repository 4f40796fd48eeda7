#include "platform/sqlite/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace yearling {

std::variant<ProfileLock, ProfileLock::Refused> ProfileLock::acquire(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return Refused{Refusal::Error, "cannot open " + path.string() + ": " + std::strerror(errno)};
    }
    ProfileLock lock(fd);
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        if (errno == EWOULDBLOCK)
            return Refused{Refusal::Busy, path.string() + " is locked by another process"};
        return Refused{Refusal::Error, "cannot lock " + path.string() + ": " + std::strerror(errno)};
    }
    // Only the owner of the lock tightens its mode: a refused opener leaves the other game's files alone.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    return lock;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ProfileLock::~ProfileLock() {
    release();
}

void ProfileLock::release() {
    // Closing the only descriptor of the open file releases its flock.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

} // namespace yearling
