// profile_crash_child DIR: the crash test's game. Opens the profile in DIR and, frame after frame n (going
// on from the stored Frame), writes Frame = n, FrameHalf = n / 2 and FrameText0..5 = 1000 '#' then n, and
// commits; after each commit that saved, writes n and a newline to standard output. It runs until it is
// killed. Exit status 3: the profile did not open; 4: a commit failed; 5: the output is gone.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/sqlite/profile_open.hpp"

namespace {

bool write_all(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: profile_crash_child DIR\n");
        return 2;
    }
    auto opened = yearling::open_profile_store({std::filesystem::path(argv[1]), {}});
    if (!opened.store) {
        std::fprintf(stderr, "profile_crash_child: %s\n", opened.message.c_str());
        return 3;
    }
    yearling::SqliteProfileStore& store = *opened.store;
    // Several keys a frame, all telling the frame's number, so that a half-saved frame would show; the
    // text makes the WAL grow, so that kills also land in checkpoints.
    const std::string filler(1000, '#');
    for (std::int32_t frame = store.get_int("Frame", 0) + 1;; ++frame) {
        store.set_int("Frame", frame);
        store.set_float("FrameHalf", static_cast<float>(frame) * 0.5f);
        for (int k = 0; k < 6; ++k)
            store.set_text("FrameText" + std::to_string(k), filler + std::to_string(frame));
        store.commit();
        if (store.saving_failed()) return 4;
        if (!write_all(std::to_string(frame) + "\n")) return 5;
    }
}
