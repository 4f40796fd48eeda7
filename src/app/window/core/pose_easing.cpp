#include "app/window/core/pose_easing.hpp"

#include <iterator>

namespace yearling {

PoseWeights PoseEasing::advance(std::uint64_t key, PoseWeights target, double now) {
    auto [it, fresh] = states_.try_emplace(key, State{target, now});
    State& state = it->second;
    if (!fresh) {
        // Game time: a paused game (time scale 0) holds the pose where it is.
        state.weights = ease_weights(state.weights, target, static_cast<float>(now - state.seen));
        state.seen = now;
    }
    return state.weights;
}

void PoseEasing::forget_unseen_since(double time) {
    for (auto it = states_.begin(); it != states_.end();)
        it = it->second.seen < time ? states_.erase(it) : std::next(it);
}

} // namespace yearling
