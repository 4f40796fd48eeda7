// Delayed calls by name and typed, the owner's own list of pending calls, and the queue's buckets of equal
// due time: order, ties across calls and sequences, cancelling among many, calls made while calls run.
#include <stdexcept>

#include "engine_fixture.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;

// Notes every call with its frame; some operations schedule more or fail.
class Caller : public BehaviourOf<Caller> {
public:
    static constexpr const char* type_name = "Caller";
    static void describe(TypeBuilder<Caller>& type) {
        type.operation("Mark", &Caller::Mark)
            .operation("Other", &Caller::Other)
            .operation("Again", &Caller::Again)
            .operation("Boom", &Caller::Boom)
            .operation("Reload", &Caller::Reload);
    }

    // Shared by all Callers, so calls from A and B land in one list and their relative order can
    // be checked. Null turns the notes off.
    static inline Journal* journal = nullptr;
    int agains = 0;

    void Mark() { note("Mark"); }
    void Other() { note("Other"); }
    void Hidden() { note("Hidden"); } // not described: only the typed form reaches it
    void Again() {                    // calls itself again at once, up to three times
        note("Again");
        // The count is raised before it is compared, so the first and second runs schedule another
        // and the third does not.
        if (++agains < 3) invoke<&Caller::Again>(0.0);
    }
    void Boom() { throw std::runtime_error("no more hay"); }
    void Reload() {
        note("Reload");
        engine().replace_scene("Next", 1, [](Scene&) {});
    }
    // Runs to the wait as soon as the sequence is started; the second half goes through the same
    // queue as the delayed calls.
    Sequence Steps() {
        note("step0");
        co_await wait(0.5);
        note("step1");
    }
    void note(const std::string& what) {
        // Gives lines such as "A.Mark@6": node, method and the frame in which it ran.
        if (journal)
            journal->push_back(node().name() + "." + what + "@" + std::to_string(engine().frame_count()));
    }
};

// Builds a scene with two nodes, each owning a Caller, so tests can tell order within one owner
// from order across owners.
class DelayedCalls : public EngineTest {
protected:
    DelayedCalls() {
        types.add<Caller>();
        Caller::journal = &journal;
        scene([&](Scene& s) {
            s.root().create_child("A").add_component<Caller>();
            s.root().create_child("B").add_component<Caller>();
        });
        journal.clear();
    }
    // The journal belongs to the fixture, so the static pointer must not outlive it.
    ~DelayedCalls() override { Caller::journal = nullptr; }
    Caller& a() { return *node("/A").get_component<Caller>(); }
    Caller& b() { return *node("/B").get_component<Caller>(); }
};

TEST_F(DelayedCalls, TypedAndNamedSpellingsAreTheSameCall) {
    enum class Form { Named, Typed };
    struct Case {
        Form scheduled;
        Form cancelled;
    };
    const Case cases[] = {{Form::Named, Form::Named},
                          {Form::Named, Form::Typed},
                          {Form::Typed, Form::Named},
                          {Form::Typed, Form::Typed}};
    // Covers the four pairings of scheduling and cancelling, so a call made by name can be
    // cancelled by its typed form and the other way round.
    for (const Case& c : cases) {
        const std::string label = std::string(c.scheduled == Form::Typed ? "typed" : "named") +
                                  " cancelled " + (c.cancelled == Form::Typed ? "typed" : "named");
        if (c.scheduled == Form::Typed) {
            a().invoke<&Caller::Mark>(0.1);
        } else {
            a().invoke("Mark", 0.1);
        }
        // A second call, due at the same time, that must survive. It shows the cancel picks out
        // one method and does not clear the owner's list.
        a().invoke<&Caller::Other>(0.1);
        EXPECT_TRUE(a().is_invoking("Mark")) << label;
        EXPECT_TRUE(a().is_invoking<&Caller::Mark>()) << label;
        if (c.cancelled == Form::Typed) {
            a().cancel_invoke<&Caller::Mark>();
        } else {
            a().cancel_invoke("Mark");
        }
        EXPECT_FALSE(a().is_invoking("Mark")) << label;
        EXPECT_FALSE(a().is_invoking<&Caller::Mark>()) << label;
        EXPECT_TRUE(a().is_invoking("Other")) << label;
        journal.clear();
        frames(10);
        // Only the beginning is compared, because the frame number keeps growing from one pairing
        // to the next.
        EXPECT_THAT(journal, ElementsAre(::testing::StartsWith("A.Other@"))) << label;
        EXPECT_FALSE(a().is_invoking<&Caller::Other>()) << label;
    }
}

