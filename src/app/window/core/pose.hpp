#pragma once
// Pose: how a model's joints move this frame, worked out from its animator's bool parameters and the time.
// Walk, Trot, Gallop and Run swing the legs in a cycle (faster and wider each); Food lowers the head and
// chews; isRelax drops the head a little and swishes the tail; Fighting shakes the head; Attack rears;
// Jump tucks the legs; Dead lays the animal on its side. Spinners (coins, gems) turn and bob.
#include <array>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "app/window/core/model.hpp"

namespace yearling {

struct Pose {
    std::array<glm::quat, kJointCount> joints; // each part's turn about its pivot
    glm::quat body{1.0f, 0.0f, 0.0f, 0.0f};    // the whole model's turn about its feet
    glm::vec3 lift{0.0f};                      // the whole model's shift, in model units

    Pose();
    const glm::quat& joint(Joint j) const { return joints[static_cast<std::size_t>(j)]; }
};

// The gait cycle's pace and leg swing (degrees) for the fastest moving parameter set, or 0, 0 standing.
struct Gait {
    float cycles_per_second = 0.0f;
    float swing_degrees = 0.0f;
};
Gait gait_of(const std::map<std::string, bool>& parameters);

// How far the states that ease in and out have come, 0..1, rather than snapping with their parameter.
struct PoseWeights {
    float eating = 0.0f; // Food
};
PoseWeights target_weights(const std::map<std::string, bool>& parameters); // where they head: 0 or 1
// `from` moved toward `to` over `seconds`: a state takes kEaseSeconds to come in fully or go.
inline constexpr float kEaseSeconds = 0.3f;
PoseWeights ease_weights(PoseWeights from, PoseWeights to, float seconds);

Pose pose_of(const Model& model, const std::map<std::string, bool>& parameters, double seconds,
             PoseWeights weights);
// With every eased state at its target, as a still picture or a test sees it.
Pose pose_of(const Model& model, const std::map<std::string, bool>& parameters, double seconds);

} // namespace yearling
