#pragma once
// PairTable: values kept per pair of nodes, side by side in one array with an open-addressed index of it.
// A phase walks every open contact of a busy world (a thousand and more): in one array that is a read from
// start to end, where a hashed map's nodes lie wherever they were allocated. Rows are in no useful order;
// erasing one moves the last row into its place.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/pair_key.hpp"

namespace yearling {

template <class T> class PairTable {
public:
    using Row = std::pair<PairKey, T>;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    Row& row(std::size_t i) { return rows_[i]; }
    const Row& row(std::size_t i) const { return rows_[i]; }

    const T* find(PairKey key) const {
        const std::size_t slot = slot_of(key);
        return slot == kNone ? nullptr : &rows_[slots_[slot] - 1].second;
    }
    T* find(PairKey key) { return const_cast<T*>(std::as_const(*this).find(key)); }
    bool contains(PairKey key) const { return slot_of(key) != kNone; }

    // False, and nothing changes, when the pair has a row already.
    bool insert(PairKey key, T value) {
        if (contains(key)) return false;
        // At most half full, so that a probe meets an empty slot soon.
        if (2 * (rows_.size() + 1) > slots_.size()) rehash(slots_.empty() ? 64 : 2 * slots_.size());
        rows_.emplace_back(key, std::move(value));
        slots_[empty_slot_for(key)] = static_cast<std::uint32_t>(rows_.size());
        return true;
    }

    // The last row takes row i's place: a walk that erases stays at i.
    void erase_at(std::size_t i) {
        free_slot(slot_of(rows_[i].first));
        const std::size_t last = rows_.size() - 1;
        if (i != last) {
            slots_[slot_of(rows_[last].first)] = static_cast<std::uint32_t>(i + 1);
            rows_[i] = std::move(rows_[last]);
        }
        rows_.pop_back();
    }

    bool erase(PairKey key) {
        const std::size_t slot = slot_of(key);
        if (slot == kNone) return false;
        erase_at(slots_[slot] - 1);
        return true;
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(PairKey key) const { return mixed_bits(key) & mask(); }

    std::size_t slot_of(PairKey key) const {
        if (rows_.empty()) return kNone;
        for (std::size_t i = home(key);; i = (i + 1) & mask()) {
            if (slots_[i] == 0) return kNone;
            if (rows_[slots_[i] - 1].first == key) return i;
        }
    }

    std::size_t empty_slot_for(PairKey key) const {
        std::size_t i = home(key);
        while (slots_[i] != 0)
            i = (i + 1) & mask();
        return i;
    }

    // Linear probing without tombstones: the rows after a freed slot that probed past it move back into it.
    void free_slot(std::size_t hole) {
        for (std::size_t j = (hole + 1) & mask(); slots_[j] != 0; j = (j + 1) & mask()) {
            const std::size_t want = home(rows_[slots_[j] - 1].first);
            // The row at j stays when its home lies cyclically in (hole, j].
            const bool stays = hole <= j ? (hole < want && want <= j) : (hole < want || want <= j);
            if (stays) continue;
            slots_[hole] = slots_[j];
            hole = j;
        }
        slots_[hole] = 0;
    }

    void rehash(std::size_t slots) {
        slots_.assign(slots, 0);
        for (std::size_t r = 0; r < rows_.size(); ++r)
            slots_[empty_slot_for(rows_[r].first)] = static_cast<std::uint32_t>(r + 1);
    }

    std::vector<Row> rows_;
    std::vector<std::uint32_t> slots_; // a row's number + 1; 0 is an empty slot
};

} // namespace yearling
