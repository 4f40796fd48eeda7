/*
 * Gives a test a running engine and turns what happens in it into a list of strings to compare.
 * EngineTest has the services as a base, makes the engine from them, registers Recorder and points
 * the static Recorder::journal at its own list, so hooks from different nodes land in one
 * sequence. A test builds nodes through scene(), moves time on with frames(), then reads the
 * journal.
 */
#pragma once
// A headless engine with its services, and a behaviour that records every hook it hears.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling::testing {

using Journal = std::vector<std::string>;

// Writes "<node>.<hook>" for each hook; `journal` is set by the fixture.
class Recorder : public BehaviourOf<Recorder> {
public:
    static constexpr const char* type_name = "Recorder";
    static void describe(TypeBuilder<Recorder>& type) {
        type.field("target", &Recorder::target)
            .field("peer", &Recorder::peer)
            .field("count", &Recorder::count)
            .operation("Mark", &Recorder::Mark)
            .operation("Other", &Recorder::Other)
            .operation("Steps", &Recorder::Steps);
    }

    static inline Journal* journal = nullptr;
    Handle<Node> target;
    Handle<Recorder> peer;
    int count = 0;
    bool record_updates = false;

    void Mark() { note("Mark@" + std::to_string(engine().frame_count())); }
    void Other() { note("Other@" + std::to_string(engine().frame_count())); }
    // A coroutine: the frame number in the later notes tells a test in which frame each one-second
    // wait ended.
    Sequence Steps() {
        note("step0");
        co_await wait(1.0);
        note("step1@" + std::to_string(engine().frame_count()));
        co_await wait(1.0);
        note("step2@" + std::to_string(engine().frame_count()));
    }
    void note(const std::string& what) {
        if (journal) journal->push_back(node().name() + "." + what);
    }

protected:
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    // Counts even while record_updates is off, so a test can check the number of updates without
    // filling the journal.
    void update() override {
        ++count;
        if (record_updates) note("update");
    }
    void late_update() override {
        if (record_updates) note("late");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_trigger_enter(Node& other) override { note("enter:" + other.name()); }
    void on_pointer_down(const PointerEvent&) override { note("down"); }
};

class EngineTest : public ::testing::Test, protected StandaloneServices {
protected:
    // The services are a base class, so they exist before the engine member that takes them and
    // are destroyed after it.
    explicit EngineTest(ServiceOverrides overrides = {}) : engine{services(overrides)} {
        types.add<Recorder>();
        Recorder::journal = &journal;
    }
    // Runs before the members are destroyed, so hooks called while the engine goes down find a
    // null journal and write nothing.
    ~EngineTest() override { Recorder::journal = nullptr; }

    static constexpr double kFrame = 1.0 / 60.0;
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
    // Builds a scene in code, as a scene file would, and makes it the running one.
    template <class Build> void scene(Build&& build) { engine.replace_scene("Test", 0, build); }
    Recorder& recorder(Node& node) { return node.add_component<Recorder>(); }
    Node& node(const char* path) {
        Node* found = engine.find_path(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Recorder& recorder_at(const char* path) { return *node(path).get_component<Recorder>(); }

    Journal journal;
    Engine engine;
};

} // namespace yearling::testing
