#include "effects/effects_scene.hpp"

namespace yearling::testing {
namespace {

class Destroy : public EffectsTest {
protected:
    // A heart template as the care scene keeps it: inactive, with a child, removing itself once it runs.
    Node& heart_template() {
        Node& made = engine.create_node("Heart");
        made.set_active(false);
        made.add_component<DestroyScript>();
        made.create_child("Glow");
        return made;
    }
    Node& copy_of(Node& original) {
        Node& copy = engine.instantiate(original);
        copy.set_active(true);
        return copy;
    }
};

TEST_F(Destroy, ACopyGoesWithItsChildrenOneSecondAfterItFirstRuns) {
    Node& original = heart_template();
    Handle<Node> copy = copy_of(original);
    Handle<Node> glow = copy.get()->child(0);
    frames(1); // its start runs in this frame
    frames(frames_for(1.0) - 1);
    EXPECT_TRUE(copy.get()) << "gone early";
    frames(1);
    EXPECT_FALSE(copy.get());
    EXPECT_FALSE(glow.get());
    // The inactive template never ran, so it stays for the next copies.
    frames(frames_for(5.0));
    EXPECT_EQ(engine.find_path("/Heart"), &original);
}

TEST_F(Destroy, EachCopyCountsItsOwnSecond) {
    Node& original = heart_template();
    Handle<Node> first = copy_of(original);
    frames(frames_for(0.5));
    Handle<Node> second = copy_of(original);
    frames(frames_for(0.5) + 1);
    EXPECT_FALSE(first.get());
    EXPECT_TRUE(second.get());
    frames(frames_for(0.5));
    EXPECT_FALSE(second.get());
}

TEST_F(Destroy, ACopyLeftInactiveWaitsUntilItIsShown) {
    Node& original = heart_template();
    Handle<Node> copy = engine.instantiate(original); // keeps the template's inactive flag
    frames(frames_for(3.0));
    ASSERT_TRUE(copy.get());
    copy.get()->set_active(true);
    frames(frames_for(1.0));
    EXPECT_TRUE(copy.get()); // start ran a frame after the showing
    frames(1);
    EXPECT_FALSE(copy.get());
}

TEST_F(Destroy, HidingTheNodeDoesNotSaveIt) {
    Node& original = heart_template();
    Handle<Node> copy = copy_of(original);
    frames(2);
    copy.get()->set_active(false);
    frames(frames_for(1.0));
    EXPECT_FALSE(copy.get());
}

} // namespace
} // namespace yearling::testing
