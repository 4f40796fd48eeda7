#include "platform/sqlite/wal_scan.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace yearling {

namespace {

constexpr std::size_t kHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t big_endian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// SQLite's WAL checksum over n bytes (n a multiple of 8), going on from s; words in the order the magic
// number says.
void checksum(const unsigned char* p, std::size_t n, bool big, std::uint32_t s[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        if (big) {
            a = big_endian(p + i);
            b = big_endian(p + i + 4);
        } else {
            a = std::uint32_t{p[i]} | (std::uint32_t{p[i + 1]} << 8) | (std::uint32_t{p[i + 2]} << 16) |
                (std::uint32_t{p[i + 3]} << 24);
            b = std::uint32_t{p[i + 4]} | (std::uint32_t{p[i + 5]} << 8) | (std::uint32_t{p[i + 6]} << 16) |
                (std::uint32_t{p[i + 7]} << 24);
        }
        s[0] += a + s[1];
        s[1] += b + s[0];
    }
}

} // namespace

WalScan WalScan::of(const std::filesystem::path& path) {
    WalScan scan;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return scan;
        throw std::system_error(errno, std::generic_category(), "cannot read " + path.string());
    }
    const std::vector<unsigned char> wal{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), "cannot read " + path.string());
    if (wal.size() < kHeader) return scan; // SQLite writes the header with the first frame
    const std::uint32_t magic = big_endian(wal.data());
    const std::uint32_t page = big_endian(wal.data() + 8);
    const bool page_ok = page >= 512 && page <= 65536 && (page & (page - 1)) == 0;
    const std::size_t frame_size = page_ok ? kFrameHeader + page : 0;
    std::uint32_t s[2] = {0, 0};
    const bool big = (magic & 1) != 0;
    if (magic == 0x377f0682 || magic == 0x377f0683) checksum(wal.data(), 24, big, s);
    if ((magic != 0x377f0682 && magic != 0x377f0683) || !page_ok || s[0] != big_endian(wal.data() + 24) ||
        s[1] != big_endian(wal.data() + 28)) {
        // A header that fails makes SQLite ignore every frame; only frames after it make that a loss.
        scan.garbled = wal.size() > kHeader + kFrameHeader;
        scan.why = "its WAL header is damaged";
        return scan;
    }
    const std::uint32_t salt1 = big_endian(wal.data() + 16);
    const std::uint32_t salt2 = big_endian(wal.data() + 20);
    scan.frames = static_cast<std::uint32_t>((wal.size() - kHeader) / frame_size);
    bool chain_ok = true;
    std::uint32_t first_bad = 0;
    for (std::uint32_t i = 0; i < scan.frames; ++i) {
        const unsigned char* frame = wal.data() + kHeader + std::size_t{i} * frame_size;
        if (big_endian(frame + 8) != salt1 || big_endian(frame + 12) != salt2) {
            scan.frames = i; // a frame of an older WAL generation: nothing of this one is after it
            break;
        }
        // Each frame's sum goes on from the sum stored in the frame before it, so a frame after a damaged
        // one still checks against its own predecessor.
        std::uint32_t sum[2] = {s[0], s[1]};
        checksum(frame, 8, big, sum);
        checksum(frame + kFrameHeader, page, big, sum);
        const bool whole = sum[0] == big_endian(frame + 16) && sum[1] == big_endian(frame + 20);
        if (whole && chain_ok && big_endian(frame + 4) != 0) scan.valid_frames = i + 1;
        if (!whole && chain_ok) {
            chain_ok = false;
            first_bad = i;
        } else if (whole && !chain_ok && big_endian(frame + 4) != 0) {
            // A whole commit after the damage: committed progress SQLite would drop. (Frames of a
            // transaction that was rolled back may lie after the last commit too, but never a commit.)
            scan.garbled = true;
            scan.why = "frame " + std::to_string(first_bad) + " of its WAL is damaged, with commits after it";
        }
        s[0] = big_endian(frame + 16);
        s[1] = big_endian(frame + 20);
    }
    return scan;
}

} // namespace yearling
