/*
 * Checks when WaterHandlerScript::Water is raised within a frame and whom it reaches. Each test
 * keeps one vector of strings as a shared log: FrameWork writes its update and its delayed call
 * there, the subscribers add their own entries, and stepping frames fills it. Comparing the whole
 * vector checks order and count together, so an extra raise fails as surely as a late one.
 */
#include <string>
#include <vector>

#include "effects/effects_scene.hpp"

namespace yearling::testing {
namespace {

// Records the moment of the frame at which it runs: its update or a delayed call.
class FrameWork final : public BehaviourOf<FrameWork> {
public:
    static constexpr const char* type_name = "FrameWork";
    static void describe(TypeBuilder<FrameWork>& type) { type.operation("Due", &FrameWork::Due); }
    // Not owned, and used without a null check, so it must be set before the first frame runs.
    std::vector<std::string>* calls = nullptr;
    void Due() { calls->push_back("delayed"); }

protected:
    void start() override { invoke("Due", 0.0); }
    void update() override { calls->push_back("update"); }
};

class Water : public EffectsTest {
protected:
    Water() { types.add<FrameWork>(); }
};

TEST_F(Water, IsRaisedOncePerFrameAfterUpdatesAndDelayedCallsOfThatFrame) {
    std::vector<std::string> calls;
    scene([&](Scene& s) {
        // The water node comes first in tree order, yet its raise waits for the frame's other work.
        s.root().create_child("Water").add_component<WaterHandlerScript>();
        s.root().create_child("Work").add_component<FrameWork>().calls = &calls;
    });
    auto connection =
        WaterHandlerScript::Water.subscribe(recorder(node("/Work")), [&] { calls.push_back("water"); });
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "delayed", "water", "update", "water"}));
}

TEST_F(Water, EachInstanceRaisesItToEverySubscriberInTheOrderTheySubscribed) {
    scene([&](Scene& s) {
        s.root().create_child("Lake").add_component<WaterHandlerScript>();
        s.root().create_child("River").add_component<WaterHandlerScript>();
    });
    std::vector<std::string> calls;
    Node& a = engine.create_node("A");
    Node& b = engine.create_node("B");
    auto first = WaterHandlerScript::Water.subscribe(recorder(a), [&] { calls.push_back("a"); });
    auto second = WaterHandlerScript::Water.subscribe(recorder(b), [&] { calls.push_back("b"); });
    frames(1);
    // One instance's raise reaches a and then b before the other instance raises; grouping by
    // subscriber would give a, a, b, b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));

    first.disconnect();
    node("/River").set_active(false); // one instance left
    calls.clear();
    frames(1);
    // One instance times one remaining subscriber gives a single entry.
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

} // namespace
} // namespace yearling::testing
