/*
 * Reduces a draw's surface values to a set of feature bits, then spells that set out as shader
 * defines.
 */
#include "app/window/core/mesh_features.hpp"

namespace yearling {

unsigned mesh_features(glm::vec4 grain, float checker, bool shadows) {
    unsigned features = 0;
    // A pattern counts only if both its frequency and its depth are above zero.
    if (grain.x > 0.0f && grain.y > 0.0f) features |= kMeshNoise;
    if (grain.z > 0.0f && grain.w > 0.0f) features |= kMeshStripes;
    if (checker > 0.5f) features |= kMeshChecker;
    if (shadows) features |= kMeshShadows;
    return features;
}

std::string mesh_defines(unsigned features) {
    std::string defines;
    // PATTERN is shared by the three surface patterns: noise with shadows (1 + 8 = 9) gives
    // PATTERN, NOISE and SHADOWS, while shadows alone gives just SHADOWS.
    if (features & (kMeshNoise | kMeshStripes | kMeshChecker)) defines += "#define PATTERN\n";
    if (features & kMeshNoise) defines += "#define NOISE\n";
    if (features & kMeshStripes) defines += "#define STRIPES\n";
    if (features & kMeshChecker) defines += "#define CHECKER\n";
    if (features & kMeshShadows) defines += "#define SHADOWS\n";
    return defines;
}

} // namespace yearling
