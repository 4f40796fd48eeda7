// Physics on Bullet: which contact hooks reach which nodes and on which frame, how contacts end, bodies
// falling and resting, repeatable runs, rays through the camera and back.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contact_log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene_files/scene_values.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Which Rigidbody box() adds: none at all, one made kinematic, or one left to the simulation. A
// box with None is a bare collider, which the cases treat as static.
enum class Body { None, Kinematic, Dynamic };

// The defaults describe a solid, static unit box, so a case names only what differs. The cases use
// designated initializers, which C++ accepts only in declaration order: trigger, body, size,
// gravity. Gravity goes to the Rigidbody, so it has no effect while body is None.
struct BoxSetup {
    bool trigger = false;
    Body body = Body::None;
    glm::vec3 size{1.0f};
    bool gravity = false; // off unless a case is about falling, so that test bodies stay where they are put
};

// An engine with its services and the physics system, wired as a front end does.
struct Stack : StandaloneServices {
    // Members are initialised before this body runs, so the engine and the physics already exist
    // here. ContactLog must still be registered before a case builds a scene, because box() adds
    // one to each node it makes.
    Stack() { types.add<ContactLog>(); }

    // Declared before the engine and therefore destroyed after it: the ContactLog components in
    // the scene hold a pointer to this journal for as long as the engine keeps them.
    Journal journal;
    Engine engine{services()};
    // Takes the engine, so it has to come after it here; destruction in reverse order then removes
    // the physics first.
    PhysicsWorld physics{engine};

