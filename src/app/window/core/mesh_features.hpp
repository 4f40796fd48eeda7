#pragma once
// MeshFeatures: which parts of the mesh program a draw needs (a surface pattern's noise, stripes or
// checker, and shadows), so that each draw runs a program compiled with only those: a software renderer
// pays per pixel for every instruction, taken or not.
#include <string>

#include <glm/vec4.hpp>

namespace yearling {

enum MeshFeature : unsigned {
    kMeshNoise = 1u,
    kMeshStripes = 2u,
    kMeshChecker = 4u,
    kMeshShadows = 8u,
};
inline constexpr unsigned kMeshFeatureSets = 16; // every combination

// grain: noise frequency and depth, stripe frequency and depth; checker: 1 for a checked surface.
unsigned mesh_features(glm::vec4 grain, float checker, bool shadows);
// The #define lines the program is compiled with, after its #version line.
std::string mesh_defines(unsigned features);

} // namespace yearling
