#pragma once
// ProfileLock: exclusive flocks on the profile folder itself and on its lock file, held while the object
// lives, so that two games never write one profile. The folder's lock holds even when someone deletes the
// lock file; the file's lock is what older games look for. The kernel drops both when the process dies,
// even by SIGKILL.
#include <filesystem>
#include <string>
#include <variant>

namespace yearling {

class ProfileLock {
public:
    enum class Refusal { Busy, Error };
    struct Refused {
        Refusal why;
        std::string message; // what failed and why, naming the file
    };

    // Locks path's folder, then opens (creating 0600, never truncating) and locks path, without waiting.
    static std::variant<ProfileLock, Refused> acquire(const std::filesystem::path& path);

    ProfileLock() = default; // holds nothing
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    void release(); // idempotent
    bool held() const { return fd_ >= 0; }

private:
    ProfileLock(int folder_fd, int fd) : folder_fd_(folder_fd), fd_(fd) {}
    int folder_fd_ = -1;
    int fd_ = -1;
};

} // namespace yearling
