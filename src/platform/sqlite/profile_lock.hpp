#pragma once
// ProfileLock: an exclusive flock on the profile folder's lock file, held while the object lives, so that
// two games never write one profile. The kernel drops it when the process dies, even by SIGKILL.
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

    // Opens (creating 0600, never truncating) and locks path without waiting.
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
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace yearling
