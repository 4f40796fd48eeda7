// The shipped campaign levels walked as a horse would: on a grid over each level's ground, the open ground
// reachable from its spawn (past every solid of its environment and of the level itself) holds every place
// the level sends the horse to and every animal it hunts, never leaves the ground, and stays on it even where
// the horse could jump the low solids; and each rival, deaf to the player's keys, has an open straight line
// through its route.
#include <algorithm>
#include <cmath>
#include <queue>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "campaign/enemy_script.hpp"
#include "campaign/gameplay_handler_script.hpp"
#include "campaign/level_table.hpp"
#include "campaign/rival_runner.hpp"
#include "game_registry.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

constexpr float kCell = 0.5f;
constexpr float kHorseRadius = 0.5f; // half the width of the grown horse's box (0.8 at scale 1.15)
constexpr float kRivalRadius = 1.0f; // a rival's half width with room for its swing when it turns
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

bool has_tag_of_goal(const Node& node) {
    static const char* const tags[] = {"Coin",  "Checkpoint", "Complete", "Tutorial",
                                       "Ghost", "power",      "Plant",    "JumpStop"};
    return std::any_of(std::begin(tags), std::end(tags), [&](const char* t) { return node.compare_tag(t); });
}

// A body that moves through the level rather than standing in it: a mover (the horse, a rival) or a
// wandering animal.
bool moves(const Node& node) {
    if (node.get_component<AnimalLocomotion>() || node.get_component<EnemyScript>()) return true;
    const auto* body = node.get_component<Rigidbody>();
    return body && !body->isKinematic;
}

template <class Visit> void each_below(const Node& top, Visit&& visit) {
    visit(top);
    for (const auto& child : top.children())
        each_below(*child, visit);
}

void collect_solids(const Node& top, std::vector<Solid>& out) {
    each_below(top, [&](const Node& node) {
        if (moves(node)) return;
        const glm::quat rotation = glm::normalize(node.rotation());
        const glm::vec3 scale = node.lossy_scale();
        for (const auto& component : node.components()) {
            const auto* box = dynamic_cast<const BoxCollider*>(component.get());
            if (!box || !box->enabled || box->isTrigger) continue;
            Solid solid{node.position() + rotation * (box->center * scale), rotation,
                        glm::abs(box->size * scale) * 0.5f};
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
bool holds(const Solid& solid, glm::vec3 point, float grow) {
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

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

struct ShippedLevel : ::testing::TestWithParam<int> {
    struct Rig : StandaloneServices {
        Rig() {
            types = TypeRegistry();
            register_game_types(types);
            use_content(engine, YEARLING_CONTENT_DIR);
        }
        Engine engine{services()};
    };

    void SetUp() override {
        const BuildTable table = read_build_table(YEARLING_CONTENT_DIR);
        const BuildEntry* gameplay = nullptr;
        for (const BuildEntry& entry : table.entries())
            if (entry.name == "Gameplay") gameplay = &entry;
        ASSERT_NE(gameplay, nullptr);
        ASSERT_TRUE(rig.engine.request_load(gameplay->index));
        rig.engine.step(1.0 / 60.0);
        ASSERT_EQ(rig.engine.scene().name(), "Gameplay");
        Node& root = rig.engine.scene().root();
        handler = root.find("GameManager")->get_component<GameplayHandlerScript>();
        levels = root.find("Levels");
        spawns = root.find("SpawnPoints");
        player = root.find("Player");
        ASSERT_TRUE(handler && levels && spawns && player);
    }

    Rig rig;
    GameplayHandlerScript* handler = nullptr;
    Node* levels = nullptr;
    Node* spawns = nullptr;
    Node* player = nullptr;
};

TEST_P(ShippedLevel, KeepsTheHorseOnItsGroundAndLetsItReachWhatTheLevelAsksFor) {
    const float jump = player->get_component<AnimalLocomotion>()->jumpHeight;
    const int n = GetParam();
    Node* environment = handler->Env.at(static_cast<std::size_t>(level_row(n)->environment)).get();
    Node* level = levels->child(static_cast<std::size_t>(n - 1));
    Node* spawn = spawns->find("Spawn" + std::to_string(n));
    ASSERT_TRUE(environment && level && spawn);
    Node* ground = environment->find("Ground");
    ASSERT_NE(ground, nullptr);
    const glm::vec2 center = flat(ground->position());
    const glm::vec2 half = flat(ground->lossy_scale()) * 0.5f;

    std::vector<Solid> solids;
    collect_solids(*environment, solids);
    collect_solids(*level, solids);
    Grid grid(center, half);
    grid.block(solids, kHorseRadius);
    const std::vector<bool> open = grid.reach_from(flat(spawn->position()));
    EXPECT_TRUE(grid.open_at(flat(spawn->position()))) << "the spawn stands in a solid";
    EXPECT_LE(grid.farthest_out(open, center, half), 0.0f) << "a way leads off the ground";

    // Solids the horse can jump (twice its jump: it may jump again from the top of a low one) do not
    // keep it in; the rest must do so alone.
    std::vector<Solid> tall;
    std::copy_if(solids.begin(), solids.end(), std::back_inserter(tall),
                 [&](const Solid& s) { return s.top > 2.0f * jump; });
    Grid walls(center, half);
    walls.block(tall, kHorseRadius);
    EXPECT_LE(walls.farthest_out(walls.reach_from(flat(spawn->position())), center, half), 0.0f)
        << "the level can be left by jumping its low solids";

    int goals = 0;
    each_below(*level, [&](const Node& node) {
        const bool route_point = node.parent() && node.parent() != level &&
                                 (node.parent()->name() == "Route" || node.parent()->name() == "RivalRoute");
        if (!has_tag_of_goal(node) && !route_point && !node.get_component<EnemyScript>()) return;
        ++goals;
        EXPECT_TRUE(grid.open_at(flat(node.position()))) << node.path() << " stands in a solid";
        EXPECT_TRUE(grid.reached(open, flat(node.position())))
            << node.path() << " cannot be reached from the spawn";
    });
    EXPECT_GT(goals, 0);

    // A rival steers straight at its next point: its line from its start through its route is open.
    each_below(*level, [&](const Node& node) {
        const auto* runner = node.get_component<RivalRunner>();
        if (!runner) return;
        const auto* legs = node.get_component<AnimalLocomotion>();
        ASSERT_NE(legs, nullptr) << node.path();
        EXPECT_FALSE(legs->playerInput)
            << node.path() << " would run with the player's keys outside its race";
        const Node* route = runner->route.get();
        ASSERT_NE(route, nullptr) << node.path() << " has no route";
        Grid lane(center, half);
        lane.block(solids, kRivalRadius);
        std::vector<glm::vec2> line{flat(node.position())};
        for (const auto& point : route->children())
            line.push_back(flat(point->position()));
        for (std::size_t i = 1; i < line.size(); ++i) {
            const float length = glm::length(line[i] - line[i - 1]);
            for (float t = 0.0f; t <= length; t += kCell / 2.0f) {
                const glm::vec2 at = line[i - 1] + (line[i] - line[i - 1]) * (t / length);
                EXPECT_TRUE(lane.open_at(at)) << node.path() << "'s way to point " << i - 1 << " is held at ("
                                              << at.x << ", " << at.y << ")";
                if (!lane.open_at(at)) break;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, ::testing::Range(1, kCampaignLevels + 1),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

} // namespace
} // namespace yearling
