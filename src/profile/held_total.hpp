#pragma once
// Coin and diamond totals are stored as 32-bit numbers; a sum beyond that range stops at its edge instead
// of wrapping around into a debt.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace yearling {

inline std::int32_t add_held(std::int32_t total, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace yearling
