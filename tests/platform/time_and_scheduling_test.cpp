// Game time, delayed calls and timed sequences.
#include "engine_fixture.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Timing = EngineTest;

// Drives the engine frame by frame and checks when delayed calls and sequences run, and what stops
// them. Most tests build a scene with Recorder behaviours, schedule something by operation name,
// step some frames and compare the shared journal, whose timed entries end in the frame they ran
// on, as in "A.Mark@15". Frames last 1/60 s, so a delay of 0.25 s falls due on frame 15. Calls and
// sequences share one scheduler but end under different conditions: deactivating a node ends its
// sequences and leaves its delayed calls pending.
bool has_entry_starting(const Journal& journal, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start of the entry, so a prefix
    // found further in does not count.
    return std::any_of(journal.begin(), journal.end(),
                       [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

TEST_F(Timing, FrameDeltaIsCappedAndScaled) {
    struct Case {
        double real;
        float scale;
        double expected_dt;
    };
    // A real second is capped to 1/3 s, 0.1 s at half scale gives 0.05, and a clock that went
    // backwards gives 0, so game time never runs back.
    const Case cases[] = {{1.0 / 60, 1.0f, 1.0 / 60},
                          {1.0, 1.0f, 1.0 / 3},
                          {0.1, 0.5f, 0.05},
                          {0.1, 0.0f, 0.0},
                          {-1.0, 1.0f, 0.0}};
    for (const Case& c : cases) {
        engine.set_time_scale(c.scale);
        const double before = engine.time();
        engine.step(c.real);
        EXPECT_DOUBLE_EQ(engine.dt(), c.expected_dt) << c.real << " x " << c.scale;
        EXPECT_DOUBLE_EQ(engine.time() - before, c.expected_dt);
    }
}

TEST_F(Timing, DelayedCallRunsOnTheFrameItFallsDue) {
    // 120 frames of 1/60 s sum to a hair under 2 s in floating point; the call must still run on frame 120.
    scene([&](Scene& s) { recorder(s.root().create_child("A")); });
    // Drops the entries made while the scene was built. A.start is still to come, on the first
    // frame.
    journal.clear();
    recorder_at("/A").invoke("Mark", 2.0);
    frames(119);
    EXPECT_THAT(journal, ElementsAre("A.start"));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("A.start", "A.Mark@120"));
}

TEST_F(Timing, DelaysStandStillAtTimeScaleZero) {
    scene([&](Scene& s) { recorder(s.root().create_child("A")); });
    Recorder& a = recorder_at("/A");
    a.invoke("Mark", 0.5);
    a.start_sequence("Steps");
    // Both delays are already pending when time stops. The 600 frames add nothing to them, so Mark
    // (0.5 s, 30 frames) falls due on frame 630 and step1 (1 s, 60 frames) on frame 660.
    engine.set_time_scale(0.0f);
    frames(600);
    EXPECT_EQ(a.count, 600) << "frames still run at scale 0";
    EXPECT_THAT(journal, ElementsAre("A.awake", "A.enable", "A.step0", "A.start"));
    engine.set_time_scale(1.0f);
    frames(60);
    EXPECT_THAT(journal,
                ElementsAre("A.awake", "A.enable", "A.step0", "A.start", "A.Mark@630", "A.step1@660"));
}

TEST_F(Timing, DueCallsRunInDueOrderAndTiesInScheduleOrder) {
    scene([&](Scene& s) {
        recorder(s.root().create_child("A"));
        recorder(s.root().create_child("B"));
    });
    journal.clear();
    // Scheduled first but due last, on frame 30. The three calls due on frame 15 run in the order
    // they were made here, B before A, although A comes first in the scene.
    recorder_at("/A").invoke("Other", 0.5);
    recorder_at("/B").invoke("Mark", 0.25);
    recorder_at("/A").invoke("Mark", 0.25);
    recorder_at("/B").invoke("Other", 0.25);
    frames(60);
    EXPECT_THAT(journal,
                ElementsAre("A.start", "B.start", "B.Mark@15", "A.Mark@15", "B.Other@15", "A.Other@30"));
}

TEST_F(Timing, DelayedCallSurvivesDisableAndDeactivationButNotDestroyOrLoad) {
    struct Case {
        const char* name;
        void (*act)(Engine&, Node&);
        bool runs;
    };
    const Case cases[] = {
        {"disable", [](Engine&, Node& n) { n.get_component<Recorder>()->set_enabled(false); }, true},
        {"deactivate", [](Engine&, Node& n) { n.set_active(false); }, true},
        {"destroy", [](Engine& e, Node& n) { e.destroy(n); }, false},
        {"load", [](Engine& e, Node&) { e.replace_scene("Next", 1, [](Scene&) {}); }, false},
    };
    for (const Case& c : cases) {
        scene([&](Scene& s) { recorder(s.root().create_child("A")); });
        recorder_at("/A").invoke("Mark", 0.1);
        c.act(engine, node("/A"));
        // Cleared after the act, so what counts is a call that runs in the frames that follow. Ten
        // frames are about 0.17 s, enough for the 0.1 s delay.
        journal.clear();
        frames(10);
        EXPECT_EQ(has_entry_starting(journal, "A.Mark@"), c.runs) << c.name;
    }
}

TEST_F(Timing, CancelInvokeDropsPendingCallsOfThatOperation) {
    scene([&](Scene& s) { recorder(s.root().create_child("A")); });
    Recorder& a = recorder_at("/A");
    a.invoke("Mark", 0.1);
    a.invoke("Other", 0.1);
    EXPECT_TRUE(a.is_invoking("Mark"));
    a.cancel_invoke("Mark");
    // The cancel takes effect at once, with no frame in between, and leaves Other to run on frame
    // 6 (0.1 s x 60).
    EXPECT_FALSE(a.is_invoking("Mark"));
    journal.clear();
    frames(10);
    EXPECT_THAT(journal, ElementsAre("A.start", "A.Other@6"));
    // A call that has run no longer counts as pending.
    EXPECT_FALSE(a.is_invoking("Other"));
}

TEST_F(Timing, UnknownOperationIsLoggedAndNothingIsScheduled) {
    scene([&](Scene& s) { recorder(s.root().create_child("A")); });
    recorder_at("/A").invoke("Nope", 0.1);
    EXPECT_TRUE(log.contains("Recorder has no operation Nope to call later"));
    EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(Timing, SequenceRunsToItsFirstWaitAtOnceThenStepsInGameTime) {
    scene([&](Scene& s) { recorder(s.root().create_child("A")); });
    journal.clear();
    recorder_at("/A").start_sequence("Steps");
    // step0 is written inside start_sequence itself, before any frame, which is why it comes ahead
    // of A.start below.
    EXPECT_THAT(journal, ElementsAre("A.step0"));
    frames(121);
    EXPECT_THAT(journal, ElementsAre("A.step0", "A.start", "A.step1@60", "A.step2@120"));
    EXPECT_EQ(engine.scheduler().running_sequences(), 0u);
}

TEST_F(Timing, SequenceDiesWhenItsNodeLeavesTheActiveHierarchyOrItsBehaviourIsDestroyed) {
    struct Case {
        const char* name;
        void (*act)(Engine&, Node& node, Node& parent);
        bool survives;
    };
    // Disabling the behaviour is the one act here that a sequence survives. Deactivation ends it,
    // also when it comes from the parent, whereas a delayed call outlives deactivation of its
    // node.
    const Case cases[] = {
        {"behaviour disabled",
         [](Engine&, Node& n, Node&) { n.get_component<Recorder>()->set_enabled(false); }, true},
        {"node deactivated", [](Engine&, Node& n, Node&) { n.set_active(false); }, false},
        {"parent deactivated", [](Engine&, Node&, Node& p) { p.set_active(false); }, false},
        {"behaviour destroyed", [](Engine& e, Node& n, Node&) { e.destroy(*n.get_component<Recorder>()); },
         false},
        {"scene loaded", [](Engine& e, Node&, Node&) { e.replace_scene("Next", 1, [](Scene&) {}); }, false},
    };
    for (const Case& c : cases) {
        scene([&](Scene& s) { recorder(s.root().create_child("P").create_child("A")); });
        recorder_at("/P/A").start_sequence("Steps");
        c.act(engine, node("/P/A"), node("/P"));
        // The count is read after a frame, so the test does not require the sequence to end inside
        // the call that stops it.
        frames(1);
        if (c.survives) {
            EXPECT_EQ(engine.scheduler().running_sequences(), 1u) << c.name;
        } else {
            EXPECT_EQ(engine.scheduler().running_sequences(), 0u) << c.name;
        }
        journal.clear();
        // With the frame above this makes 71, past the 60 that step1 needs, so a missing entry
        // means the sequence ended and was not merely late.
        frames(70);
        EXPECT_EQ(has_entry_starting(journal, "A.step1@"), c.survives) << c.name;
    }
}

// A sequence that deactivates its own node finishes the step it is in and never resumes.
class SelfStopper : public BehaviourOf<SelfStopper> {
public:
    static constexpr const char* type_name = "SelfStopper";
    static void describe(TypeBuilder<SelfStopper>&) {}
    // Kept in the behaviour rather than in the coroutine, so the test can read it after the
    // sequence has ended.
    Journal steps;
    Sequence run() {
        steps.push_back("first");
        co_await wait(0.5);
        // Runs while the coroutine is on the stack, so its frame must not be destroyed here: the
        // next line still uses it. The sequence ends at the wait that follows.
        node().set_active(false);
        steps.push_back("after deactivation");
        co_await wait(0.5);
        steps.push_back("never");
    }
};

TEST_F(Timing, SequenceStoppedFromInsideItselfEndsAtItsNextWait) {
    Node& n = engine.create_node("S");
    auto& stopper = n.add_component<SelfStopper>();
    stopper.start_sequence(stopper.run());
    // Two seconds, while the two waits add up to one, so a sequence wrongly kept alive would have
    // written "never" by now.
    frames(120);
    EXPECT_THAT(stopper.steps, ElementsAre("first", "after deactivation"));
    EXPECT_EQ(engine.scheduler().running_sequences(), 0u);
}

TEST_F(Timing, SequenceOnAnInactiveNodeDoesNothingAndIsLogged) {
    scene([&](Scene& s) {
        Node& a = s.root().create_child("A");
        recorder(a);
        a.set_active(false);
    });
    journal.clear();
    // The result is true although nothing starts, so it does not tell whether a sequence is
    // running; the scheduler's count and the log do. Not even step0 is written.
    EXPECT_TRUE(recorder_at("/A").start_sequence("Steps"));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(engine.scheduler().running_sequences(), 0u);
    EXPECT_TRUE(log.contains("sequence of Recorder on /A not started: the node is inactive"));
}

} // namespace
} // namespace yearling::testing
