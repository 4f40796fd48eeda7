// The lifecycle rules behaviours rely on: which hooks run, when, and in what order.
#include <glm/gtc/quaternion.hpp>

#include "engine_fixture.hpp"
#include "platform/core/scene.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = EngineTest;

// B is disabled, so it wakes without an enable and gets no start. Hidden is inactive and gets no
// hook at all. A1 comes before B because a node's children are visited before its next sibling.
TEST_F(Lifecycle, LoadAwakensEveryActiveBehaviourInTreeOrderBeforeAnyStart) {
    scene([&](Scene& s) {
        Node& a = s.root().create_child("A");
        recorder(a);
        recorder(a.create_child("A1"));
        Node& hidden = a.create_child("Hidden");
        hidden.set_active(false);
        recorder(hidden);
        // Disabling right after adding still prevents the enable hook, because nothing wakes until
        // the scene has been built.
        recorder(s.root().create_child("B")).set_enabled(false);
    });
    EXPECT_THAT(journal, ElementsAre("A.awake", "A.enable", "A1.awake", "A1.enable", "B.awake"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("A.start", "A1.start"));
}

// Awake and enable run inside set_active(true), before it returns, while start waits for the next
// frame. Awake and start happen once: switching the node off and on again adds only disable and
// enable.
TEST_F(Lifecycle, InactiveNodeIsAwokenInsideItsActivationThenStartsNextFrame) {
    scene([&](Scene& s) {
        Node& hidden = s.root().create_child("Hidden");
        hidden.set_active(false);
        recorder(hidden);
    });
    frames(1);
    EXPECT_THAT(journal, IsEmpty());
    node("/Hidden").set_active(true);
    EXPECT_THAT(journal, ElementsAre("Hidden.awake", "Hidden.enable"));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Hidden.awake", "Hidden.enable", "Hidden.start"));
    frames(1);
    node("/Hidden").set_active(false);
    node("/Hidden").set_active(true);
    EXPECT_THAT(journal, ElementsAre("Hidden.awake", "Hidden.enable", "Hidden.start", "Hidden.disable",
                                     "Hidden.enable"));
}

// Being disabled holds back enable, start and update, but not awake. After enabling, two frames
// give a count of 2, so the first update comes in the same frame as start.
TEST_F(Lifecycle, DisabledBehaviourIsAwokenButStartsOnlyOnceEnabled) {
    scene([&](Scene& s) { recorder(s.root().create_child("A")).set_enabled(false); });
    frames(3);
    EXPECT_THAT(journal, ElementsAre("A.awake"));
    EXPECT_EQ(recorder_at("/A").count, 0);
    recorder_at("/A").set_enabled(true);
    frames(2);
    EXPECT_THAT(journal, ElementsAre("A.awake", "A.enable", "A.start"));
    EXPECT_EQ(recorder_at("/A").count, 2);
}

// Off is disabled and Asleep is inactive, so neither was enabled and neither hears a disable or,
// later, an enable. The hooks run parent first in both directions.
TEST_F(Lifecycle, DeactivatingCallsOnDisableAtOnceOnEveryEnabledBehaviourBelow) {
    scene([&](Scene& s) {
        Node& a = s.root().create_child("A");
        recorder(a);
        Node& child = a.create_child("Child");
        recorder(child);
        recorder(child.create_child("Off")).set_enabled(false);
        Node& asleep = a.create_child("Asleep");
        asleep.set_active(false);
        recorder(asleep);
    });
    frames(1);
    journal.clear();
    node("/A").set_active(false);
    EXPECT_THAT(journal, ElementsAre("A.disable", "Child.disable"));
    // Switching off an ancestor changes the child's effective state but leaves its own flag set,
    // which is why reactivating A brings Child back.
    EXPECT_FALSE(node("/A/Child").active_in_hierarchy());
    EXPECT_TRUE(node("/A/Child").active_self());
    journal.clear();
    node("/A").set_active(true);
    EXPECT_THAT(journal, ElementsAre("A.enable", "Child.enable"));
}

TEST_F(Lifecycle, ActiveInHierarchyNeedsTheNodeAndEveryAncestor) {
    struct Case {
        bool top, middle, leaf, expected;
    };
    const Case cases[] = {{true, true, true, true},
                          {false, true, true, false},
                          {true, false, true, false},
                          {true, true, false, false},
                          {false, false, false, false}};
    // Each pass replaces the scene, so the same paths can be used again without nodes left over
    // from the last case.
    for (const Case& c : cases) {
        scene([&](Scene& s) {
            Node& top = s.root().create_child("Top");
            Node& middle = top.create_child("Middle");
            Node& leaf = middle.create_child("Leaf");
            // Flags are set from the leaf up, so a node's own flag is stored before its ancestors
            // are switched off.
            leaf.set_active(c.leaf);
            middle.set_active(c.middle);
            top.set_active(c.top);
        });
        EXPECT_EQ(node("/Top/Middle/Leaf").active_in_hierarchy(), c.expected) << c.top << c.middle << c.leaf;
    }
}

TEST_F(Lifecycle, UpdateAndLateUpdateRunOnlyForEnabledBehavioursOnActiveNodes) {
    scene([&](Scene& s) {
        recorder(s.root().create_child("On"));
        recorder(s.root().create_child("Disabled")).set_enabled(false);
        Node& inactive = s.root().create_child("Inactive");
        recorder(inactive);
        inactive.set_active(false);
    });
    for (const char* path : {"/On", "/Disabled", "/Inactive"})
        recorder_at(path).record_updates = true;
    // The first frame takes up the starts, so after the clear the second one holds nothing but
    // update and late update.
    frames(1);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("On.update", "On.late"));
}

