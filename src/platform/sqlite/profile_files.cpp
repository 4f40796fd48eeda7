#include "platform/sqlite/profile_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/sqlite/utc_stamp.hpp"

namespace yearling {

namespace {

constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

bool name_taken(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// 0 on success, else the errno; EEXIST when `to` is taken. Never replaces `to`.
int rename_no_replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on a taken name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

} // namespace

std::optional<std::filesystem::path>
ProfileFiles::resolve_folder(const std::optional<std::filesystem::path>& given, const char* xdg_data_home,
                             const char* home) {
    if (given) return *given;
    // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
    if (xdg_data_home != nullptr && xdg_data_home[0] == '/')
        return std::filesystem::path(xdg_data_home) / "yearling";
    if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local/share/yearling";
    return std::nullopt;
}

void ProfileFiles::create_folder() const {
    if (folder_.empty()) fail(EINVAL, "the profile folder name is empty");
    std::filesystem::path built;
    for (const auto& part : folder_) {
        built /= part;
        if (::mkdir(built.c_str(), kPrivateFolder) == 0) {
            // mkdir's mode passes through the umask; the folder must end up exactly 0700.
            if (::chmod(built.c_str(), kPrivateFolder) != 0)
                fail(errno, "cannot set the mode of " + built.string());
        } else if (errno != EEXIST) {
            fail(errno, "cannot create " + built.string());
        }
    }
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0) fail(errno, "cannot read " + folder_.string());
    if (!S_ISDIR(info.st_mode)) fail(ENOTDIR, folder_.string() + " is not a folder");
    // A folder made by an older game or by hand keeps no other user out; the profile's own one must. A
    // shared folder (sticky, as /tmp) or another user's is never narrowed: that would lock others out.
    const bool ours = info.st_uid == ::geteuid() && (info.st_mode & S_ISVTX) == 0;
    if (ours && (info.st_mode & 07777) != kPrivateFolder && ::chmod(folder_.c_str(), kPrivateFolder) != 0)
        fail(errno, "cannot set the mode of " + folder_.string());
}

void ProfileFiles::sync_folder() const {
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail(errno, "cannot open " + folder_.string());
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) fail(error, "cannot sync " + folder_.string());
}

void ProfileFiles::sync_file(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(errno, "cannot open " + file.string());
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0) fail(error, "cannot sync " + file.string());
}

void ProfileFiles::rename_new(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int error = rename_no_replace(from, to);
    if (error != 0) fail(error, "cannot rename " + from.string() + " to " + to.string());
}

void ProfileFiles::create_private_file(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd < 0) fail(errno, "cannot create " + file.string());
    const int result = ::fchmod(fd, kPrivateFile);
    const int error = errno;
    ::close(fd);
    if (result != 0) fail(error, "cannot set the mode of " + file.string());
}

void ProfileFiles::make_private(const std::filesystem::path& file) {
    if (::chmod(file.c_str(), kPrivateFile) != 0 && errno != ENOENT)
        fail(errno, "cannot set the mode of " + file.string());
}

std::filesystem::path ProfileFiles::move_aside(const std::filesystem::path& file, std::string_view label,
                                               std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + "." + std::string(label) + "-" + compact_utc_stamp(now);
    const std::filesystem::path companions[] = {wal_of(file), shm_of(file)};
    for (int n = 1; n < 10000; ++n) {
        const std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        if (name_taken(target) || name_taken(wal_of(target)) || name_taken(shm_of(target))) continue;
        const int error = rename_no_replace(file, target);
        if (error == EEXIST) continue;
        if (error != 0) fail(error, "cannot move " + file.string() + " aside");
        make_private(target);
        // The WAL belongs to the bad file: left beside a restored one, SQLite would replay it there.
        const std::filesystem::path target_companions[] = {wal_of(target), shm_of(target)};
        for (std::size_t i = 0; i < 2; ++i) {
            if (!name_taken(companions[i])) continue;
            const int moved = rename_no_replace(companions[i], target_companions[i]);
            if (moved != 0) fail(moved, "cannot move " + companions[i].string() + " aside");
            make_private(target_companions[i]);
        }
        return target;
    }
    fail(EEXIST, "no free name to move " + file.string() + " aside");
}

} // namespace yearling
