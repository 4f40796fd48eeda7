// The frame's phases in their fixed order, as the headless runner and the window share them.
#include "engine_fixture.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;

class PhaseRecorder : public EngineSystem {
public:
    explicit PhaseRecorder(Journal& journal) : journal_(journal) {}
    void input_phase(Engine&) override { journal_.push_back("input"); }
    void physics_phase(Engine&) override { journal_.push_back("physics"); }
    void end_of_frame(Engine&) override { journal_.push_back("end"); }
    void scene_loaded(Engine&) override { journal_.push_back("loaded"); }

private:
    // Refers to the fixture's journal, so phases and node hooks fall into one list and their
    // relative order can be checked.
    Journal& journal_;
};

using FrameOrder = EngineTest;

TEST_F(FrameOrder, PhasesRunInTheirFixedOrder) {
    PhaseRecorder phases(journal);
    auto in_frame = engine.add_system(phases);
    scene([&](Scene& s) {
        Recorder& r = recorder(s.root().create_child("A"));
        r.record_updates = true;
    });
    Recorder& a = recorder_at("/A");
    // A zero delay still waits for the frame: Mark runs between update and late update, and "@1"
    // shows the count is already 1 during the first frame.
    a.invoke("Mark", 0.0);
    // Destroying is deferred: Doomed still gets its start in the coming frame, and its disable and
    // destroy follow late update.
    Node& doomed = engine.create_node("Doomed");
    recorder(doomed);
    engine.destroy(doomed);
    // Drops the load, awake and enable entries, leaving just what one frame writes.
    journal.clear();
    frames(1);
    EXPECT_THAT(journal, ElementsAre("input", "A.start", "Doomed.start", "physics", "A.update", "A.Mark@1",
                                     "A.late", "Doomed.disable", "Doomed.destroy", "end"));
}

TEST_F(FrameOrder, ASystemTakesPartWhileItsRegistrationIsHeld) {
    PhaseRecorder phases(journal);
    Engine::SystemRegistration kept;
    {
        Engine::SystemRegistration in_frame = engine.add_system(phases);
        frames(1);
        kept = std::move(in_frame); // moved on: still in the frame
    }
    frames(1);
    EXPECT_THAT(journal, ElementsAre("input", "physics", "end", "input", "physics", "end"));
    kept.reset();
    journal.clear();
    frames(1);
    EXPECT_TRUE(journal.empty());

    // A registration may outlive its engine; letting go of it then touches nothing.
    StandaloneServices other;
    // Declared outside the block so that it is still held when short_lived is destroyed.
    Engine::SystemRegistration outliving;
    {
        Engine short_lived{other.services()};
        outliving = short_lived.add_system(phases);
    }
    outliving.reset();
}

} // namespace
} // namespace yearling::testing
