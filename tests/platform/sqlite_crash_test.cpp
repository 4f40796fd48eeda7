#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
#include "profile_fixtures.hpp"
#include "sqlite_test_folder.hpp"

namespace yearling {
namespace {

// The child's output until the pipe closes or the deadline passes, appended to `out`.
void read_until(int fd, std::string& out, std::chrono::steady_clock::time_point deadline, bool to_eof) {
    char buffer[4096];
    for (;;) {
        int wait_ms = -1;
        if (!to_eof) {
            const auto left = deadline - std::chrono::steady_clock::now();
            wait_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
            if (wait_ms <= 0) return;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, wait_ms);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// The number on the last whole line: the last frame the child saw committed (0: none).
std::int32_t last_reported_frame(const std::string& out) {
    const auto end = out.rfind('\n');
    if (end == std::string::npos) return 0;
    const auto start = out.rfind('\n', end == 0 ? 0 : end - 1);
    const auto first = start == std::string::npos || start == end ? 0 : start + 1;
    return static_cast<std::int32_t>(std::stol(out.substr(first, end - first)));
}

// How many kills a trial makes: `fallback`, or YEARLING_KILL_TRIALS (scripts/kill_trials.sh sets 100).
int kill_count(int fallback) {
    const char* given = std::getenv("YEARLING_KILL_TRIALS");
    return given != nullptr && std::atoi(given) > 0 ? std::atoi(given) : fallback;
}

// Starts the child on folder, kills it with SIGKILL after `delay`, and returns the last frame it saw
// committed; the child must not have ended by itself.
std::int32_t run_and_kill(const std::filesystem::path& folder, std::chrono::microseconds delay) {
    int pipe_fds[2];
    EXPECT_EQ(::pipe2(pipe_fds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipe_fds[1], STDOUT_FILENO);
        ::execl(YEARLING_PROFILE_CRASH_CHILD, "profile_crash_child", folder.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    std::string out;
    read_until(pipe_fds[0], out, std::chrono::steady_clock::now() + delay, false);
    ::kill(child, SIGKILL);
    read_until(pipe_fds[0], out, {}, true);
    ::close(pipe_fds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return last_reported_frame(out);
}

// The reopened profile is whole: integrity_check passes, and its frame's keys all tell one frame.
std::int32_t check_reopened(SqliteProfileStore& store, const std::filesystem::path& folder) {
    auto check = SqliteDatabase::open(ProfileFiles(folder).database(), SqliteDatabase::Mode::ReadOnly);
    EXPECT_EQ(check.query_text("PRAGMA integrity_check"), "ok");
    const std::int32_t frame = store.get_int("Frame", 0);
    if (frame > 0) { // one frame's keys went in together (the child's keys)
        EXPECT_EQ(store.get_float("FrameHalf", 0.0f), static_cast<float>(frame) * 0.5f);
        for (int k = 0; k < 6; ++k) {
            const std::string text = store.get_text("FrameText" + std::to_string(k), "");
            EXPECT_EQ(text.find_first_not_of('#'), 1000u) << k;
            EXPECT_EQ(text.substr(std::min<std::size_t>(text.size(), 1000)), std::to_string(frame)) << k;
        }
    }
    return frame;
}

std::int32_t frame_in(const std::filesystem::path& db) {
    auto reader = SqliteDatabase::open(db, SqliteDatabase::Mode::ReadOnly);
    SqliteStatement select = reader.prepare("SELECT value FROM profile WHERE key = 'Frame'");
    return select.step() ? static_cast<std::int32_t>(select.column_int(0)) : 0;
}

TEST(SqliteProfileCrash, AKilledGameKeepsEveryFrameThatEnded) {
    const int kills = kill_count(25);
    testing::TempFolder folder;
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 200000); // from inside the open to deep in the frames

    std::int32_t stored_before = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::int32_t reported =
            run_and_kill(folder.path(), std::chrono::microseconds(delay_us(random)));
        ProfileOpenResult reopened = open_profile_store({folder.path(), {}});
        ASSERT_EQ(reopened.status, ProfileOpenResult::Status::Opened) << reopened.message;
        for (const ProfileNotice& notice : reopened.store->take_notices())
            ADD_FAILURE() << notice.log_line;
        const std::int32_t frame = check_reopened(*reopened.store, folder.path());
        EXPECT_GE(frame, reported);
        EXPECT_GE(frame, stored_before);
        stored_before = frame;
    }
    EXPECT_GT(stored_before, 0) << "no kill landed after a committed frame";
}

// Each trial damages the profile, so that the child starts by moving it aside and restoring the backup,
// and is killed at a random moment of that (or of its first frames). Nothing the backup held, and no
// frame the child saw end, may be lost; the backup is never left damaged or empty.
TEST(SqliteProfileCrash, AKillDuringARestoreLosesNothing) {
    const int kills = kill_count(20);
    testing::TempFolder folder;
    const ProfileFiles files(folder.path());
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 40000); // the open and its restore take a few ms

    { // frame 1, as the child writes it, and then a backup of it
        ProfileOpenResult first = open_profile_store({folder.path(), {}});
        ASSERT_EQ(first.status, ProfileOpenResult::Status::Opened) << first.message;
        first.store->set_int("Frame", 1);
        first.store->set_float("FrameHalf", 0.5f);
        for (int k = 0; k < 6; ++k)
            first.store->set_text("FrameText" + std::to_string(k), std::string(1000, '#') + "1");
    }
    ASSERT_EQ(open_profile_store({folder.path(), {}}).status, ProfileOpenResult::Status::Opened);
    int restores_seen = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::int32_t in_backup = frame_in(files.backup());
        ASSERT_GT(in_backup, 0);
        { // an unreadable header: the file goes aside and the backup comes back
            std::string bytes = testing::read_bytes(files.database());
            bytes.replace(0, 100, 100, '\0');
            testing::write_bytes(files.database(), bytes);
        }
        const std::int32_t reported =
            run_and_kill(folder.path(), std::chrono::microseconds(delay_us(random)));
        ProfileOpenResult reopened = open_profile_store({folder.path(), {}});
        ASSERT_EQ(reopened.status, ProfileOpenResult::Status::Opened) << reopened.message;
        for (const ProfileNotice& notice : reopened.store->take_notices()) {
            ++restores_seen;
            EXPECT_THAT(notice.notice, ::testing::HasSubstr("last good copy")) << notice.log_line;
        }
        const std::int32_t frame = check_reopened(*reopened.store, folder.path());
        EXPECT_GE(frame, reported);
        EXPECT_GE(frame, in_backup) << "went behind the backup";
        EXPECT_GE(frame_in(files.backup()), in_backup) << "the backup lost what it held";
    }
    RecordProperty("restores_finished_by_the_reopen", restores_seen);
}

// Each trial starts from a profile of the last game, which the child moves over as it opens, and kills it
// at a random moment of that or of its first frames: the reopened profile holds everything the older one
// held, and is never flagged.
TEST(SqliteProfileCrash, AKillWhileAnOlderProfileMovesOverLosesNothing) {
    const int kills = kill_count(20);
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 30000); // the open and its move take a few ms
    int moved_by_the_reopen = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        testing::TempFolder folder;
        testing::copy_fixture("profile_v1_wal", folder.path());
        const testing::ProfileContent before = testing::content_of(ProfileFiles(folder.path()).database());
        const std::int32_t reported =
            run_and_kill(folder.path(), std::chrono::microseconds(delay_us(random)));
        if (testing::content_of(ProfileFiles(folder.path()).database()).layout == ProfileLayout::Separate)
            ++moved_by_the_reopen;
        ProfileOpenResult reopened = open_profile_store({folder.path(), {}});
        ASSERT_EQ(reopened.status, ProfileOpenResult::Status::Opened) << reopened.message;
        for (const ProfileNotice& notice : reopened.store->take_notices())
            ADD_FAILURE() << notice.log_line;
        EXPECT_GE(check_reopened(*reopened.store, folder.path()), reported);
        reopened.store.reset();
        std::vector<std::string> kept; // the older rows; the child adds its own Frame keys
        for (const std::string& row : testing::content_of(ProfileFiles(folder.path()).database()).rows)
            if (!row.starts_with("Frame")) kept.push_back(row);
        EXPECT_EQ(kept, before.rows);
    }
    RecordProperty("moves_left_to_the_reopen", moved_by_the_reopen);
}

} // namespace
} // namespace yearling
