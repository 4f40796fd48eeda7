/*
 * Remembers node pairs in an open-addressed table probed one slot at a time. A slot counts as
 * filled just while its round equals round_, so clear empties the table by moving on to a new
 * round. The slot count is zero or a power of two from 64 up, because probes wrap with a mask.
 */
#include "platform/physics/seen_pairs.hpp"

namespace yearling {

std::size_t SeenPairs::home(PairKey key) const {
    return mixed_bits(key) & (slots_.size() - 1);
}

bool SeenPairs::insert(PairKey key) {
    // At most half full, so that a probe meets an empty slot soon.
    if (2 * (size_ + 1) > slots_.size()) grow();
    for (std::size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (slot.round != round_) {
            slot = {key, round_};
            ++size_;
            return true;
        }
        if (slot.key == key) return false;
    }
}

void SeenPairs::take_new(const std::vector<Found>& candidates, std::vector<Found>& found) {
    constexpr std::size_t kAhead = 8;
    // Growing first keeps the slots in place during the loop and gives home a table to index.
    reserve(size_ + candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i + kAhead < candidates.size()) __builtin_prefetch(&slots_[home(candidates[i + kAhead].key)]);
        if (insert(candidates[i].key)) found.push_back(candidates[i]);
    }
}

void SeenPairs::reserve(std::size_t pairs) {
    while (2 * pairs > slots_.size())
        grow();
}

bool SeenPairs::contains(PairKey key) const {
    // This also keeps a table without slots from being indexed.
    if (size_ == 0) return false;
    for (std::size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.round != round_) return false;
        if (slot.key == key) return true;
    }
}

void SeenPairs::clear() {
    size_ = 0;
    if (++round_ != 0) return;
    // The round counter wrapped: no slot may look filled in the new round.
    for (Slot& slot : slots_)
        slot.round = 0;
    round_ = 1;
}

void SeenPairs::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    size_ = 0;
    const std::uint32_t filled = round_;
    round_ = 1;
    // The new table is at most a quarter full, so these inserts never grow it again.
    for (const Slot& slot : old)
        if (slot.round == filled) insert(slot.key);
}

} // namespace yearling
