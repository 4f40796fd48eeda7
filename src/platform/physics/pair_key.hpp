#pragma once
// PairKey: an unordered pair of nodes, as the contact book and the tables of pairs keep it.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "platform/core/handle.hpp"

namespace yearling {

std::uint64_t node_key(ObjectId id);

struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    auto operator<=>(const PairKey&) const = default;
    bool has(std::uint64_t node) const { return low == node || high == node; }
};

PairKey pair_key(ObjectId a, ObjectId b);

struct PairHash {
    std::size_t operator()(const PairKey& key) const {
        return std::hash<std::uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
    }
};

using PairSet = std::unordered_set<PairKey, PairHash>;

// Node keys differ mostly in their high half (the index); a table masked to its low bits needs them mixed.
inline std::uint64_t mixed_bits(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
}

inline std::uint64_t mixed_bits(PairKey key) {
    return mixed_bits(key.low ^ mixed_bits(key.high));
}

} // namespace yearling
