#pragma once
// The local wall clock as tick stamps: 100-ns ticks since 0001-01-01 00:00 local time (proleptic Gregorian).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yearling {

class Log;

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual std::uint64_t now_ticks() const = 0;
};

// Reads the system clock in local time; can be fixed at a tick count or moved on (console `clock`).
class SystemLocalClock final : public LocalClock {
public:
    std::uint64_t now_ticks() const override;
    void fix(std::uint64_t ticks) { fixed_ = ticks; } // stands still at ticks until changed
    void advance_seconds(double seconds);             // moves a fixed clock on (fixes it first)
    void use_real() { fixed_.reset(); }
    bool is_fixed() const { return fixed_.has_value(); }

private:
    std::optional<std::uint64_t> fixed_;
};

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kTicksAtUnixEpoch =
    621'355'968'000'000'000ULL; // 1970-01-01 in ticks since 0001-01-01

// Ticks of a unix time (whole seconds plus nanoseconds) shifted by a UTC offset, e.g. the local zone's.
// Unsigned arithmetic: times outside the tick range wrap rather than overflow.
std::uint64_t ticks_from_unix(std::int64_t seconds, std::int64_t nanoseconds,
                              std::int64_t utc_offset_seconds);

std::string tick_text(std::uint64_t ticks);                          // unsigned decimal
std::optional<std::uint64_t> parse_tick_text(std::string_view text); // digits only, no overflow
// Whole milliseconds from a stored stamp to now, as a float. Unsigned difference: a clock set back wraps
// to a huge value, so the timer counts as expired. A stamp that is not a decimal number reads as "0"
// (expired) and gets a log line when a log is given.
float elapsed_milliseconds(std::string_view stored_stamp, std::uint64_t now_ticks, Log* log = nullptr);

} // namespace yearling
