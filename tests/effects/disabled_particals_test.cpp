/*
 * Checks that DisabledParticals hides its node two seconds after each showing and leaves the node
 * in the scene. The tests show a node, step whole frames of 1/60 s and read active_self, so 2 s is
 * 120 frames and the hiding must fall on the last of them. The delay runs on game time and starts
 * once the node is active in the hierarchy.
 */
#include "effects/effects_scene.hpp"

namespace yearling::testing {
namespace {

class Particals : public EffectsTest {
protected:
    // A dust effect, hidden until something shows it.
    Node& dust() {
        Node* found = engine.find_path("/Dust");
        if (!found) {
            Node& made = engine.create_node("Dust");
            made.set_active(false);
            made.add_component<DisabledParticals>();
            made.create_child("Puff");
            return made;
        }
        return *found;
    }
};

TEST_F(Particals, EachShowingIsHiddenTwoSecondsLaterAndTheNodeStays) {
    Node& effect = dust();
    for (int showing = 0; showing < 2; ++showing) {
        effect.set_active(true);
        // Runs 119 of the 120 frames, so the single frame after it must do the hiding. The second
        // pass reuses the node: time left over from the first showing would hide it early.
        frames(frames_for(2.0) - 1);
        EXPECT_TRUE(effect.active_self()) << "showing " << showing << " hidden early";
        frames(1);
        EXPECT_FALSE(effect.active_self()) << "showing " << showing << " not hidden at 2 s";
        frames(frames_for(3.0));
        ASSERT_EQ(engine.find_path("/Dust"), &effect); // still there, ready for the next showing
        EXPECT_FALSE(effect.active_self());
    }
}

TEST_F(Particals, GameTimeAtRestHoldsTheHiding) {
    Node& effect = dust();
    effect.set_active(true);
    engine.set_time_scale(0.0f);
    frames(frames_for(5.0));
    EXPECT_TRUE(effect.active_self());
    engine.set_time_scale(1.0f);
    frames(frames_for(2.0));
    EXPECT_FALSE(effect.active_self());
}

TEST_F(Particals, ShownUnderAHiddenParentItCountsFromWhenItIsSeen) {
    Node& panel = engine.create_node("Panel");
    panel.set_active(false);
    Node& effect = panel.create_child("Dust");
    effect.add_component<DisabledParticals>();
    frames(frames_for(3.0)); // active itself, but not in the hierarchy: no showing yet
    panel.set_active(true);
    frames(frames_for(2.0) - 1);
    EXPECT_TRUE(effect.active_self());
    frames(1);
    EXPECT_FALSE(effect.active_self());
    EXPECT_TRUE(panel.active_self());
}

TEST_F(Particals, TheOperationHidesAtOnce) {
    Node& effect = dust();
    effect.set_active(true);
    const OperationInfo* op = type_of<DisabledParticals>().find_operation("DisabledPartical");
    ASSERT_NE(op, nullptr);
    // No frame runs between this call and the check, so the hiding must happen inside the
    // operation itself.
    op->invoke(*effect.get_component<DisabledParticals>(), {});
    EXPECT_FALSE(effect.active_self());
}

} // namespace
} // namespace yearling::testing