// The active state of the node decides here, not the enabled flag of the behaviour: Disabled hears
// both hooks and Inactive hears neither, although the calls are the same.
TEST_F(Lifecycle, ContactAndPointerHooksReachDisabledBehavioursOnActiveNodesOnly) {
    scene([&](Scene& s) {
        recorder(s.root().create_child("Disabled")).set_enabled(false);
        Node& inactive = s.root().create_child("Inactive");
        recorder(inactive);
        inactive.set_active(false);
        s.root().create_child("Other");
    });
    // Removes the awake entry that Disabled wrote while the scene loaded.
    journal.clear();
    Node& other = node("/Other");
    for (const char* path : {"/Disabled", "/Inactive"}) {
        engine.send_trigger_enter(node(path), other);
        engine.send_pointer(node(path), Engine::PointerHook::Down, PointerEvent{});
    }
    EXPECT_THAT(journal, ElementsAre("Disabled.enter:Other", "Disabled.down"));
}

// Outside a scene build nothing is held back: awake and enable have run by the time recorder()
// returns, and start follows in the next frame.
TEST_F(Lifecycle, BehaviourAddedAtRunTimeToAnActiveNodeIsAwokenAtOnce) {
    frames(1);
    Node& made = engine.create_node("Made");
    recorder(made);
    EXPECT_THAT(journal, ElementsAre("Made.awake", "Made.enable"));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Made.awake", "Made.enable", "Made.start"));
}

TEST_F(Lifecycle, BehaviourEnabledDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    scene([&](Scene& s) { recorder(s.root().create_child("Late")).set_enabled(false); });
    Recorder& late = recorder_at("/Late");
    late.record_updates = true;
    frames(1);
    // Enabled between two frames, so the next frame runs start, update and late update in that
    // order. A behaviour never sees an update before its start.
    late.set_enabled(true);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Late.start", "Late.update", "Late.late"));
}

