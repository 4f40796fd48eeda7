#pragma once
// Small helpers of the stable: list entries the scene may not have supplied, and spending a price.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/handle.hpp"

namespace yearling {

// The entry at `index`, or nullptr when the list has none there or its reference is gone.
template <class T> T* entry_of(const std::vector<Handle<T>>& list, long index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

template <class T> const T* value_of(const std::vector<T>& list, long index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

// total - price, held within 32 bits whatever price the scene supplies.
inline std::int32_t take_held(std::int32_t total, std::int64_t price) {
    const std::int64_t left = static_cast<std::int64_t>(total) - price;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace yearling
