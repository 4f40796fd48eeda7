#pragma once
// SeenPairs: the pairs of nodes found overlapping in one phase, each once. An open-addressed table kept for
// its storage from phase to phase and emptied in one step, so that the thousand pairs of a busy world cost
// no allocation and no node per pair.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/contact_book.hpp"

namespace yearling {

class SeenPairs {
public:
    bool insert(PairKey key); // false when it was there already
    // Appends to `found` the candidates not seen yet, each once, in their order, and marks them seen. Faster
    // than one insert after another: the slots are fetched a few candidates ahead.
    void take_new(const std::vector<Found>& candidates, std::vector<Found>& found);
    bool contains(PairKey key) const;
    void clear();
    std::size_t size() const { return size_; }

private:
    struct Slot {
        PairKey key;
        std::uint32_t round = 0; // the slot holds a pair of this round; others are empty
    };
    std::size_t home(PairKey key) const;
    void grow();
    void reserve(std::size_t pairs);

    std::vector<Slot> slots_;
    std::uint32_t round_ = 1;
    std::size_t size_ = 0;
};

} // namespace yearling
