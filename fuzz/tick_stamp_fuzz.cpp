// libFuzzer target: the tick-stamp text a profile holds, read back as the gift chest and the quest day
// timer read it. Whatever the text, the parse either yields the exact number the digits spell or nothing,
// and the elapsed time is a number (a text that does not parse reads as long expired).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/services/local_clock.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ticks = yearling::parse_tick_text(text);
    if (ticks) {
        // Only digits parse, and they read back as the number they spell (leading zeros aside).
        if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) std::abort();
        const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
        if (digits.empty() ? *ticks != 0 : yearling::tick_text(*ticks) != digits) std::abort();
    }
    yearling::Log log;
    for (const std::uint64_t now : {std::uint64_t{0}, std::uint64_t{638000000000000000}, UINT64_MAX}) {
        const float elapsed = yearling::elapsed_milliseconds(text, now, &log);
        if (std::isnan(elapsed) || elapsed < 0.0f) std::abort();
    }
    return 0;
}
