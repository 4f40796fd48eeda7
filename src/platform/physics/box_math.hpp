#pragma once
// Exact tests between oriented boxes, in plain glm: overlap, a box moving along a line against a still one,
// and a ray. The physics mirror finds candidates in Bullet's broadphase and decides with these.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace yearling {

struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 half{0.5f};
};

// True when the boxes overlap or touch, grown by `margin` on every side (negative shrinks them).
bool boxes_overlap(const OrientedBox& a, const OrientedBox& b, float margin = 0.0f);

struct BoxHit {
    float fraction = 0.0f;  // of the motion, where the moving box first touches the still one
    glm::vec3 normal{0.0f}; // unit, on the still box, facing the moving one
};

// Where `moving`, carried by `motion`, first meets `still` (both shrunk by `tolerance`, so that boxes resting
// face to face do not catch). A box that starts inside the other is held only against going deeper along
// the axis it is least deep on (fraction 0, that axis as the normal), so it can always leave.
std::optional<BoxHit> sweep_box(const OrientedBox& moving, glm::vec3 motion, const OrientedBox& still,
                                float tolerance);

// Distance along a unit ray to the box, or nullopt when it misses or holds the origin.
std::optional<float> ray_box(glm::vec3 origin, glm::vec3 direction, const OrientedBox& box);

} // namespace yearling