    // The step is fixed at a sixtieth of a second, so a case can count frames. The number after @
    // in a journal line is the engine's frame: the first step of a new Stack is 1, and replacing
    // the scene does not set the count back.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(1.0 / 60.0);
    }
    // Steps until `done` holds after a frame: that frame, or 0 when it has not within `most` frames.
    template <class Done> int frames_until(Done&& done, int most = 120) {
        // Counts from the call, not from the engine's start. The result equals the number in the
        // journal only if no frame ran before, which is how both callers use it.
        for (int frame = 1; frame <= most; ++frame) {
            frames(1);
            if (done()) return frame;
        }
        // Frames count from 1, so 0 cannot be mistaken for a real one; the callers' ASSERT_GT(...,
        // 1) stops on it.
        return 0;
    }
    template <class Build> void scene(Build&& build) { engine.replace_scene("Physics", 0, build); }
    // Looks the path up again at each call, so it finds what stands there now, after a reparenting
    // or a scene load too. Paths start with a slash below the root, as in /Holder/B.
    Node& node(const char* path) {
        Node* found = engine.find_path(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    // The position is local to the parent, so below a moved or scaled parent the box stands
    // elsewhere in the world. The components are added in the order collider, body if there is
    // one, log; one case relies on that by taking the last component of a node to which it added a
    // second collider.
    Node& box(Node& parent, const char* name, glm::vec3 position, BoxSetup setup = {}) {
        Node& n = parent.create_child(name);
        n.local().position = position;
        auto& collider = n.add_component<BoxCollider>();
        collider.set_trigger(setup.trigger);
        collider.set_size(setup.size);
        if (setup.body != Body::None) {
            auto& body = n.add_component<Rigidbody>();
            body.set_kinematic(setup.body == Body::Kinematic);
            body.set_use_gravity(setup.gravity);
        }
        // The frame stamp is left switched on here, since these cases check when a hook runs as
        // well as whether it does.
        n.add_component<ContactLog>().journal = &journal;
        return n;
    }
};

// GoogleTest makes a new fixture for each test, so each starts with an empty journal and its own
// engine at frame 0. The base is protected, yet a test body can still pass *this where a Stack& is
// wanted, as it belongs to a derived class.
class Physics : public ::testing::Test, protected Stack {};

// --- which pairs report what

struct PairCase {
    // Also becomes the test's name through the suite's name function, so it has to be unique and
    // made of letters, digits or underscores.
    const char* name;
    BoxSetup a;
    BoxSetup b;
    Journal on_overlap; // frame 2: B is put over A
    Journal on_parting; // frame 5: B is put back far away
};

// The rules behind the rows: with a trigger on either side, both nodes hear an enter and later an
// exit, whatever body the other has, even none. Two solids report only if one of them is dynamic,
// and then as a collide, which has no counterpart when they part. That is why the last two rows
// expect lines on overlap and nothing on parting.
const PairCase kPairCases[] = {
    {"TriggerAndStaticSolid",
     {.trigger = true},
     {},
     {"A.enter:B@2", "B.enter:A@2"},
     {"A.exit:B@5", "B.exit:A@5"}},
    {"TriggerAndTrigger",
     {.trigger = true},
     {.trigger = true},
     {"A.enter:B@2", "B.enter:A@2"},
     {"A.exit:B@5", "B.exit:A@5"}},
    {"TriggerAndKinematic",
     {.trigger = true},
     {.body = Body::Kinematic},
     {"A.enter:B@2", "B.enter:A@2"},
     {"A.exit:B@5", "B.exit:A@5"}},
    {"TriggerAndDynamic",
     {.trigger = true},
     {.body = Body::Dynamic},
     {"A.enter:B@2", "B.enter:A@2"},
     {"A.exit:B@5", "B.exit:A@5"}},
    {"StaticSolidsNeverCollide", {}, {}, {}, {}},
    {"KinematicAndStaticDoNotCollide", {}, {.body = Body::Kinematic}, {}, {}},
    {"DynamicAndStaticCollideOnce", {}, {.body = Body::Dynamic}, {"A.collide:B@2", "B.collide:A@2"}, {}},
    {"DynamicAndKinematicCollideOnce",
     {.body = Body::Kinematic},
     {.body = Body::Dynamic},
     {"A.collide:B@2", "B.collide:A@2"},
     {}},
};

class PairContacts : public ::testing::TestWithParam<PairCase>, protected Stack {};

// Frame 1 runs with the unit boxes 5 apart and must be silent. B then goes to x 0.5, half a box
// deep in A, and frames 2 to 4 run; the start must be told on frame 2 and not repeated on 3 or 4.
// After B goes back, frames 5 to 7 do the same for the end. Both sides are compared in any order.
TEST_P(PairContacts, ReportBothWaysOnTheFramesTheyStartAndEnd) {
    const PairCase& c = GetParam();
    scene([&](Scene& s) {
        box(s.root(), "A", glm::vec3(0.0f), c.a);
        box(s.root(), "B", glm::vec3(5.0f, 0.0f, 0.0f), c.b);
    });
    frames(1);
    EXPECT_THAT(journal, IsEmpty());
    node("/B").set_position(glm::vec3(0.5f, 0.0f, 0.0f));
    frames(3);
    EXPECT_THAT(journal, UnorderedElementsAreArray(c.on_overlap));
    // Without this the lines from the overlap would still be there when the parting is compared.
    journal.clear();
    node("/B").set_position(glm::vec3(5.0f, 0.0f, 0.0f));
    frames(3);
    EXPECT_THAT(journal, UnorderedElementsAreArray(c.on_parting));
}

INSTANTIATE_TEST_SUITE_P(Physics, PairContacts, ::testing::ValuesIn(kPairCases),
                         [](const auto& test) { return std::string(test.param.name); });

// --- exact box overlap

struct OverlapCase {
    // Used as the box's world position, because the trigger stands at the origin and both are
    // children of the root.
    glm::vec3 offset; // of a unit solid box from a unit trigger box at the origin
    float yaw_degrees;
    bool overlaps;
};

// Pairs of near hits and near misses. Unturned unit boxes overlap while the offset is below 1 on
// all three axes, so 0.98 touches and 1.02 does not. Turned 45 degrees, the corner reaches 0.707,
// so along x the limit is 0.5 + 0.707 = 1.207, between 1.18 and 1.23. The last two lie on the
// diagonal: 0.84 on both axes is 1.188 away and 0.87 is 1.230, again on either side of 1.207. On x
// or z alone 0.87 would still count as overlapping, so the turned box's own axes must be tested.
const OverlapCase kOverlapCases[] = {
    {{0.98f, 0.0f, 0.0f}, 0.0f, true},   {{1.02f, 0.0f, 0.0f}, 0.0f, false},
    {{0.0f, -0.99f, 0.0f}, 0.0f, true},  {{0.0f, 0.0f, -1.01f}, 0.0f, false},
    {{0.99f, 0.99f, 0.99f}, 0.0f, true}, {{1.01f, 0.99f, 0.0f}, 0.0f, false},
    {{1.18f, 0.0f, 0.0f}, 45.0f, true},  {{1.23f, 0.0f, 0.0f}, 45.0f, false},
    {{0.84f, 0.0f, 0.84f}, 45.0f, true}, {{0.87f, 0.0f, 0.87f}, 45.0f, false},
};

TEST_F(Physics, TriggersSeeExactlyTheBoxesOverlappingThem) {
    scene([&](Scene& s) {
        box(s.root(), "Zone", glm::vec3(0.0f), {.trigger = true});
        box(s.root(), "Horse", glm::vec3(9.0f));
    });
    for (const OverlapCase& c : kOverlapCases) {
        SCOPED_TRACE(&c - kOverlapCases);
        // Takes the box far off and runs a frame, so that a contact left from the previous row has
        // ended. Otherwise a row expecting true could pass on a contact it did not start.
        node("/Horse").set_position(glm::vec3(9.0f));
        frames(1);
        // Turned only now, in the same gap as the move, so one frame has to take in the new
        // rotation and the new position together.
        node("/Horse").local().rotation = euler_degrees({0.0f, c.yaw_degrees, 0.0f});
        node("/Horse").set_position(c.offset);
        frames(1);
        EXPECT_EQ(physics.in_contact(node("/Zone"), node("/Horse")), c.overlaps);
    }
}

// --- a box swept through a trigger: exact overlap, no lag

struct SweepCase {
    const char* name;
    BoxSetup mover;
    BoxSetup target;
    float target_yaw_degrees;
    // The exit frame is the first one without overlap, one past the last that has it: overlapping
    // on frames 9 to 16 gives enter 9 and exit 17, and 8 to 17 gives 8 and 18.
    int enter_frame;
    int exit_frame;
};

// The mover (a unit box) is at x = -3.1 + 0.25 * frame when that frame's physics runs. Against a unit box at
// the origin it overlaps from x > -1 (frame 9) to x < 1 (frame 16); against one turned 45 degrees, whose
// corner reaches 0.707, from x > -1.207 (frame 8) to x < 1.207 (frame 17).
const SweepCase kSweepCases[] = {
    {"KinematicIntoTrigger", {.body = Body::Kinematic}, {.trigger = true}, 0.0f, 9, 17},
    {"BareColliderIntoTrigger", {}, {.trigger = true}, 0.0f, 9, 17},
    {"TriggerOverStaticSolid", {.trigger = true}, {}, 0.0f, 9, 17},
    {"KinematicIntoTurnedTrigger", {.body = Body::Kinematic}, {.trigger = true}, 45.0f, 8, 18},
};

class Sweep : public ::testing::TestWithParam<SweepCase>, protected Stack {};

// Expects exactly four lines, one enter and one exit for both nodes. A contact that flickered
// during the pass would add lines, and one seen a frame late would carry the wrong stamp; either
// fails the comparison.
TEST_P(Sweep, GivesOneEnterAndOneExitOnTheRightFrames) {
    const SweepCase& c = GetParam();
    scene([&](Scene& s) {
        Node& target = box(s.root(), "Target", glm::vec3(0.0f), c.target);
        target.local().rotation = euler_degrees({0.0f, c.target_yaw_degrees, 0.0f});
        target.get_component<ContactLog>()->set_enabled(false); // contacts reach disabled behaviours too
        box(s.root(), "Mover", glm::vec3(-3.1f, 0.0f, 0.0f), c.mover);
    });
    // Frame 24 puts the mover at x = -3.1 + 6 = 2.9, well past the widest limit of 1.207, so the
    // exit falls inside the loop with frames to spare.
    for (int frame = 1; frame <= 24; ++frame) {
        // Set before the step, so the frame's own physics must already see this position; a lag of
        // one phase would shift both stamps by one.
        node("/Mover").set_position(glm::vec3(-3.1f + 0.25f * static_cast<float>(frame), 0.0f, 0.0f));
        frames(1);
    }
    const std::string in = "@" + std::to_string(c.enter_frame), out = "@" + std::to_string(c.exit_frame);
    EXPECT_THAT(journal, UnorderedElementsAreArray({"Target.enter:Mover" + in, "Mover.enter:Target" + in,
                                                    "Target.exit:Mover" + out, "Mover.exit:Target" + out}));
}

INSTANTIATE_TEST_SUITE_P(Physics, Sweep, ::testing::ValuesIn(kSweepCases),
                         [](const auto& test) { return std::string(test.param.name); });

// --- how a contact ends

struct EndCase {
    // Becomes the test's name, so it must be unique and without spaces.
    const char* name;
    std::function<void(Stack&)> act; // between frames 1 and 2, with the trigger /A over the solid /Holder/B
    // An exit at @1 was told during act itself, one at @2 by the next physics phase, one at @3 a
    // phase later still.
    Journal expected;                // after frames 2 and 3
};

// The stamps show three ways of ending. Deactivation is told inside set_active, hence @1, and only
// to the side still in play. Disabling a collider waits for the next phase and tells both, since
// both nodes remain active. A destroyed node is told of at @2 and hears nothing itself. A
// destroyed component is still there during frame 2 and goes at that frame's end, so its contact
// ends at @3, for both sides. A trigger contact needs no body and no enabled behaviour, so the
// last two rows expect nothing.
const EndCase kEndCases[] = {
    {"DisablingTheSolidsColliderEndsItNextPhase",
     [](Stack& s) { s.node("/Holder/B").get_component<BoxCollider>()->set_enabled(false); },
     {"A.exit:B@2", "B.exit:A@2"}},
    {"DisablingTheTriggersColliderEndsItNextPhase",
     [](Stack& s) { s.node("/A").get_component<BoxCollider>()->set_enabled(false); },
     {"A.exit:B@2", "B.exit:A@2"}},
    {"DeactivatingANodeEndsItAtOnceForTheOtherSide",
     [](Stack& s) { s.node("/Holder/B").set_active(false); },
     {"A.exit:B@1"}},
    {"DeactivatingAnAncestorEndsItAtOnce",
     [](Stack& s) { s.node("/Holder").set_active(false); },
     {"A.exit:B@1"}},
    {"DestroyingANodeTellsOnlyTheOtherSide",
     [](Stack& s) { s.engine.destroy(s.node("/Holder/B")); },
     {"A.exit:B@2"}},
    {"DestroyingAnAncestorTellsOnlyTheOtherSide",
     [](Stack& s) { s.engine.destroy(s.node("/Holder")); },
     {"A.exit:B@2"}},
    {"DestroyingTheTriggerTellsOnlyTheSolid",
     [](Stack& s) { s.engine.destroy(s.node("/A")); },
     {"B.exit:A@2"}},
    {"DestroyingTheColliderEndsItNextPhase",
     [](Stack& s) { s.engine.destroy(*s.node("/A").get_component<BoxCollider>()); },
     {"A.exit:B@3", "B.exit:A@3"}},
    {"RemovingTheBodyKeepsTheContact",
     [](Stack& s) { s.engine.destroy(*s.node("/Holder/B").get_component<Rigidbody>()); },
     {}},
    {"DisablingTheBehaviourKeepsTheContact",
     [](Stack& s) { s.node("/Holder/B").get_component<ContactLog>()->set_enabled(false); },
     {}},
};

class ContactEnd : public ::testing::TestWithParam<EndCase>, protected Stack {};

// Two frames run after the change: the second is needed for the row that ends at @3, and for the
// others it shows that no exit is told twice.
TEST_P(ContactEnd, EndsWithAnExitToThoseStillInPlay) {
    scene([&](Scene& s) {
        box(s.root(), "A", glm::vec3(0.0f), {.trigger = true});
        // Holder is there so that a case can act on an ancestor, and the kinematic body so that
        // one can take the body away. B still overlaps A from x 0 to 0.5 throughout, so a contact
        // can only end through the act.
        box(s.root().create_child("Holder"), "B", glm::vec3(0.5f, 0.0f, 0.0f), {.body = Body::Kinematic});
    });
    frames(1);
    // Stops here if the contact did not open, since the rows that expect no lines would otherwise
    // pass without testing a thing.
    ASSERT_THAT(journal, UnorderedElementsAreArray({"A.enter:B@1", "B.enter:A@1"}));
    journal.clear();
    GetParam().act(*this);
    frames(2);
    EXPECT_THAT(journal, UnorderedElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Physics, APairDestroyedTogetherHearsNothing) {
    // Hay overlaps both Stall, its parent, and Horse, so two trigger contacts are open. Destroying
    // Stall takes Hay with it: their shared contact has no side left to tell, while Horse is still
    // there and hears its own end at frame 2. Stall and Horse are both static solids, so they have
    // no contact to end.
    scene([&](Scene& s) {
        Node& stall = box(s.root(), "Stall", glm::vec3(0.0f));
        box(stall, "Hay", glm::vec3(0.2f, 0.0f, 0.0f), {.trigger = true});
        box(s.root(), "Horse", glm::vec3(0.0f, 0.0f, 0.6f));
    });
    frames(1);
    journal.clear();
    engine.destroy(node("/Stall"));
    frames(2);
    EXPECT_THAT(journal, ElementsAre("Horse.exit:Hay@2"));
}

// Leaves play as soon as it touches anything.
class Shy : public BehaviourOf<Shy> {
public:
    static constexpr const char* type_name = "Shy";
    static void describe(TypeBuilder<Shy>&) {}

protected:
    // Runs while the new contact is still being told, so the contact ends before the partner has
    // had its turn.
    void on_trigger_enter(Node&) override { node().set_active(false); }
};

// Shy's log hears the enter, then Shy deactivates its node. Horse has not yet heard the contact
// begin, so it must get neither the enter nor an exit, and Shy is out of play and gets no exit
// either. One line is left, and the pair must no longer count as in contact.
TEST_F(Physics, ContactEndedByAHookMidwayIsToldOnlyToThoseWhoHeardItBegin) {
    types.add<Shy>();
    scene([&](Scene& s) {
        // box() has already added the ContactLog, so Shy comes after it among the node's
        // components.
        box(s.root(), "Shy", glm::vec3(0.0f), {.trigger = true}).add_component<Shy>();
        box(s.root(), "Horse", glm::vec3(0.5f, 0.0f, 0.0f));
    });
    // The two extra frames show that the pair stays quiet while Shy is inactive, although the
    // boxes still overlap.
    frames(3);
    EXPECT_THAT(journal, ElementsAre("Shy.enter:Horse@1"));
    EXPECT_FALSE(physics.in_contact(node("/Shy"), node("/Horse")));
}

// The boxes stay where they are, so the switching alone opens and closes the contact. Disabled
// before frame 2: exits at @2 for both. Enabled before frame 3: enters at @3. Deactivated after
// frame 3: only A hears it, at once, still stamped 3. Frame 4 is silent, and reactivation gives
// fresh enters at @5.
TEST_F(Physics, ReenablingOrReactivatingStartsTheContactAgain) {
    scene([&](Scene& s) {
        box(s.root(), "A", glm::vec3(0.0f), {.trigger = true});
        box(s.root(), "B", glm::vec3(0.5f, 0.0f, 0.0f));
    });
    frames(1);
    auto& collider = *node("/B").get_component<BoxCollider>();
    collider.set_enabled(false);
    frames(1);
    collider.set_enabled(true);
    frames(1);
    node("/B").set_active(false);
    frames(1);
    node("/B").set_active(true);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("A.enter:B@1", "B.enter:A@1", "A.exit:B@2", "B.exit:A@2", "A.enter:B@3",
                                     "B.enter:A@3", "A.exit:B@3", "A.enter:B@5", "B.enter:A@5"));
}

// A node out of play is not looked at frame after frame; what changed meanwhile counts once it is back.
TEST_F(Physics, ChangedWhileOutOfPlayIsSeenAsItIsOnceBack) {
    scene([&](Scene& s) {
        Node& group = s.root().create_child("Group");
        box(group, "Post", glm::vec3(0.0f));
        box(s.root(), "Gate", glm::vec3(0.0f, 0.0f, 20.0f), {.trigger = true});
    });
    // Looks along +z at the given x from z -5. Gives the name of the nearest box's node, or an
    // empty string for a miss. raycast also hits triggers, so Gate can be found.
    const auto hit_along_x = [&](float x) -> std::string {
        const auto hit = physics.raycast({x, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
        return hit && hit->node.get() ? hit->node.get()->name() : "";
    };
    // Post stands at z 0 and Gate at z 20 on the same line, so Post hides Gate from the ray until
    // Post leaves play.
    frames(1);
    EXPECT_EQ(hit_along_x(0.0f), "Post");

    node("/Group").set_active(false);
    frames(2);
    EXPECT_EQ(hit_along_x(0.0f), "Gate");
    // Group is at the origin, so local x 3 is world x 3; with size 4 the box will span x 1 to 5.
    // The ray at 4.5 then finds it only if both changes are taken in: size alone gives -2 to 2,
    // position alone 2.5 to 3.5.
    node("/Group/Post").local().position.x = 3.0f;
    node("/Group/Post").get_component<BoxCollider>()->set_size(glm::vec3(4.0f));
    node("/Gate").local().position.z = 40.0f; // the others still move meanwhile
    frames(2);
    EXPECT_EQ(hit_along_x(4.5f), "") << "out of play, and Gate is not there";

    // No frame runs before the next two rays, so they must bring the reactivated box up to date
    // themselves. Spanning 1 to 5, Post no longer covers x 0, where Gate is now seen.
    node("/Group").set_active(true);
    EXPECT_EQ(hit_along_x(4.5f), "Post") << "moved to x 3 and grown to 4 while out of play";
    EXPECT_EQ(hit_along_x(0.0f), "Gate");
    frames(1);
    EXPECT_THAT(journal, IsEmpty());
    // Puts Post onto Gate, which went to z 40 earlier. Six frames have run so far (1 + 2 + 2 + 1),
    // so the enters carry 7.
    node("/Group/Post").local().position = glm::vec3(0.0f, 0.0f, 40.0f);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Gate.enter:Post@7", "Post.enter:Gate@7"));
}

// Colliders arrive in two ways: with a copied node that is then activated, and as a component
// added to a bare node. Both must be in the world at the next phase. Crate's copy and Late overlap
// as well, but as static solids they report nothing to one another.
TEST_F(Physics, PicksUpCollidersAddedAtRunTime) {
    scene([&](Scene& s) {
        box(s.root(), "Pad", glm::vec3(0.0f), {.trigger = true});
        Node& prefab = box(s.root(), "Crate", glm::vec3(0.2f, 0.0f, 0.0f));
        // Inactive from the start, so the original tells nothing on frame 1 and serves only to be
        // copied.
        prefab.set_active(false);
        s.root().create_child("Late").local().position = glm::vec3(-0.3f, 0.0f, 0.0f);
    });
    frames(1);
    Node& copy = engine.instantiate(node("/Crate"));
    copy.set_active(true);
    // Set before the next frame, since that frame's physics is where the copy hears its enter.
    copy.get_component<ContactLog>()->journal = &journal;
    frames(1);
    node("/Late").add_component<BoxCollider>();
    node("/Late").add_component<ContactLog>().journal = &journal;
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Pad.enter:Crate@2", "Crate.enter:Pad@2", "Pad.enter:Late@3",
                                     "Late.enter:Pad@3"));
}

TEST_F(Physics, DestroyedCollidersAndBodiesLeaveAndTheRestStays) {
    scene([&](Scene& s) {
        box(s.root(), "Pad", glm::vec3(0.0f), {.trigger = true});
        Node& two = box(s.root(), "Two", glm::vec3(0.0f, 5.0f, 0.0f)); // its first box is far above the pad
        // A second collider on the same node: the node is at y 5 and the centre 5 below it, so
        // this box lies on the pad at y 0 while the first stays up at y 5. Being added after the
        // log, it is the node's last component.
        two.add_component<BoxCollider>().set_center(glm::vec3(0.0f, -5.0f, 0.0f));
        box(s.root(), "Faller", glm::vec3(10.0f, 5.0f, 0.0f), {.body = Body::Dynamic, .gravity = true});
    });
    frames(2);
    EXPECT_THAT(journal, ElementsAre("Pad.enter:Two@1", "Two.enter:Pad@1"));
    const float falling = node("/Faller").position().y;
    EXPECT_LT(falling, 5.0f);
    // The box on the pad goes: the contact ends; the node's other box stays in the world.
    engine.destroy(*node("/Two").components().back());
    engine.destroy(*node("/Faller").get_component<Rigidbody>());
    frames(2); // gone at the end of frame 3
    EXPECT_THAT(journal,
                ElementsAre("Pad.enter:Two@1", "Two.enter:Pad@1", "Pad.exit:Two@4", "Two.exit:Pad@4"));
    // Taken after the body is gone. Comparing it exactly ten frames later shows that the physics
    // no longer writes to the node.
    const float stopped = node("/Faller").position().y;
    frames(10);
    EXPECT_EQ(node("/Faller").position().y, stopped) << "a bare collider now, it stays where it is";
    // Brings the remaining first box down onto the pad, which proves that destroying the other one
    // did not take it along. Fourteen frames have run by now (2 + 2 + 10), so the enters come at
    // 15.
    node("/Two").set_position(glm::vec3(0.0f));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("Pad.enter:Two@1", "Two.enter:Pad@1", "Pad.exit:Two@4", "Two.exit:Pad@4",
                                     "Pad.enter:Two@15", "Two.enter:Pad@15"));
}

