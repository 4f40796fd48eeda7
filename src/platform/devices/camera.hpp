#pragma once
// Camera: a view into the scene; the main camera is the one pointer rays and the window use.
#include <algorithm>
#include <vector>

#include "platform/core/reflection.hpp"

namespace yearling {

class Camera final : public ComponentOf<Camera> {
public:
    static constexpr const char* type_name = "Camera";
    static void describe(TypeBuilder<Camera>& type) {
        type.field("fieldOfView", &Camera::fieldOfView)
            .field("isMain", &Camera::isMain)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("layerCullDistances", &Camera::layerCullDistances)
            .field("clearColor", &Camera::clearColor);
    }

    float fieldOfView = 60.0f;
    bool isMain = false;
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    std::vector<float> layerCullDistances; // per layer; 0 or absent: the far clip
    glm::vec4 clearColor{0.45f, 0.65f, 0.9f, 1.0f};

    Camera() { live_.push_back(this); }
    ~Camera() override { std::erase(live_, this); }
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;
    // Every camera of every engine, in the order they were made: main_camera() looks among these
    // rather than through every node of the scene.
    static const std::vector<Camera*>& live() { return live_; }

private:
    static inline std::vector<Camera*> live_;
};

} // namespace yearling
