#pragma once
// WalScan: reads a WAL file as SQLite's recovery will, without SQLite, to tell a WAL cut short by a crash
// (normal: the frames of the commit in flight fail their checksum, no commit after them) from a garbled
// one: a damaged header, or a damaged frame with a whole commit of the same WAL after it, which SQLite
// would drop without a word, rolling the player back.
#include <cstdint>
#include <filesystem>
#include <string>

namespace yearling {

struct WalScan {
    bool garbled = false;
    std::string why;                // when garbled: what is damaged, for the log
    std::uint32_t valid_frames = 0; // frames SQLite will take (up to the last whole commit)
    std::uint32_t frames = 0;       // whole frames in the file

    // Scans the WAL at path; a missing or empty file is a WAL with no frames. Throws std::system_error
    // when it cannot be read.
    static WalScan of(const std::filesystem::path& path);
};

} // namespace yearling