// Second is found although its behaviour is disabled, since only the node's state counts. First is
// passed over as inactive, and switching off Parent hides Second below it, which leaves Third.
// With no match left the result is null.
TEST_F(Lifecycle, FindActiveSeesOnlyActiveNodesInTreeOrder) {
    scene([&](Scene& s) {
        Node& first = s.root().create_child("First");
        recorder(first);
        first.set_active(false);
        Node& parent = s.root().create_child("Parent");
        recorder(parent.create_child("Second")).set_enabled(false);
        recorder(s.root().create_child("Third"));
    });
    EXPECT_EQ(engine.find_active<Recorder>(), &recorder_at("/Parent/Second"));
    node("/Parent").set_active(false);
    EXPECT_EQ(engine.find_active<Recorder>(), &recorder_at("/Third"));
    node("/Third").set_active(false);
    EXPECT_EQ(engine.find_active<Recorder>(), nullptr);
}

// C has the tag but is inactive, so it is left out. B comes before D because A's subtree is walked
// first, and switching off A removes B as well, though B's own flag stays set.
TEST_F(Lifecycle, FindByTagSeesOnlyActiveNodesInTreeOrder) {
    scene([&](Scene& s) {
        Node& a = s.root().create_child("A");
        a.set_tag("Coin");
        Node& b = a.create_child("B");
        b.set_tag("Coin");
        Node& c = s.root().create_child("C");
        c.set_tag("Coin");
        c.set_active(false);
        s.root().create_child("D").set_tag("Coin");
    });
    auto names = [&] {
        std::vector<std::string> out;
        for (Node* n : engine.find_by_tag("Coin"))
            out.push_back(n->name());
        return out;
    };
    EXPECT_THAT(names(), ElementsAre("A", "B", "D"));
    node("/A").set_active(false);
    EXPECT_THAT(names(), ElementsAre("D"));
}

// What the physics mirror relies on: every way a node's pose can change puts the node in its scene's log
// once until the log is taken; setting the pose a node already has does not, and a node destroyed in between
// is left out.
TEST_F(Lifecycle, TheSceneLogsEachMovedNodeOnceUntilTaken) {
    scene([&](Scene& s) {
        for (const char* name : {"A", "B", "C", "D"})
            s.root().create_child(name);
        s.root().create_child("E").create_child("E1");
    });
    std::vector<Node*> moved;
    engine.scene().take_moved(moved); // what building the scene logged
    // Takes the log on each call, so a second call in a row returns nothing unless a node has
    // moved in between.
    const auto names = [&] {
        moved.clear();
        engine.scene().take_moved(moved);
        std::vector<std::string> out;
        for (const Node* n : moved)
            out.push_back(n->name());
        return out;
    };
    EXPECT_THAT(names(), IsEmpty());
    // Two writes to the same node before the log is taken give one entry for A.
    node("/A").local().position.x = 1.0f;
    node("/A").local().position.y = 2.0f;
    node("/B").set_position(node("/B").position()); // where it is: no move
    node("/C").set_position({0.0f, 3.0f, 0.0f});
    node("/D").set_rotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    // A new parent counts as a change of pose, so E1 is logged without its position being set.
    node("/E/E1").set_parent(&node("/B"));
    // The names come in the order of the first move, and B is missing because it was given the
    // position it already had.
    EXPECT_THAT(names(), ElementsAre("A", "C", "D", "E1"));
    EXPECT_THAT(names(), IsEmpty()) << "taken once";

    // Scale is part of the pose, so changing it alone logs the node.
    node("/A").local().scale = glm::vec3(2.0f);
    node("/B/E1").local().position.z = 1.0f;
    // E1 has just been logged for its move; the frame carries out the destruction, and taking the
    // log afterwards must not return the dead node.
    engine.destroy(node("/B/E1"));
    frames(1);
    EXPECT_THAT(names(), ElementsAre("A"));

    // A node cannot go below a node of another scene (its log and its teardown belong to its own).
    Engine other{services()};
    other.replace_scene("Other", 0, [](Scene& s) { s.root().create_child("Far"); });
    node("/A").set_parent(other.find_path("/Far"));
    // The refused move leaves A where it was. A top-level node reports no parent, so null here
    // means it did not go below Far.
    EXPECT_EQ(node("/A").parent(), nullptr);
    EXPECT_TRUE(log.contains("cannot move /A into another scene"));
}

} // namespace
} // namespace yearling::testing