TEST_F(DelayedCalls, TypedCallReachesAMethodTheClassDoesNotDescribe) {
    a().invoke<&Caller::Hidden>(0.1);
    a().invoke<&Caller::Mark>(0.1);
    EXPECT_TRUE(a().is_invoking<&Caller::Hidden>());
    // The Hidden call is pending all the same; the name cannot find it because describe leaves it
    // out.
    EXPECT_FALSE(a().is_invoking("Hidden")) << "no operation of that name";
    frames(6);
    // 0.1 s is six frames of 1/60 s. Both fall due together and run in the order they were
    // scheduled.
    EXPECT_THAT(journal, ElementsAre("A.Hidden@6", "A.Mark@6"));

    a().invoke<&Caller::Hidden>(0.1);
    a().cancel_invoke<&Caller::Hidden>();
    journal.clear();
    frames(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DelayedCalls, OutOfOrderDelaysRunByDueTimeAndTiesByScheduleOrder) {
    // Buckets of equal due time arrive out of order, and one owner's calls are out of order among its own.
    a().invoke("Mark", 0.5);
    b().invoke<&Caller::Mark>(0.25);
    a().invoke<&Caller::Other>(0.125);
    b().invoke("Other", 0.5);
    a().invoke<&Caller::Mark>(0.25);
    b().invoke("Mark", 0.125);
    // The delays fall due at 0.125 x 60 = 7.5, so in frame 8, at 0.25 x 60 = 15 and at 0.5 x 60 =
    // 30. Within each pair the call scheduled first runs first, whichever node owns it.
    frames(40);
    EXPECT_THAT(journal,
                ElementsAre("A.Other@8", "B.Mark@8", "B.Mark@15", "A.Mark@15", "A.Mark@30", "B.Other@30"));
}

TEST_F(DelayedCalls, CallsAndSequenceStepsFallingDueTogetherRunInScheduleOrder) {
    a().start_sequence(a().Steps()); // its wait is scheduled first
    a().invoke<&Caller::Mark>(0.5);
    b().invoke<&Caller::Mark>(0.5);
    // Started last, so its wait joins the end of the same due time and B.step1 comes after both
    // Marks.
    b().start_sequence(b().Steps());
    frames(31);
    EXPECT_THAT(journal,
                ElementsAre("A.step0@0", "B.step0@0", "A.step1@30", "A.Mark@30", "B.Mark@30", "B.step1@30"));
}

TEST_F(DelayedCalls, CancellingOneOperationAmongManyKeepsTheOthersInOrder) {
    // Marks get 0.1, 0.3 and 0.5 s, Others 0.2, 0.4 and 0.6 s. With the Marks cancelled, the
    // Others remain at frames 12, 24 and 36.
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0) {
            a().invoke<&Caller::Mark>(0.1 * (i + 1));
        } else {
            a().invoke("Other", 0.1 * (i + 1));
        }
    }
    a().cancel_invoke("Mark");
    EXPECT_FALSE(a().is_invoking<&Caller::Mark>());
    // Stops just after the first Other has run, to show that is_invoking stays true while later
    // calls of the same method wait.
    frames(13);
    EXPECT_TRUE(a().is_invoking("Other"));
    frames(30);
    EXPECT_THAT(journal, ElementsAre("A.Other@12", "A.Other@24", "A.Other@36"));
    EXPECT_FALSE(a().is_invoking("Other"));
    // Cancelled calls must leave the queue too, not just be skipped when their time comes.
    EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(DelayedCalls, ALongQueueOfOneOwnerRunsEveryCall) {
    constexpr int kCalls = 500;
    // One call falls due in each frame, so after 499 frames exactly the last is left. Rounding in
    // i * kFrame must not push a call into a later frame.
    for (int i = 1; i <= kCalls; ++i)
        a().invoke<&Caller::Mark>(i * kFrame);
    frames(kCalls - 1);
    EXPECT_TRUE(a().is_invoking("Mark"));
    frames(1);
    EXPECT_EQ(journal.size(), static_cast<std::size_t>(kCalls));
    EXPECT_EQ(journal.back(), "A.Mark@" + std::to_string(kCalls));
    EXPECT_FALSE(a().is_invoking("Mark"));
}

TEST_F(DelayedCalls, ACallMadeByADueCallWaitsForTheNextFrame) {
    // Even with no delay, a call made during a pass is not run in that pass, so the three runs
    // take frames 1, 2 and 3. The fourth frame shows that nothing follows.
    a().invoke<&Caller::Again>(0.0);
    frames(4);
    EXPECT_THAT(journal, ElementsAre("A.Again@1", "A.Again@2", "A.Again@3"));
}

TEST_F(DelayedCalls, ASceneLoadFromADueCallDropsTheRestOfThePass) {
    // Reload and B's Mark are both due in frame 6, and Reload was scheduled first. Replacing the
    // scene drops Mark in the middle of the pass, and also Other, which was due in frame 12.
    a().invoke<&Caller::Reload>(0.1);
    b().invoke<&Caller::Mark>(0.1);
    b().invoke("Other", 0.2);
    frames(20);
    EXPECT_THAT(journal, ElementsAre("A.Reload@6"));
    EXPECT_EQ(engine.scheduler().pending(), 0u);
}

TEST_F(DelayedCalls, AFailingCallIsLoggedByNameAndTheQueueGoesOn) {
    // Scheduled once by name and once typed, and both throw ahead of B's call. Mark still has to
    // run in the same frame.
    a().invoke("Boom", 0.1);
    a().invoke<&Caller::Boom>(0.1);
    b().invoke<&Caller::Mark>(0.1);
    frames(6);
    EXPECT_TRUE(log.contains("delayed call Boom failed: no more hay"));
    EXPECT_THAT(journal, ElementsAre("B.Mark@6"));
    EXPECT_FALSE(a().is_invoking("Boom"));
}

} // namespace
} // namespace yearling::testing
