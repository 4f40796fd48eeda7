// Cost of one frame's physics (engine.step with the physics system) for N dynamic boxes settling on the
// ground among 50 triggers, with and without a change to the scene's structure every frame (a new node: the
// mirror follows it without a rescan), beside a bare Bullet world stepping the same bodies the same way (the
// baseline for the physics system's own cost), and of one pointer ray against N colliders.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/bullet_mirror.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kTriggers = 50;
// 1.5 s from the drop: the bodies fall and settle, and those that have rested kRestBeforeSleep sleep (the
// physics world's setting, which the bare world below is given too).
constexpr int kFramesPerScene = 90;

// Counts the contact hooks its node hears, so a run that reports none is known to have measured too little.
class ContactCounter : public BehaviourOf<ContactCounter> {
public:
    static constexpr const char* type_name = "BenchContactCounter";
    static void describe(TypeBuilder<ContactCounter>&) {}

    std::int64_t* count = nullptr;

protected:
    void on_trigger_enter(Node&) override { ++*count; }
    void on_collision_enter(Node&) override { ++*count; }
};

int side_of(int bodies) {
    return static_cast<int>(std::ceil(std::sqrt(bodies / 2.0)));
}

// Where body i of n starts.
glm::vec3 body_position(int i, int side) {
    const int column = i / 2;
    const float x = 2.0f * static_cast<float>(column % side - side / 2);
    const float z = 2.0f * static_cast<float>(column / side - side / 2);
    return {x, 0.8f + 1.3f * static_cast<float>(i % 2), z};
}

struct BenchWorld : StandaloneServices {
    BenchWorld() { types.add<ContactCounter>(); }

    Engine engine{services()};
    PhysicsWorld physics{engine};
    std::int64_t contacts = 0;

    Node& box(Node& parent, glm::vec3 position, glm::vec3 size, bool trigger) {
        Node& node = parent.create_child("Box");
        node.local().position = position;
        auto& collider = node.add_component<BoxCollider>();
        collider.set_size(size);
        collider.set_trigger(trigger);
        return node;
    }

    // N unit boxes in columns of two over a grid, a little above the ground, and 50 triggers among them.
    void build(int bodies) {
        const int side = side_of(bodies);
        engine.replace_scene("Bench", 0, [&](Scene& scene) {
            box(scene.root(), glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(200.0f, 1.0f, 200.0f), false);
            for (int i = 0; i < bodies; ++i) {
                Node& node = box(scene.root(), body_position(i, side), glm::vec3(1.0f), false);
                node.add_component<Rigidbody>();
                node.add_component<ContactCounter>().count = &contacts;
            }
            for (int i = 0; i < kTriggers; ++i) {
                const float angle = static_cast<float>(i) * 2.4f;
                const float radius = static_cast<float>(side) * (0.2f + 0.015f * static_cast<float>(i));
                box(scene.root(), glm::vec3(radius * std::cos(angle), 1.0f, radius * std::sin(angle)),
                    glm::vec3(3.0f), true);
            }
        });
    }
};

void run_steps(benchmark::State& state, bool change_structure) {
    const int bodies = static_cast<int>(state.range(0));
    BenchWorld world;
    world.build(bodies);
    int frame = 0;
    for (auto _ : state) {
        if (++frame > kFramesPerScene) {
            state.PauseTiming();
            world.build(bodies);
            frame = 1;
            state.ResumeTiming();
        }
        if (change_structure) world.engine.create_node("Marker"); // a new node: the next phase rescans
        world.engine.step(kFrame);
    }
    if (world.contacts == 0) state.SkipWithError("no contacts were reported");
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(world.contacts), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep(benchmark::State& state) {
    run_steps(state, false);
}
void BM_PhysicsStepWithRescan(benchmark::State& state) {
    run_steps(state, true);
}

// The same bodies in a Bullet world of the same parts, stepped as the physics system steps its own, with no
// triggers, no scene and no contact hooks.
class BareWorld {
public:
    explicit BareWorld(int bodies)
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
          ground_shape_(btVector3(100.0f, 0.5f, 100.0f)), box_shape_(btVector3(0.5f, 0.5f, 0.5f)) {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        world_.getSolverInfo().m_minimumSolverBatchSize = 1 << 16; // as the physics world solves its islands
        gDeactivationTime = kRestBeforeSleep;                      // and lets resting bodies sleep
        ground_.setCollisionShape(&ground_shape_);
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        world_.addCollisionObject(&ground_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        ground_.setActivationState(ISLAND_SLEEPING); // as the physics world keeps its static boxes
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        box_shape_.calculateLocalInertia(1.0f, inertia);
        const int side = side_of(bodies);
        for (int i = 0; i < bodies; ++i) {
            const glm::vec3 at = body_position(i, side);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box_shape_, inertia);
            info.m_startWorldTransform =
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
            bodies_.push_back(std::make_unique<btRigidBody>(info));
            world_.addRigidBody(bodies_.back().get());
        }
    }
    ~BareWorld() {
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
        world_.removeCollisionObject(&ground_);
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void step() {
        const auto seconds = static_cast<btScalar>(kFrame);
        world_.stepSimulation(seconds, 0, seconds);
    }
    float height_of_first() const { return bodies_.front()->getWorldTransform().getOrigin().y(); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape ground_shape_;
    btBoxShape box_shape_;
    btCollisionObject ground_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_BareBulletStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    auto world = std::make_unique<BareWorld>(bodies);
    int frame = 0;
    for (auto _ : state) {
        if (++frame > kFramesPerScene) {
            state.PauseTiming();
            world = std::make_unique<BareWorld>(bodies);
            frame = 1;
            state.ResumeTiming();
        }
        world->step();
    }
    if (!(world->height_of_first() < 0.8f + 1e-3f)) state.SkipWithError("the bodies did not fall");
}

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepWithRescan)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycast(benchmark::State& state) {
    BenchWorld world;
    world.build(static_cast<int>(state.range(0)));
    world.engine.step(kFrame);
    Node& eye = world.engine.create_node("Camera");
    eye.local().position = glm::vec3(0.0f, 30.0f, -60.0f);
    eye.local().rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    eye.add_component<Camera>().isMain = true;
    std::int64_t hits = 0;
    float x = 0.0f;
    for (auto _ : state) {
        x = x >= kCanvasWidth ? 0.0f : x + 7.0f;
        if (world.physics.pointer_raycast({x, kCanvasHeight * 0.6f})) ++hits;
    }
    if (hits == 0) state.SkipWithError("the rays hit nothing");
}

BENCHMARK(BM_PointerRaycast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace yearling

BENCHMARK_MAIN();