TEST_F(Physics, SceneLoadDropsContactsWithoutExitsAndStartsAfresh) {
    // Kept in a variable because the same scene is built twice; the second build must behave like
    // the first even though names and places are identical.
    auto build = [&](Scene& s) {
        box(s.root(), "A", glm::vec3(0.0f), {.trigger = true});
        box(s.root(), "B", glm::vec3(0.5f, 0.0f, 0.0f));
    };
    scene(build);
    frames(1);
    // Replaces A and B while they are in contact. No exit may be told for the old nodes, here or
    // in the next frame, and the new pair must enter as if there had been no contact before.
    scene(build);
    EXPECT_THAT(journal, ElementsAre("A.enter:B@1", "B.enter:A@1"));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("A.enter:B@1", "B.enter:A@1", "A.enter:B@2", "B.enter:A@2"));
}

// --- bodies

TEST_F(Physics, KinematicBodyMadeDynamicFallsAndRestsOnTheGround) {
    // The ground is 1 thick with its centre at y -0.5, so its top is at y 0 and a unit crate rests
    // with its centre at 0.5. The crate has gravity switched on but is kinematic, so for now it
    // must hang at y 3.
    scene([&](Scene& s) {
        box(s.root(), "Ground", glm::vec3(0.0f, -0.5f, 0.0f), {.size = {10.0f, 1.0f, 10.0f}});
        box(s.root(), "Crate", glm::vec3(0.0f, 3.0f, 0.0f), {.body = Body::Kinematic, .gravity = true});
    });
    Node& crate = node("/Crate");
    frames(30);
    EXPECT_EQ(crate.position(), glm::vec3(0.0f, 3.0f, 0.0f));
    crate.get_component<Rigidbody>()->set_kinematic(false);
    // Set together with the switch to dynamic, so the crate is now free to fall and only the
    // stopped time holds it.
    engine.set_time_scale(0.0f);
    frames(30);
    EXPECT_EQ(crate.position(), glm::vec3(0.0f, 3.0f, 0.0f)) << "nothing moves at time scale 0";
    EXPECT_THAT(journal, IsEmpty());
    engine.set_time_scale(1.0f);
    // Falling the 2.5 units to the ground takes about 0.7 s, or 43 frames; the rest of the five
    // seconds is for settling.
    frames(300);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate.position().x, 0.0f, 0.01f);
    // The absolute value is needed because q and -q are the same rotation; a dot product near 1 or
    // near -1 both mean unturned.
    EXPECT_NEAR(std::abs(glm::dot(crate.rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-3f);
    // The landing frame is left open, so only the text up to @ is matched. There must still be
    // exactly two lines: settling and resting on the ground may not tell the collision again.
    EXPECT_THAT(journal, UnorderedElementsAreArray({::testing::StartsWith("Ground.collide:Crate@"),
                                                    ::testing::StartsWith("Crate.collide:Ground@")}));
    // Resting long enough for Bullet to put it to sleep: taking the ground away still drops it.
    node("/Ground").get_component<BoxCollider>()->set_enabled(false);
    // The ground's top was at y 0, so a centre below 0 can only be reached if the crate woke and
    // fell through where it had been.
    frames(30);
    EXPECT_LT(crate.position().y, 0.0f);
}

TEST_F(Physics, FrameRateDoesNotChangeTheRun) {
    // Simulates one second at the given rate in an engine of its own: fps steps of 1/fps each.
    // Runs at different rates thus cover the same time and share no state.
    auto drop = [](double fps) {
        Stack s;
        s.scene([&](Scene& scene) {
            s.box(scene.root(), "Crate", glm::vec3(0.0f, 10.0f, 0.0f),
                  {.body = Body::Dynamic, .gravity = true});
        });
        for (int i = 0; i < static_cast<int>(fps); ++i)
            s.engine.step(1.0 / fps);
        return s.node("/Crate").position();
    };
    const glm::vec3 at_60 = drop(60.0);
    // The formula gives 10 - 4.905 = 5.095. The tolerance allows for integration in steps, which
    // does not match the formula exactly.
    EXPECT_NEAR(at_60.y, 10.0f - 0.5f * 9.81f, 0.2f) << "a second of free fall";
    // Compared for equality, not nearness: the rates lie below and above 60, and several, such as
    // 50 and 144, do not divide evenly into it or by it. The crate must end in the very same
    // place.
    for (double fps : {30.0, 20.0, 15.0, 50.0, 75.0, 120.0, 144.0, 240.0})
        EXPECT_EQ(drop(fps), at_60) << fps;
}

// A crate high over the ground, and a post beside where it will land.
Node& crate_over_ground_by_post(Stack& stack, Scene& s) {
    // The post spans x 2 to 3 and y 0 to 1, clear of the crate, which falls along x 0 and is half
    // a unit wide to either side. Only something reaching further out from the crate can touch it.
    stack.box(s.root(), "Ground", glm::vec3(0.0f, -0.5f, 0.0f), {.size = {10.0f, 1.0f, 10.0f}});
    stack.box(s.root(), "Post", glm::vec3(2.5f, 0.5f, 0.0f));
    return stack.box(s.root(), "Crate", glm::vec3(0.0f, 6.0f, 0.0f),
                     {.body = Body::Dynamic, .gravity = true});
}

TEST_F(Physics, TriggerOnAFallingBodyMovesWithItInTheSamePhase) {
    scene([&](Scene& s) {
        Node& crate = crate_over_ground_by_post(*this, s);
        // A second collider on the node that has the Rigidbody, so it belongs to the body and
        // moves with it. As a trigger it does not get caught on the post.
        auto& reach = crate.add_component<BoxCollider>();
        reach.set_trigger(true);
        reach.set_size(glm::vec3(5.0f, 1.0f, 1.0f));
    });
    // The reach box spans x -2.5..2.5, so it overlaps the post (x 2..3, y 0..1) once the crate is below
    // y 1.5.
    const int first_low_frame = frames_until([&] { return node("/Crate").position().y < 1.5f; });
    // Rules out 0, the crate not getting low enough in time, and 1, which would mean it started
    // low and no fall was tested.
    ASSERT_GT(first_low_frame, 1);
    const std::string at = "@" + std::to_string(first_low_frame);
    // The enter must carry the very frame in which the crate is first seen low, so triggers are
    // compared with where the step has just put the body. The crate is still above the ground
    // then, so no collision lines are mixed in.
    EXPECT_THAT(journal, ElementsAre("Crate.enter:Post" + at, "Post.enter:Crate" + at));
}

// A collider on a child node is no part of the body: it follows the body's node at the next phase.
TEST_F(Physics, TriggerOnAChildOfAFallingBodyFollowsItAPhaseLater) {
    scene([&](Scene& s) {
        Node& crate = crate_over_ground_by_post(*this, s);
        // The same reach box, but on a child node with a collider of its own. It overlaps the
        // crate itself too, hence the two enters at frame 1 that the previous test does not have.
        box(crate, "Reach", glm::vec3(0.0f), {.trigger = true, .size = {5.0f, 1.0f, 1.0f}});
    });
    const int first_low_frame = frames_until([&] { return node("/Crate").position().y < 1.5f; });
    ASSERT_GT(first_low_frame, 1);
    // One frame more than in the previous test: the child's box is brought to the crate's new
    // place at the start of the next phase, so its enter is expected at first_low_frame + 1.
    frames(1);
    const std::string at = "@" + std::to_string(first_low_frame + 1);
    EXPECT_THAT(journal, ElementsAre("Reach.enter:Crate@1", "Crate.enter:Reach@1", "Reach.enter:Post" + at,
                                     "Post.enter:Reach" + at));
    // A ray straight down through the reach box's far end meets it where the crate has fallen to.
    const auto hit = physics.raycast(glm::vec3(-2.2f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 20.0f);
    ASSERT_TRUE(hit.has_value());
    // At x -2.2 the ray passes the crate, which ends at -0.5, and the post on the other side.
    // Reach is the first thing it can meet, above the ground.
    EXPECT_EQ(hit->node.get(), &node("/Crate/Reach"));
    EXPECT_NEAR(hit->point.y, node("/Crate").position().y + 0.5f, 0.05f);
}

TEST_F(Physics, DynamicBodyOnAChildNodeKeepsItsWorldPose) {
    // Holder is at (2, 1, 0) with scale 2, so the crate's local (0, 1, 0) is world (2, 3, 0). The
    // simulated pose is a world pose and has to be turned back into a local one on its way to the
    // node.
    scene([&](Scene& s) {
        box(s.root(), "Ground", glm::vec3(0.0f, -0.5f, 0.0f), {.size = {10.0f, 1.0f, 10.0f}});
        Node& holder = s.root().create_child("Holder");
        holder.local().position = glm::vec3(2.0f, 1.0f, 0.0f);
        holder.local().scale = glm::vec3(2.0f);
        box(holder, "Crate", glm::vec3(0.0f, 1.0f, 0.0f), {.body = Body::Dynamic, .gravity = true});
    });
    frames(240);
    // Scaled by its parent the crate is 2 units tall, so it rests with its centre 1 above the ground.
    EXPECT_NEAR(node("/Holder/Crate").position().y, 1.0f, 0.02f);
    // Local x is 0 while world x is 2; writing the world pose straight into the local one, or the
    // reverse, would show here.
    EXPECT_NEAR(node("/Holder/Crate").position().x, 2.0f, 0.01f);
}

// Grows the crate when its trigger contact ends: a rearm's exit hook runs after the phase's sync, before the
// step and the write-back.
class Grower : public BehaviourOf<Grower> {
public:
    static constexpr const char* type_name = "Grower";
    static void describe(TypeBuilder<Grower>&) {}
    // Set by the test when it builds the scene, before the first frame; the hook uses it without a
    // check.
    Node* crate = nullptr;

protected:
    // Changes another node, not its own, and sets a fixed size, so a second exit would alter
    // nothing further.
    void on_trigger_exit(Node&) override { crate->local().scale = glm::vec3(4.0f); }
};

TEST_F(Physics, ABodyRescaledJustBeforeItsWriteBackGrowsInThePhysicsToo) {
    types.add<Grower>();
    scene([&](Scene& s) {
        // Reach and Pet overlap and provide the contact whose exit runs the Grower. Crate and Gate
        // stand apart: the crate spans x 4.5 to 5.5, the gate 6.7 to 7.7. At scale 4 the crate
        // spans 3 to 7 and reaches into the gate.
        box(s.root(), "Reach", glm::vec3(0.0f), {.trigger = true});
        Node& pet = box(s.root(), "Pet", glm::vec3(0.6f, 0.0f, 0.0f));
        Node& crate = box(s.root(), "Crate", glm::vec3(5.0f, 0.0f, 0.0f), {.body = Body::Dynamic});
        pet.add_component<Grower>().crate = &crate;
        box(s.root(), "Gate", glm::vec3(7.2f, 0.0f, 0.0f), {.trigger = true});
    });
    frames(2);
    // Asked for after frame 2, so the exit hook rescales the crate during frame 3; the physics
    // must show the new size from frame 4, the stamp expected for the gate.
    node("/Reach").get_component<BoxCollider>()->request_rearm();
    journal.clear();
    frames(3);
    // Checks that the hook ran and that writing the body's pose back did not undo the scale;
    // without that the following checks would mean little.
    ASSERT_EQ(node("/Crate").lossy_scale(), glm::vec3(4.0f));
    // Four units wide now, the crate reaches the gate and the ray 1.5 units from its centre.
    EXPECT_THAT(journal, ::testing::Contains("Gate.enter:Crate@4"));
    // x 6.5 lies inside the grown crate (up to 7), outside the old one (up to 5.5) and short of
    // the gate (from 6.7), so only the new size can be hit.
    const auto hit = physics.raycast(glm::vec3(6.5f, 10.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node.get(), &node("/Crate"));
}

// Everything a run leaves behind, bit for bit.
std::vector<float> run_pile(int frames) {
    Stack s;
    s.scene([&](Scene& scene) {
        s.box(scene.root(), "Ground", glm::vec3(0.0f, -0.5f, 0.0f), {.size = {20.0f, 1.0f, 20.0f}});
        // The crates stand 1.1 apart in height, slightly off centre and turned by differing
        // amounts, so the pile topples into many contacts, where a difference in the order of
        // calculation would soon show. They may share a name because none is looked up by path.
        for (int i = 0; i < 12; ++i) {
            const float f = static_cast<float>(i);
            Node& n = s.box(scene.root(), "Crate",
                            glm::vec3(0.3f * std::sin(f), 1.0f + 1.1f * f, 0.2f * std::cos(f)),
                            {.body = Body::Dynamic, .gravity = true});
            n.local().rotation = euler_degrees({7.0f * f, 13.0f * f, 0.0f});
        }
        s.box(scene.root(), "Sweeper", glm::vec3(-6.0f, 0.5f, 0.0f), {.body = Body::Kinematic});
    });
    for (int i = 0; i < frames; ++i) {
        // Moves 0.04 per frame from x -6, so 300 frames take it to 5.96, right across the place
        // where the crates land.
        s.node("/Sweeper").set_position(glm::vec3(-6.0f + 0.04f * static_cast<float>(i), 0.5f, 0.0f));
        s.frames(1);
    }
    std::vector<float> out;
    // Seven floats per child of the root in tree order: Ground is child 0, the crates are 1 to 12,
    // Sweeper is 13. Position comes first, so 7 * 12 + 1 is the y of the last crate.
    for (const auto& n : s.engine.scene().root().children()) {
        const glm::vec3 p = n->position();
        const glm::quat q = n->rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    // Adds how many hooks were heard, so two runs with equal poses but different contacts would
    // still differ.
    out.push_back(static_cast<float>(s.journal.size()));
    return out;
}

TEST(PhysicsRuns, AreBitIdenticalInTwoEngines) {
    const std::vector<float> first = run_pile(300);
    const std::vector<float> second = run_pile(300);
    // Must hold before memcmp, which reads as many bytes from the second run as the first one has.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, which is stricter than comparing floats: 0 and -0 count as different here.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The pile really fell, so the comparison compares something: the top crate started at y = 13.1.
    EXPECT_LT(first[7 * 12 + 1], 12.0f);
}

// --- rays

struct RayCase {
    const char* name;
    // Runs after the first frame and just before the ray, with no frame between, so the ray itself
    // has to notice the change.
    std::function<void(Stack&)> change;
    const char* expected; // nullptr: no hit
};

const RayCase kRayCases[] = {
    {"NearestBoxWins", [](Stack&) {}, "Near"},
    {"DisabledColliderIsSkipped",
     [](Stack& s) { s.node("/Near").get_component<BoxCollider>()->set_enabled(false); }, "Far"},
    {"InactiveNodeIsSkipped", [](Stack& s) { s.node("/Near").set_active(false); }, "Far"},
    {"TriggersAreHit", [](Stack& s) { s.node("/Near").get_component<BoxCollider>()->set_trigger(true); },
     "Near"},
    {"MovedSinceTheLastPhaseIsSeenWhereItIsNow",
     [](Stack& s) { s.node("/Near").set_position(glm::vec3(0.0f, 40.0f, 0.0f)); }, "Far"},
    {"BoxHoldingTheCameraIsNotHit",
     [](Stack& s) {
         // Spans z -11.5 to -8.5 around the camera at z -10, so the ray starts inside it. The ray
         // must pass out through it and still find Near.
         s.box(s.engine.scene().root(), "Around", glm::vec3(0.0f, 1.0f, -10.0f), {.size = glm::vec3(3.0f)});
     },
     "Near"},
    {"NothingLeft",
     [](Stack& s) {
         s.node("/Near").set_active(false);
         s.node("/Far").get_component<BoxCollider>()->set_enabled(false);
     },
     nullptr},
};

class PointerRay : public ::testing::TestWithParam<RayCase>, protected Stack {};

// The camera at (0, 1, -10) is not turned and looks along +z, so the canvas centre gives a ray at
// x 0 and y 1 through the middle of both boxes, with Near in front of Far.
TEST_P(PointerRay, HitsTheNearestEnabledColliderThroughTheCanvasCentre) {
    scene([&](Scene& s) {
        Node& eye = s.root().create_child("Camera");
        eye.local().position = glm::vec3(0.0f, 1.0f, -10.0f);
        eye.add_component<Camera>().isMain = true;
        box(s.root(), "Far", glm::vec3(0.0f, 1.0f, 5.0f), {.size = glm::vec3(4.0f)});
        box(s.root(), "Near", glm::vec3(0.0f, 1.0f, 0.0f));
    });
    frames(1);
    GetParam().change(*this);
    const auto hit = physics.pointer_raycast({kCanvasWidth / 2.0f, kCanvasHeight / 2.0f});
    if (!GetParam().expected) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->node.get(), nullptr);
    EXPECT_EQ(hit->node.get()->name(), GetParam().expected);
    // The face turned to the camera: Near is a unit box at z 0, so 0 - 0.5; Far has size 4 at z 5,
    // so 5 - 2 = 3.
    const float face_z = hit->node.get()->name() == "Near" ? -0.5f : 3.0f;
    EXPECT_NEAR(hit->point.z, face_z, 1e-4f);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PointerRay, ::testing::ValuesIn(kRayCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct LensCase {
    glm::vec3 eye;
    glm::vec3 euler_degrees;
    float fov;
    glm::vec3 world;
};

// From an unturned camera to one tilted on all three axes and one looking steeply down, with
// differing fields of view. In the first row the point is 8 ahead and 1 up; at 60 degrees that is
// 1.732 * 1 / 8 = 0.217 in clip space, so it lies at (1 - 0.217) / 2 = 0.392 of the canvas height.
const LensCase kLensCases[] = {
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 60.0f, {2.0f, 1.0f, 8.0f}},
    {{0.0f, 4.0f, -10.0f}, {15.0f, 0.0f, 0.0f}, 60.0f, {-2.5f, 0.5f, 0.0f}},
    {{3.0f, 2.0f, 1.0f}, {-20.0f, 130.0f, 10.0f}, 45.0f, {8.0f, 2.0f, -3.0f}},
    {{-1.0f, 8.0f, 2.0f}, {70.0f, -30.0f, 0.0f}, 90.0f, {1.0f, 0.0f, 5.0f}},
};

TEST_F(Physics, CanvasPointsMatchGlmLookAtAndRaysRoundTrip) {
    scene([&](Scene& s) { s.root().create_child("Camera").add_component<Camera>(); });
    Node& eye = node("/Camera");
    Camera& camera = *eye.get_component<Camera>();
    for (const LensCase& c : kLensCases) {
        SCOPED_TRACE(&c - kLensCases);
        eye.local().position = c.eye;
        eye.local().rotation = euler_degrees(c.euler_degrees);
        camera.fieldOfView = c.fov;
        // A camera here looks along its node's +z. glm::lookAt works from points, so the direction
        // is added to the eye to give it a target.
        const glm::vec3 forward = eye.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // The expected point is worked out with GLM alone, independent of canvas_point, so an
        // error in the tested code is not repeated in the expectation. fieldOfView goes in as the
        // vertical angle in degrees.
        const glm::mat4 clip_from_world =
            glm::perspective(glm::radians(c.fov), kCanvasWidth / kCanvasHeight, camera.nearClip,
                             camera.farClip) *
            glm::lookAt(c.eye, c.eye + forward, eye.rotation() * glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::vec4 clip = clip_from_world * glm::vec4(c.world, 1.0f);
        // After the division by w both axes run from -1 to 1. Canvas y grows downwards while clip
        // y grows upwards, hence 1 - y for the height but x + 1 for the width.
        const glm::vec2 expected((clip.x / clip.w + 1.0f) * 0.5f * kCanvasWidth,
                                 (1.0f - clip.y / clip.w) * 0.5f * kCanvasHeight);

        const auto at = canvas_point(camera, c.world);
        ASSERT_TRUE(at.has_value());
        EXPECT_NEAR(at->x, expected.x, 0.05f);
        EXPECT_NEAR(at->y, expected.y, 0.05f);
        const auto ray = canvas_ray(camera, *at);
        ASSERT_TRUE(ray.has_value());
        const glm::vec3 to_point = c.world - ray->origin;
        // For a direction of length 1, the length of this cross product is the distance from the
        // point to the ray's line. It does not tell ahead from behind, so the next check does.
        EXPECT_NEAR(glm::length(glm::cross(to_point, ray->direction)), 0.0f, 1e-3f)
            << "the ray passes the point";
        EXPECT_GT(glm::dot(to_point, ray->direction), 0.0f);
        // Measures depth along the view direction, not distance from the eye: away from the
        // centre, a point on the near plane is further from the eye than nearClip.
        EXPECT_NEAR(glm::dot(ray->origin - c.eye, forward), camera.nearClip, 1e-5f)
            << "starts on the near plane";
        EXPECT_FALSE(canvas_point(camera, c.eye - forward).has_value()) << "behind the camera";
    }
}

TEST_F(Physics, WorldToCanvasToRayHitsTheBoxThere) {
    scene([&](Scene& s) {
        Node& eye = s.root().create_child("Camera");
        eye.local().position = glm::vec3(0.0f, 4.0f, -10.0f);
        eye.local().rotation = euler_degrees({15.0f, 0.0f, 0.0f});
        eye.add_component<Camera>().isMain = true;
        box(s.root(), "Left", glm::vec3(-2.5f, 0.5f, 0.0f));
        box(s.root(), "Right", glm::vec3(2.5f, 0.5f, 0.0f));
    });
    // The same camera that pointer_raycast picks for itself, so the canvas point and the ray
    // belong to one view.
    const Camera& camera = *main_camera(engine.scene());
    for (const char* name : {"Left", "Right"}) {
        // Projects the box's centre, so the ray back passes through its middle and the other box,
        // 5 units to the side, cannot be hit instead.
        const auto at = canvas_point(camera, node(("/" + std::string(name)).c_str()).position());
        ASSERT_TRUE(at.has_value());
        const auto hit = physics.pointer_raycast(*at);
        ASSERT_TRUE(hit.has_value()) << name;
        EXPECT_EQ(hit->node.get()->name(), name);
    }
    // Looking down +Z with +Y up, world -X is on the canvas right (glm::lookAt's right is forward x up).
    EXPECT_GT(canvas_point(camera, node("/Left").position())->x, kCanvasWidth / 2.0f);
}

TEST_F(Physics, BadRaysAndCamerasGiveNothing) {
    scene([&](Scene& s) {
        box(s.root(), "A", glm::vec3(0.0f));
        s.root().create_child("Camera").add_component<Camera>().isMain = true;
    });
    const float nan = std::nanf("");
    // In order: a direction of zero, a NaN in the origin, one in the direction, a negative
    // distance, a NaN distance, and a sound ray that is too short. The box's face is at z -0.5,
    // 4.5 from the start, so 4 misses it.
    const struct {
        glm::vec3 origin, direction;
        float max_distance;
    } rays[] = {
        {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, 10.0f}, {{nan, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 10.0f},
        {{0.0f, 0.0f, -5.0f}, {0.0f, nan, 1.0f}, 10.0f},  {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, -1.0f},
        {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, nan},   {{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 4.0f},
    };
    for (const auto& r : rays)
        EXPECT_FALSE(physics.raycast(r.origin, r.direction, r.max_distance).has_value());
    // 4.6 just reaches the face at 4.5. The direction has length 2, so callers need not normalise
    // it.
    EXPECT_TRUE(physics.raycast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 2.0f}, 4.6f).has_value())
        << "any length works";

    Camera& camera = *node("/Camera").get_component<Camera>();
    // Angles at and beyond the ends of the usable range, and NaN. Both directions of the
    // conversion must decline, not return a point or ray made of infinities.
    for (float fov : {0.0f, -10.0f, 180.0f, nan}) {
        camera.fieldOfView = fov;
        EXPECT_FALSE(canvas_ray(camera, {640.0f, 360.0f}).has_value()) << fov;
        EXPECT_FALSE(canvas_point(camera, glm::vec3(0.0f, 0.0f, 5.0f)).has_value()) << fov;
    }
    // Back to a good angle, so that the zero near clip is the sole reason for the next refusal;
    // nearClip is restored in the same way before the NaN point.
    camera.fieldOfView = 60.0f;
    camera.nearClip = 0.0f;
    EXPECT_FALSE(canvas_ray(camera, {640.0f, 360.0f}).has_value());
    camera.nearClip = 0.1f;
    EXPECT_FALSE(canvas_ray(camera, {nan, 360.0f}).has_value());
    // With its only camera inactive the scene has no main camera, so a pointer ray has nothing to
    // start from and gives no hit.
    node("/Camera").set_active(false);
    EXPECT_EQ(main_camera(engine.scene()), nullptr);
    EXPECT_FALSE(physics.pointer_raycast({640.0f, 360.0f}).has_value());
}

// The main camera is the first main camera in tree order on an active node, each node's first camera only,
// however the cameras were made, switched or moved about, and only of the scene asked about.
TEST_F(Physics, MainCameraIsTheFirstInTreeOrderOfTheActiveMainOnes) {
    // A second engine on the same services with a main camera of its own throughout. It must not
    // be picked for the scene under test, which begins with no main camera.
    Engine other{services()};
    other.replace_scene("Other", 0,
                        [](Scene& s) { s.root().create_child("Eye").add_component<Camera>().isMain = true; });
    scene([&](Scene& s) {
        Node& rig = s.root().create_child("Rig");
        rig.create_child("Low").add_component<Camera>();
        s.root().create_child("Top").add_component<Camera>();
        Node& pair = s.root().create_child("Pair");
        pair.add_component<Camera>();
        pair.add_component<Camera>().isMain = true; // not its node's first camera: never the main one
    });
    const auto cam = [&](const char* path) { return node(path).get_component<Camera>(); };
    const auto main_name = [&]() -> std::string {
        const Camera* camera = main_camera(engine.scene());
        return camera ? camera->node().path() : "";
    };
    // The steps build on one another: each change is applied to the tree that the earlier ones
    // left, so their order matters and a step cannot be moved or dropped alone.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expect;
    };
    // A parent comes before its children, whenever their cameras were made: Rig's own camera beats
    // Low, and Top beats First below it. Moving Rig under Pair puts it after Top, so Top wins
    // although Rig is still marked main. When Top is off and First is gone, Pair's second camera
    // does not count, and the search goes on to Pair/Rig.
    const Step steps[] = {
        {"none is main", [] {}, ""},
        {"one made main", [&] { cam("/Top")->isMain = true; }, "/Top"},
        {"one earlier in the tree made main", [&] { cam("/Rig/Low")->isMain = true; }, "/Rig/Low"},
        {"its parent deactivated", [&] { node("/Rig").set_active(false); }, "/Top"},
        {"back", [&] { node("/Rig").set_active(true); }, "/Rig/Low"},
        {"a parent's own camera made after it", [&] { node("/Rig").add_component<Camera>().isMain = true; },
         "/Rig"},
        {"moved after the others", [&] { node("/Rig").set_parent(&node("/Pair")); }, "/Top"},
        {"a camera made last, below the main one",
         [&] { node("/Top").create_child("First").add_component<Camera>().isMain = true; }, "/Top"},
        {"the top one switched off", [&] { cam("/Top")->isMain = false; }, "/Top/First"},
        {"its component destroyed",
         [&] {
             // A destroyed component stays until the end of a frame, so one has to run before the
             // next camera can be expected.
             engine.destroy(*cam("/Top/First"));
             frames(1);
         },
         "/Pair/Rig"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(main_name(), step.expect) << step.what;
    }
    // None of the steps touched the other engine, so its camera must still be found.
    ASSERT_NE(main_camera(other.scene()), nullptr);
    EXPECT_EQ(main_camera(other.scene())->node().path(), "/Eye");
}

TEST_F(Physics, UnusableSizesAndMassesAreLoggedNotSimulated) {
    scene([&](Scene& s) {
        box(s.root(), "Ground", glm::vec3(0.0f, -0.5f, 0.0f), {.size = {10.0f, 1.0f, 10.0f}});
        box(s.root(), "Broken", glm::vec3(0.0f, 2.0f, 0.0f), {.trigger = true});
        box(s.root(), "Weightless", glm::vec3(3.0f, 2.0f, 0.0f), {.body = Body::Dynamic, .gravity = true});
    });
    // Both values are spoilt after the scene is built but before its first frame, so the
    // simulation does not see a good value first.
    node("/Broken").get_component<BoxCollider>()->set_size(glm::vec3(std::nanf(""), 1.0f, 1.0f));
    node("/Weightless").get_component<Rigidbody>()->set_mass(-2.0f);
    // Two seconds, while the fall of 1.5 units from y 2 to 0.5 takes about 0.55, so the body has
    // time to land and come to rest.
    frames(120);
    EXPECT_TRUE(log.contains("physics: /Broken has a pose or collider size that is not a number"));
    EXPECT_TRUE(log.contains(
        "physics: /Weightless has a Rigidbody mass of -2; it needs a positive number, so 1 is used"));
    EXPECT_NEAR(node("/Weightless").position().y, 0.5f, 0.02f) << "falls as a body of mass 1";
    // Broken may add no lines of its own: a box whose size is not a number takes part in no
    // contact.
    EXPECT_THAT(journal, UnorderedElementsAreArray({::testing::StartsWith("Ground.collide:Weightless@"),
                                                    ::testing::StartsWith("Weightless.collide:Ground@")}));
}

// --- contacts begun and ended by hand (the console's touch and untouch)

TEST_F(Physics, BegunContactHoldsUntilEndedAndEndedOneStaysQuietWhileOverlapping) {
    // Ghost has no collider and is there to be refused. The others start 5 apart from Pad, so the
    // first contact can only come from begin_contact.
    scene([&](Scene& s) {
        box(s.root(), "Pad", glm::vec3(0.0f), {.trigger = true});
        box(s.root(), "Horse", glm::vec3(5.0f, 0.0f, 0.0f));
        box(s.root(), "Wall", glm::vec3(-5.0f, 0.0f, 0.0f));
        s.root().create_child("Ghost");
    });
    Node& pad = node("/Pad");
    Node& horse = node("/Horse");
    frames(1);
    // Told during the call, so the enters carry frame 1, the last one run. The pair counts in
    // either order: begun as pad and horse, it is found and later ended as horse and pad.
    EXPECT_TRUE(physics.begin_contact(pad, horse));
    EXPECT_TRUE(physics.in_contact(horse, pad));
    frames(2); // apart, but held
    horse.set_position(glm::vec3(0.5f, 0.0f, 0.0f));
    frames(2); // now really over it: no second enter
    // Ends the contact while the boxes overlap, after frames 2 to 5, so the exits are stamped 5.
    // The physics must then not reopen it just because it still sees the overlap.
    EXPECT_TRUE(physics.end_contact(horse, pad));
    EXPECT_FALSE(physics.in_contact(pad, horse));
    frames(2); // still overlapping: quiet
    // The real parting tells nothing, since the exit was already heard, but it clears the pair so
    // that the next overlap counts as new. Frames 6 to 9 are therefore silent and the enters come
    // at 10.
    horse.set_position(glm::vec3(5.0f, 0.0f, 0.0f));
    frames(2); // real separation: no second exit
    horse.set_position(glm::vec3(0.5f, 0.0f, 0.0f));
    frames(1); // back in: a fresh enter
    EXPECT_THAT(journal, ElementsAre("Pad.enter:Horse@1", "Horse.enter:Pad@1", "Pad.exit:Horse@5",
                                     "Horse.exit:Pad@5", "Pad.enter:Horse@10", "Horse.enter:Pad@10"));
    journal.clear();

    // Two solids: a collision enter, and nothing to tell at the end.
    EXPECT_TRUE(physics.begin_contact(node("/Wall"), node("/Horse")));
    // Returns true because there was a contact to end, though nobody is told: collisions have no
    // exit hook. It must be gone afterwards, as a second end_contact is refused below.
    EXPECT_TRUE(physics.end_contact(node("/Wall"), node("/Horse")));
    EXPECT_THAT(journal, ElementsAre("Wall.collide:Horse@10", "Horse.collide:Wall@10"));
    journal.clear();

    // Requests that make no sense change nothing.
    EXPECT_FALSE(physics.begin_contact(pad, pad));
    // Refused because Ghost has no collider. The next is refused because that contact has already
    // ended, and the last because the wall's collider is disabled.
    EXPECT_FALSE(physics.begin_contact(pad, node("/Ghost")));
    EXPECT_FALSE(physics.end_contact(node("/Wall"), node("/Horse")));
    node("/Wall").get_component<BoxCollider>()->set_enabled(false);
    EXPECT_FALSE(physics.begin_contact(pad, node("/Wall")));
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Physics, BegunContactEndsWhenASideDropsOut) {
    scene([&](Scene& s) {
        box(s.root(), "Pad", glm::vec3(0.0f), {.trigger = true});
        box(s.root(), "Horse", glm::vec3(5.0f, 0.0f, 0.0f));
        box(s.root(), "Foal", glm::vec3(-5.0f, 0.0f, 0.0f));
    });
    frames(1);
    // The node passed first hears it first: Pad here, Foal in the next call. The expected order of
    // the enters depends on this.
    ASSERT_TRUE(physics.begin_contact(node("/Pad"), node("/Horse")));
    ASSERT_TRUE(physics.begin_contact(node("/Foal"), node("/Pad")));
    // Horse's collider is disabled first but its contact ends later: that waits for frame 2 and
    // tells both sides. Foal's deactivation is told at once, stamped 1, and to Pad alone. The
    // exits therefore come in the reverse order of the changes.
    node("/Horse").get_component<BoxCollider>()->set_enabled(false);
    node("/Foal").set_active(false);
    frames(1);
    EXPECT_THAT(journal,
                ElementsAre("Pad.enter:Horse@1", "Horse.enter:Pad@1", "Foal.enter:Pad@1", "Pad.enter:Foal@1",
                            "Pad.exit:Foal@1", "Pad.exit:Horse@2", "Horse.exit:Pad@2"));
}

// Rays cast one after another without a frame between them still see each change made in between, the
// ones that leave every other node where it was included; setting a node to the pose it has moves nothing.
// Each way of changing a collider, a body or a node's place is here: the sync before a ray looks only at
// what it was told changed, so a way it is not told of would leave the ray on the old scene.
struct ChangeBetweenRays {
    // Free text with spaces, which a GoogleTest name may not contain; the suite names its tests by
    // index and prints this text on a failure.
    const char* what;
    std::function<void(Stack&)> change;
    float x;            // where the second ray runs, along z at this x
    const char* expect; // the node it hits, "" for none
};

// Sets a field through the component's type description and not its setter, which is another way
// for a change to arrive. It returns void because ASSERT_NE leaves the function with a plain
// return.
void set_field(Component& component, const char* field, const Value& value) {
    const FieldInfo* info = component.type_info().find_field(field);
    ASSERT_NE(info, nullptr) << field;
    info->set(component, value);
}

BoxCollider& collider_of(Stack& s, const char* path) {
    return *s.node(path).get_component<BoxCollider>();
}

class RaysBackToBack : public ::testing::TestWithParam<ChangeBetweenRays>, protected Stack {};

TEST_P(RaysBackToBack, SeeTheSceneAsItStandsNow) {
    scene([&](Scene& s) {
        // More nodes under the group before the post than a sync walks below a moved node: moving the
        // group must still reach the post.
        Node& group = s.root().create_child("Group");
        // The fillers are created before the post, so a walk through the group's children in order
        // comes to it last.
        for (int i = 0; i < 300; ++i)
            group.create_child("Filler");
        box(group, "Post", glm::vec3(0.0f));
        // Spans x 6 to 14, wide enough for a case to turn it off the ray at 13 or grow it onto the
        // ray at 4.5.
        box(s.root(), "Wall", glm::vec3(10.0f, 0.0f, 0.0f), {.size = {8.0f, 1.0f, 1.0f}});
        s.root().create_child("Holder").local().position = glm::vec3(-10.0f, 0.0f, 0.0f);
        box(s.root(), "Floater", glm::vec3(20.0f, 0.0f, 0.0f), {.body = Body::Dynamic}); // no gravity
    });
    // Uses solid_raycast, which passes through triggers and dynamic bodies. Turning a box into
    // either therefore shows as a miss, and making Floater kinematic as a hit.
    const auto hit_at = [&](float x) -> std::string {
        const auto hit = physics.solid_raycast({x, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
        return hit && hit->node.get() ? hit->node.get()->name() : "";
    };
    frames(1);
    // These rays do more than check the start: they make the physics take in the scene as it is,
    // so that a change it is not told of afterwards would leave the next ray on the old state.
    ASSERT_EQ(hit_at(0.0f), "Post");
    ASSERT_EQ(hit_at(13.0f), "Wall");
    ASSERT_EQ(hit_at(20.0f), ""); // a dynamic body lets a solid ray through
    GetParam().change(*this);
    EXPECT_EQ(hit_at(GetParam().x), GetParam().expect) << GetParam().what;
    // The frame's own sync runs now; it must not lose or undo what the ray before it took in.
    frames(1);
    EXPECT_EQ(hit_at(GetParam().x), GetParam().expect) << GetParam().what << ", a frame later";
}

// Rows expecting a miss look where the box was, most others where it now is and was not before.
// Scaled by 6 the post spans -3 to 3, so 2.5 finds it. The wall grown to 12 spans 4 to 16 and is
// hit at 4.5, where the old one, from 6, was not.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaysBackToBack,
    ::testing::Values(
        ChangeBetweenRays{"nothing", [](Stack&) {}, 0.0f, "Post"},
        ChangeBetweenRays{"set to the position it has",
                          [](Stack& s) { s.node("/Group/Post").set_position(glm::vec3(0.0f)); }, 0.0f,
                          "Post"},
        ChangeBetweenRays{"moved by set_position",
                          [](Stack& s) {
                              s.node("/Group/Post").set_position({3.0f, 0.0f, 0.0f});
                          },
                          3.0f, "Post"},
        ChangeBetweenRays{"moved through its local pose",
                          [](Stack& s) { s.node("/Group/Post").local().position.x = 3.0f; }, 0.0f, ""},
        ChangeBetweenRays{"its parent moved",
                          [](Stack& s) {
                              s.node("/Group").set_position({5.0f, 0.0f, 0.0f});
                          },
                          5.0f, "Post"},
        ChangeBetweenRays{"its parent moved through its local pose",
                          [](Stack& s) { s.node("/Group").local().position.x = -4.0f; }, -4.0f, "Post"},
        ChangeBetweenRays{"its parent scaled",
                          [](Stack& s) { s.node("/Group").local().scale = glm::vec3(6.0f); }, 2.5f, "Post"},
        ChangeBetweenRays{"turned so that it lies across the ray",
                          [](Stack& s) {
                              // A quarter turn about y lays the wall's length of 8 along z,
                              // leaving it x 9.5 to 10.5, so the ray at 13 that used to hit it now
                              // passes.
                              s.node("/Wall").set_rotation(
                                  glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
                          },
                          13.0f, ""},
        ChangeBetweenRays{"given another parent",
                          [](Stack& s) { s.node("/Group/Post").set_parent(&s.node("/Holder")); }, -10.0f,
                          "Post"},
        ChangeBetweenRays{"copied under another parent",
                          [](Stack& s) { s.engine.instantiate(s.node("/Group/Post"), &s.node("/Holder")); },
                          -10.0f, "Post"},
        ChangeBetweenRays{"its parent deactivated", [](Stack& s) { s.node("/Group").set_active(false); },
                          0.0f, ""},
        ChangeBetweenRays{"grown",
                          [](Stack& s) { collider_of(s, "/Wall").set_size(glm::vec3(12.0f, 1.0f, 1.0f)); },
                          4.5f, "Wall"},
        ChangeBetweenRays{
            "grown through its description, as scene files and the console set it",
            [](Stack& s) { set_field(collider_of(s, "/Wall"), "size", Value(glm::vec3(12.0f, 1.0f, 1.0f))); },
            4.5f, "Wall"},
        ChangeBetweenRays{"its box moved off the ray by its centre",
                          [](Stack& s) {
                              // Lifts the box to y 2.5 to 3.5 while the node stays in place. The
                              // ray runs at y 0, so it hits only if the new centre is missed.
                              collider_of(s, "/Group/Post").set_center({0.0f, 3.0f, 0.0f});
                          },
                          0.0f, ""},
        ChangeBetweenRays{"made a trigger", [](Stack& s) { collider_of(s, "/Group/Post").set_trigger(true); },
                          0.0f, ""},
        ChangeBetweenRays{
            "made a trigger through its description",
            [](Stack& s) { set_field(collider_of(s, "/Group/Post"), "isTrigger", Value(true)); }, 0.0f, ""},
        ChangeBetweenRays{"disabled", [](Stack& s) { collider_of(s, "/Group/Post").set_enabled(false); },
                          0.0f, ""},
        ChangeBetweenRays{"disabled and enabled again",
                          [](Stack& s) {
                              // Both switches happen with no ray between them. The collider ends
                              // as it began, and the second change must not be lost behind the
                              // first.
                              collider_of(s, "/Group/Post").set_enabled(false);
                              collider_of(s, "/Group/Post").set_enabled(true);
                          },
                          0.0f, "Post"},
        ChangeBetweenRays{"a collider added to a bare node",
                          [](Stack& s) { s.node("/Holder").add_component<BoxCollider>(); }, -10.0f, "Holder"},
        ChangeBetweenRays{
            "given a dynamic body",
            [](Stack& s) { s.node("/Group/Post").add_component<Rigidbody>().set_use_gravity(false); }, 0.0f,
            ""},
        ChangeBetweenRays{
            "a dynamic body made kinematic",
            [](Stack& s) { s.node("/Floater").get_component<Rigidbody>()->set_kinematic(true); }, 20.0f,
            "Floater"},
        ChangeBetweenRays{"a dynamic body made kinematic through its description",
                          [](Stack& s) {
                              set_field(*s.node("/Floater").get_component<Rigidbody>(), "isKinematic",
                                        Value(true));
                          },
                          20.0f, "Floater"},
        ChangeBetweenRays{"changed while out of play, then back",
                          [](Stack& s) {
                              s.node("/Group").set_active(false);
                              // The centre's 3 and the node's 2 add up to x 5, where the ray runs.
                              // With either change lost, the unit box would be at 2 or 3 and the
                              // ray would miss.
                              collider_of(s, "/Group/Post").set_center({3.0f, 0.0f, 0.0f});
                              s.node("/Group/Post").local().position.x = 2.0f;
                              s.node("/Group").set_active(true);
                          },
                          5.0f, "Post"},
        ChangeBetweenRays{"moved, then its collider changed, then moved back",
                          [](Stack& s) {
                              // The post ends in the pose it had at the last ray, so comparing
                              // poses alone would find nothing to do. The size of 2 makes it span
                              // -1 to 1, and the ray at 0.9 misses the old half width of 0.5.
                              Node& post = s.node("/Group/Post");
                              post.set_position({-3.0f, 0.0f, 0.0f});
                              collider_of(s, "/Group/Post").set_size(glm::vec3(2.0f));
                              post.set_position({0.0f, 0.0f, 0.0f});
                          },
                          0.9f, "Post"}),
    [](const auto& row) { return "Case" + std::to_string(row.index); });

// A ray cast, then a change, then another ray, again and again: each ray sees the changes made just before
// it, and nothing from an earlier change is left over or lost.
TEST_F(Physics, RaysBetweenManyChangesEachSeeTheLatest) {
    // Unit boxes 3 apart, so a ray at one post's x cannot touch a neighbour, and a miss means that
    // this very post is out.
    scene([&](Scene& s) {
        for (int i = 0; i < 20; ++i)
            box(s.root(), ("Post" + std::to_string(i)).c_str(),
                glm::vec3(3.0f * static_cast<float>(i), 0.0f, 0.0f));
    });
    frames(1);
    const auto hit_at = [&](float x) -> std::string {
        const auto hit = physics.solid_raycast({x, 0.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
        return hit && hit->node.get() ? hit->node.get()->name() : "";
    };
    for (int round = 0; round < 40; ++round) {
        // 7 and 20 share no factor, so 20 rounds visit each post once, in a scattered order: 0, 7,
        // 14, 1 and so on. The 40 rounds visit each twice, first disabling it and then enabling it
        // again.
        const int i = (round * 7) % 20;
        const std::string name = "Post" + std::to_string(i);
        BoxCollider& collider = *node(("/" + name).c_str()).get_component<BoxCollider>();
        const float x = 3.0f * static_cast<float>(i);
        collider.set_enabled(!collider.enabled());
        EXPECT_EQ(hit_at(x), collider.enabled() ? name : "") << "round " << round;
        // Moves the post by 0, 1 or 2 along the ray, so it stays in the ray's path and the answer
        // must not change. A disabled post is moved as well and must not come back through that.
        node(("/" + name).c_str()).local().position.z = static_cast<float>(round % 3);
        EXPECT_EQ(hit_at(x), collider.enabled() ? name : "") << "round " << round << ", moved";
        // A frame in one round out of five, so some changes have been through a physics phase
        // before the next ray and others have only been seen by rays.
        if (round % 5 == 0) frames(1);
    }
}

} // namespace
} // namespace yearling
