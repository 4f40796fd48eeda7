/*
 * Takes two flocks without waiting, the folder's first and then the lock file's, and keeps both
 * descriptors in one ProfileLock. Once the folder is open, a refusal at any later step destroys
 * the local object, which closes what was opened so far, so a refused call holds nothing. A
 * descriptor of -1 means not held, and moves leave -1 behind so that each one is closed once.
 */
#include "platform/sqlite/profile_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace yearling {

namespace {

// 0 when locked, else the errno (EWOULDBLOCK: another process holds it).
int lock_now(int fd) {
    int result = 0;
    // A signal can interrupt flock with EINTR, which says nothing about the lock, so the call is
    // repeated.
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

} // namespace

std::variant<ProfileLock, ProfileLock::Refused> ProfileLock::acquire(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "profile.lock" has an empty parent path, which open would reject.
    if (folder.empty()) folder = ".";
    const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd < 0) {
        return Refused{Refusal::Error, "cannot open " + folder.string() + ": " + std::strerror(errno)};
    }
    ProfileLock lock(folder_fd, -1);
    if (const int error = lock_now(folder_fd); error != 0) {
        if (error == EWOULDBLOCK)
            return Refused{Refusal::Busy, folder.string() + " is locked by another process"};
        return Refused{Refusal::Error, "cannot lock " + folder.string() + ": " + std::strerror(error)};
    }
    // O_NOFOLLOW makes a symbolic link at path fail here instead of locking its target.
    lock.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (lock.fd_ < 0) {
        return Refused{Refusal::Error, "cannot open " + path.string() + ": " + std::strerror(errno)};
    }
    const int fd = lock.fd_;
    if (const int error = lock_now(fd); error != 0) {
        if (error == EWOULDBLOCK)
            return Refused{Refusal::Busy, path.string() + " is locked by another process"};
        return Refused{Refusal::Error, "cannot lock " + path.string() + ": " + std::strerror(error)};
    }
    // Only the owner of the lock tightens its mode: a refused opener leaves the other game's files alone.
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    return lock;
}

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : folder_fd_(std::exchange(other.folder_fd_, -1)), fd_(std::exchange(other.fd_, -1)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    // Without this test a self-move would close the very locks it should keep.
    if (this != &other) {
        release();
        folder_fd_ = std::exchange(other.folder_fd_, -1);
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
    // The folder goes last: a game that wins it then finds the file's lock already free.
    if (folder_fd_ >= 0) ::close(std::exchange(folder_fd_, -1));
}

} // namespace yearling
