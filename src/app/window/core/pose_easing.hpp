#pragma once
// PoseEasing: the eased pose states of every animated model the window draws, kept from frame to frame, so
// that a foal lowers its head to eat over a moment instead of snapping down and up. Keyed by whatever
// names the animator for as long as it lives (the window uses its object id).
#include <cstdint>
#include <unordered_map>

#include "app/window/core/pose.hpp"

namespace yearling {

class PoseEasing {
public:
    // The weights for `key` at game time `now`, eased toward `target` since the key was last seen; a key
    // seen for the first time (a model just shown) starts at its target.
    PoseWeights advance(std::uint64_t key, PoseWeights target, double now);
    void forget_unseen_since(double time); // drops the keys not advanced since then
    std::size_t size() const { return states_.size(); }

private:
    struct State {
        PoseWeights weights;
        double seen = 0.0;
    };
    std::unordered_map<std::uint64_t, State> states_;
};

} // namespace yearling
