// The brush buttons: each press makes a shown copy of a hidden brush template and holds it in TempItem.
#include "menu/grooming_scene.hpp"

namespace yearling::testing {
namespace {

class BrushButtons : public GroomingTest {
protected:
    // The holder is moved by 1 along x, so the template's local and world poses differ: world x
    // 0.5 is local x -0.5. A copy that mixed up the two would land a unit away.
    Node& hidden_template(const char* tag, glm::vec3 at, glm::quat turn) {
        Node& holder = engine.create_node("Templates");
        holder.local().position = {1.0f, 0.0f, 0.0f};
        Node& brush = holder.create_child(tag);
        brush.set_tag(tag);
        brush.set_active(false);
        brush.set_position(at);
        brush.set_rotation(turn);
        // Gives the copy a child to carry over, which the child count in the first test relies on.
        brush.create_child("Bristles");
        return brush;
    }
    void press(Node& brush) { call("BrushBtnClicked", {ObjectRef(&brush)}); }
};

TEST_F(BrushButtons, APressMakesAShownCopyAtTheTemplatesPoseAndTheTemplateStaysHidden) {
    open_menu();
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    Node& brush = hidden_template("Brush2", {0.5f, 1.2f, -0.4f}, turn);
    press(brush);
    Node* copy = menu().TempItem.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &brush);
    EXPECT_TRUE(copy->active_in_hierarchy());
    EXPECT_FALSE(brush.active_self());
    EXPECT_EQ(copy->tag(), "Brush2");
    EXPECT_NEAR(glm::distance(copy->position(), brush.position()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(glm::abs(glm::dot(copy->rotation(), brush.rotation())), 1.0f, 1e-5f);
    EXPECT_EQ(copy->child_count(), 1u);
}

TEST_F(BrushButtons, ASecondPressReplacesTheCopyInsteadOfLeavingOneBehind) {
    open_menu();
    Node& brush = hidden_template("Brush1", {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    press(brush);
    // A handle and not a pointer, because the second press destroys this node and the handle can
    // still be asked afterwards.
    Handle<Node> first = menu().TempItem;
    press(brush); // the release of the first press was lost
    // Gives the destruction a frame to take effect before the handle and the child count are read.
    frames(1);
    EXPECT_FALSE(first.get());
    ASSERT_TRUE(menu().TempItem.get());
    EXPECT_EQ(node("/Templates").child_count(), 2u); // the template and one copy
}

TEST_F(BrushButtons, AGoneOrEmptyTemplateMakesNothing) {
    open_menu();
    Node& brush = hidden_template("Brush3", {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    Handle<Node> gone = brush;
    engine.destroy(brush);
    frames(1);
    // Two ways to have no template: an empty value passed through the named operation, and a
    // handle whose node has been destroyed.
    call("BrushBtnClicked", {Value{}});
    menu().BrushBtnClicked(gone);
    EXPECT_FALSE(menu().TempItem.get());
}

} // namespace
} // namespace yearling::testing
