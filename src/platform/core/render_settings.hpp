#pragma once
// Render settings (skybox, fog, light) belong to the running scene; the skybox names a material.
#include <string>

#include <glm/vec3.hpp>

namespace yearling {

struct RenderSettings {
    std::string skybox; // a material's name; empty: the camera's clear colour
    glm::vec3 fogColor{0.75f, 0.82f, 0.9f};
    float fogDensity = 0.01f;
    glm::vec3 lightDirection{-0.4f, -1.0f, -0.3f};
    glm::vec3 ambient{0.45f, 0.45f, 0.5f};
};

} // namespace yearling
