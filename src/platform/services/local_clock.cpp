#include "platform/services/local_clock.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/log.hpp"

namespace yearling {

namespace {

// Two's-complement reinterpretation, so that adding a negative amount wraps instead of overflowing.
std::uint64_t wrapped(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

// A real number of ticks reduced modulo 2^64, for moves too large for an int64.
std::uint64_t wrapped(double ticks) {
    constexpr double kTwoTo64 = 18446744073709551616.0;
    const double reduced = std::fmod(ticks, kTwoTo64); // exact, and strictly inside (-2^64, 2^64)
    const auto magnitude = static_cast<std::uint64_t>(std::fabs(reduced));
    return reduced < 0 ? 0 - magnitude : magnitude;
}

} // namespace

std::uint64_t ticks_from_unix(std::int64_t seconds, std::int64_t nanoseconds,
                              std::int64_t utc_offset_seconds) {
    return kTicksAtUnixEpoch + wrapped(seconds) * kTicksPerSecond +
           wrapped(utc_offset_seconds) * kTicksPerSecond + wrapped(nanoseconds / 100);
}

std::uint64_t SystemLocalClock::now_ticks() const {
    if (fixed_) {
        return *fixed_;
    }
    using namespace std::chrono;
    const nanoseconds since_epoch = system_clock::now().time_since_epoch();
    const seconds whole = floor<seconds>(since_epoch);
    // The offset of the zone at this very instant, so summer time is already applied.
    const std::time_t unix_seconds = whole.count();
    std::tm local{};
    const long offset = localtime_r(&unix_seconds, &local) ? local.tm_gmtoff : 0;
    return ticks_from_unix(whole.count(), (since_epoch - whole).count(), offset);
}

void SystemLocalClock::advance_seconds(double seconds) {
    if (!fixed_) {
        fixed_ = now_ticks();
    }
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    if (std::isfinite(ticks)) {
        *fixed_ += wrapped(ticks);
    }
}

std::string tick_text(std::uint64_t ticks) {
    return fmt::format("{}", ticks);
}

std::optional<std::uint64_t> parse_tick_text(std::string_view text) {
    // from_chars takes no sign, space or prefix for an unsigned type, and reports overflow;
    // it only has to be made to consume the whole text.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

float elapsed_milliseconds(std::string_view stored_stamp, std::uint64_t now_ticks, Log* log) {
    const auto stored = parse_tick_text(stored_stamp);
    if (!stored && log) {
        log->write(fmt::format("tick stamp \"{}\" is not a decimal number; read as 0", stored_stamp));
    }
    constexpr std::uint64_t kTicksPerMillisecond = kTicksPerSecond / 1000;
    return static_cast<float>((now_ticks - stored.value_or(0)) / kTicksPerMillisecond);
}

} // namespace yearling
