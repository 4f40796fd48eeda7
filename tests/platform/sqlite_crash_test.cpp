#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/sqlite/profile_files.hpp"
#include "platform/sqlite/profile_open.hpp"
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

TEST(SqliteProfileCrash, AKilledGameKeepsEveryFrameThatEnded) {
    constexpr int kKills = 25;
    testing::TempFolder folder;
    const auto seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_ms(0, 200); // from inside the open to deep in the frames

    std::int32_t stored_before = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe_fds[2];
        ASSERT_EQ(::pipe2(pipe_fds, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(pipe_fds[1], STDOUT_FILENO);
            ::execl(YEARLING_PROFILE_CRASH_CHILD, "profile_crash_child", folder.path().c_str(), nullptr);
            ::_exit(127);
        }
        ::close(pipe_fds[1]);
        std::string out;
        read_until(pipe_fds[0], out,
                   std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms(random)), false);
        ::kill(child, SIGKILL);
        read_until(pipe_fds[0], out, {}, true);
        ::close(pipe_fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        const std::int32_t reported = last_reported_frame(out);

        ProfileOpenResult reopened = open_profile_store({folder.path(), {}});
        ASSERT_EQ(reopened.status, ProfileOpenResult::Status::Opened) << reopened.message;
        SqliteProfileStore& store = *reopened.store;
        for (const ProfileNotice& notice : store.take_notices())
            ADD_FAILURE() << notice.log_line;
        auto check =
            SqliteDatabase::open(ProfileFiles(folder.path()).database(), SqliteDatabase::Mode::ReadOnly);
        EXPECT_EQ(check.query_text("PRAGMA integrity_check"), "ok");

        const std::int32_t frame = store.get_int("Frame", 0);
        EXPECT_GE(frame, reported);
        EXPECT_GE(frame, stored_before);
        if (frame > 0) { // one frame's keys went in together (the child's keys)
            EXPECT_EQ(store.get_float("FrameHalf", 0.0f), static_cast<float>(frame) * 0.5f);
            for (int k = 0; k < 6; ++k) {
                const std::string text = store.get_text("FrameText" + std::to_string(k), "");
                EXPECT_EQ(text.find_first_not_of('#'), 1000u) << k;
                EXPECT_EQ(text.substr(std::min<std::size_t>(text.size(), 1000)), std::to_string(frame)) << k;
            }
        }
        stored_before = frame;
    }
    EXPECT_GT(stored_before, 0) << "no kill landed after a committed frame";
}

} // namespace
} // namespace yearling
