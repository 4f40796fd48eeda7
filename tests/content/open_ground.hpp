// Open ground as a horse walks it: the solids of a scene's subtree laid on a square grid over a ground, and
// the cells reachable from a start through open neighbours. Shared by the tests of the shipped scenes' walls.
#pragma once

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "campaign/enemy_script.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/core/node.hpp"
#include "platform/physics/box_collider.hpp"

namespace yearling::open_ground {

constexpr float kCell = 0.5f;
constexpr float kHorseRadius = 0.5f; // half the width of the grown horse's box (0.8 at scale 1.15)
constexpr float kMargin = 8.0f;      // the grid reaches this far past the ground, where a way out would go
constexpr float kHeights[] = {0.5f, 1.0f, 1.5f}; // where the horse's body meets what stands in its way

struct Solid {
    glm::vec3 center;
    glm::quat rotation;
    glm::vec3 half;
    float top = 0.0f;
    glm::quat inverse{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 sideways{0.0f}; // how far each box axis lies in the ground's plane (0 upright, 1 level)
};

inline bool has_tag_of_goal(const Node& node) {
    static const char* const tags[] = {"Coin",  "Checkpoint", "Complete", "Tutorial",
                                       "Ghost", "power",      "Plant",    "JumpStop"};
    return std::any_of(std::begin(tags), std::end(tags), [&](const char* t) { return node.compare_tag(t); });
}

// A body that moves through the level rather than standing in it: a mover (the horse, a rival) or a
// wandering animal.
inline bool moves(const Node& node) {
    if (node.get_component<AnimalLocomotion>() || node.get_component<EnemyScript>()) return true;
    const auto* body = node.get_component<Rigidbody>();
    return body && !body->is_kinematic();
}

template <class Visit> inline void each_below(const Node& top, Visit&& visit) {
    visit(top);
    for (const auto& child : top.children())
        each_below(*child, visit);
}

inline void collect_solids(const Node& top, std::vector<Solid>& out) {
    each_below(top, [&](const Node& node) {
        if (moves(node)) return;
        const glm::quat rotation = glm::normalize(node.rotation());
        const glm::vec3 scale = node.lossy_scale();
        for (const auto& component : node.components()) {
            const auto* box = dynamic_cast<const BoxCollider*>(component.get());
            if (!box || !box->enabled() || box->is_trigger()) continue;
            Solid solid{node.position() + rotation * (box->center() * scale), rotation,
                        glm::abs(box->size() * scale) * 0.5f};
            float reach = 0.0f;
            for (int axis = 0; axis < 3; ++axis) {
                glm::vec3 unit(0.0f);
                unit[axis] = solid.half[axis];
                reach += std::abs((rotation * unit).y);
            }
            solid.top = solid.center.y + reach;
            solid.inverse = glm::inverse(rotation);
            for (int axis = 0; axis < 3; ++axis) {
                glm::vec3 unit(0.0f);
                unit[axis] = 1.0f;
                const glm::vec3 turned = rotation * unit;
                solid.sideways[axis] = std::sqrt(turned.x * turned.x + turned.z * turned.z);
            }
            out.push_back(solid);
        }
    });
}

// The box holds the point once grown sideways by `grow` (the body's half width), not up or down.
inline bool holds(const Solid& solid, glm::vec3 point, float grow) {
    const glm::vec3 local = solid.inverse * (point - solid.center);
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(local[axis]) > solid.half[axis] + grow * solid.sideways[axis]) return false;
    return true;
}

// Open ground on a square grid centred on the level's ground.
class Grid {
public:
    Grid(glm::vec2 center, glm::vec2 half)
        : low_(center - half - glm::vec2(kMargin)),
          width_(static_cast<int>(std::ceil(2.0f * (half.x + kMargin) / kCell)) + 1),
          depth_(static_cast<int>(std::ceil(2.0f * (half.y + kMargin) / kCell)) + 1),
          blocked_(static_cast<std::size_t>(width_ * depth_), false) {}

    void block(const std::vector<Solid>& solids, float radius) {
        for (const Solid& solid : solids) {
            float reach = radius;
            for (int axis = 0; axis < 3; ++axis) {
                glm::vec3 unit(0.0f);
                unit[axis] = solid.half[axis];
                const glm::vec3 turned = solid.rotation * unit;
                reach += std::max(std::abs(turned.x), std::abs(turned.z));
            }
            for (int i = cell_x(solid.center.x - reach); i <= cell_x(solid.center.x + reach); ++i)
                for (int j = cell_z(solid.center.z - reach); j <= cell_z(solid.center.z + reach); ++j) {
                    if (!inside(i, j)) continue;
                    const glm::vec2 at = place(i, j);
                    for (float y : kHeights)
                        if (holds(solid, {at.x, y, at.y}, radius)) blocked_[index(i, j)] = true;
                }
        }
    }

    bool open_at(glm::vec2 world) const {
        const int i = cell_x(world.x), j = cell_z(world.y);
        return inside(i, j) && !blocked_[index(i, j)];
    }

    // The open cells reachable from `start` through open neighbours.
    std::vector<bool> reach_from(glm::vec2 start) const {
        std::vector<bool> reached(blocked_.size(), false);
        if (!open_at(start)) return reached;
        std::queue<std::pair<int, int>> next;
        next.push({cell_x(start.x), cell_z(start.y)});
        reached[index(next.front().first, next.front().second)] = true;
        while (!next.empty()) {
            const auto [i, j] = next.front();
            next.pop();
            for (const auto& [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int a = i + di, b = j + dj;
                if (!inside(a, b) || blocked_[index(a, b)] || reached[index(a, b)]) continue;
                reached[index(a, b)] = true;
                next.push({a, b});
            }
        }
        return reached;
    }

    bool reached(const std::vector<bool>& fill, glm::vec2 world) const {
        const int i = cell_x(world.x), j = cell_z(world.y);
        return inside(i, j) && fill[index(i, j)];
    }

    // The reached cell farthest outside the rectangle (0 when all lie within it).
    float farthest_out(const std::vector<bool>& fill, glm::vec2 center, glm::vec2 half) const {
        float worst = 0.0f;
        for (int i = 0; i < width_; ++i)
            for (int j = 0; j < depth_; ++j)
                if (fill[index(i, j)]) {
                    const glm::vec2 out = glm::abs(place(i, j) - center) - half;
                    worst = std::max({worst, out.x, out.y});
                }
        return worst;
    }

private:
    int cell_x(float x) const { return static_cast<int>(std::lround((x - low_.x) / kCell)); }
    int cell_z(float z) const { return static_cast<int>(std::lround((z - low_.y) / kCell)); }
    glm::vec2 place(int i, int j) const { return low_ + kCell * glm::vec2(i, j); }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < depth_; }
    std::size_t index(int i, int j) const { return static_cast<std::size_t>(j * width_ + i); }

    glm::vec2 low_;
    int width_, depth_;
    std::vector<bool> blocked_;
};

inline glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

} // namespace yearling::open_ground
