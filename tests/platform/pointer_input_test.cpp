// The pointer's way to what lies under it: widgets first, then the colliders the main camera sees.
#include "engine_fixture.hpp"
#include "platform/devices/camera.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;

// Tests place widgets and colliders in the engine, feed pointer states through engine.input() and
// let frames run; what the pointer hit is then read from the journal, where the recorder
// components write.
class Pointer : public EngineTest {
protected:
    Pointer() {}

    // Without a parent both anchors collapse onto the canvas origin, so the position is the centre
    // itself. With a parent the offset from its centre is stored: a label at {640, 360} on a
    // button centred there gets {0, 0}. The parent's rect must therefore be set up before its
    // children are made.
    Node& widget(const char* name, glm::vec2 centre, glm::vec2 size, Node* parent = nullptr) {
        Node& n = engine.create_node(name, parent);
        auto& rect = n.add_component<UiRect>();
        if (parent) { // centred on the parent: positions below stay in canvas terms for the test
            rect.position = centre - canvas_rect_of(*parent).centre();
        } else {
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.position = centre;
        }
        rect.size = size;
        return n;
    }
    // The Recorder and the Button share one node, so a press is noted as "Name.down" and a
    // completed click, through onClick, as "Name.Mark". The fixed size of 200 by 80 around {640,
    // 360} covers x 540 to 740 and y 320 to 400.
    Button& button(const char* name, glm::vec2 centre, Node* parent = nullptr) {
        Node& n = widget(name, centre, {200, 80}, parent);
        recorder(n);
        auto& b = n.add_component<Button>();
        b.onClick.push_back({&n, "Recorder", "Mark", {}});
        return b;
    }
    // Each state gets a frame of its own, so that the press is handled before the release replaces
    // it.
    void click(glm::vec2 down, glm::vec2 up) {
        engine.input().set_pointer(down, true);
        frames(1);
        engine.input().set_pointer(up, false);
        frames(1);
    }
    // Keeps the presses and clicks in journal order and drops the rest, such as lifecycle entries.
    // The cut at '@' leaves "Play.Mark" of an entry that begins "Play.Mark@"; an entry without '@'
    // is kept whole, as substr then runs to the end.
    std::vector<std::string> marks() const {
        std::vector<std::string> out;
        for (const auto& e : journal)
            if (e.find(".Mark@") != std::string::npos || e.find(".down") != std::string::npos)
                out.push_back(e.substr(0, e.find('@')));
        return out;
    }

    // Must stay above pointer, which is given its address: members are built in this order and
    // destroyed in reverse.
    PhysicsWorld physics{engine};
    PointerInput pointer{engine, &physics};
};

TEST_F(Pointer, ReleaseOverThePressedButtonClicksItOnce) {
    button("Play", {640, 360});
    frames(1);
    click({640, 360}, {650, 370});
    EXPECT_THAT(marks(), ElementsAre("Play.down", "Play.Mark"));
    journal.clear();
    click({640, 360}, {100, 100}); // dragged off before letting go
    EXPECT_THAT(marks(), ElementsAre("Play.down"));
}

TEST_F(Pointer, TheTopmostWidgetTakesThePressAndALabelPassesItToItsButton) {
    button("Back", {640, 360});
    Button& front = button("Front", {640, 360}); // later in the tree: drawn over Back
    Node& label = widget("Label", {640, 360}, {120, 30}, &front.node());
    label.add_component<Text>().text = "Play";
    label.add_component<Image>();
    frames(1);
    // The label is the frontmost widget here, yet the answer is the node of the button it sits on.
    EXPECT_EQ(pointer.widget_at({640, 360}), &front.node());
    click({640, 360}, {640, 360});
    EXPECT_THAT(marks(), ElementsAre("Front.down", "Front.Mark"));
}

TEST_F(Pointer, APictureOverAButtonCatchesThePointerUnlessItIsNoTarget) {
    button("Play", {640, 360});
    // Made after Play and therefore drawn over it; it spans x 0 to 1280 and y 0 to 720, so the
    // button is hidden completely.
    Node& cover = widget("Cover", {640, 360}, {1280, 720});
    auto& picture = cover.add_component<Image>();
    frames(1);
    click({640, 360}, {640, 360});
    EXPECT_THAT(marks(), ::testing::IsEmpty());
    picture.raycastTarget = false;
    click({640, 360}, {640, 360});
    EXPECT_THAT(marks(), ElementsAre("Play.down", "Play.Mark"));
    cover.set_active(true);
    node("/Play").set_active(false);
    EXPECT_EQ(pointer.widget_at({640, 360}), nullptr) << "inactive widgets take nothing";
}

TEST_F(Pointer, WithoutAWidgetThePressGoesToTheColliderUnderThePointer) {
    Node& eye = engine.create_node("Camera");
    eye.add_component<Camera>().isMain = true; // at the origin, looking down +Z
    Node& crate = engine.create_node("Crate");
    crate.set_position({0, 0, 10});
    // The box reaches from -1 to 1 in x and y and from 9 to 11 in z, so it lies straight ahead of
    // the camera, in the middle of the view.
    crate.add_component<BoxCollider>().set_size({2, 2, 2});
    recorder(crate);
    frames(1);
    journal.clear();
    click({640, 360}, {640, 360});
    EXPECT_THAT(marks(), ElementsAre("Crate.down"));
    journal.clear();
    click({20, 20}, {20, 20}); // the corner of the view misses it
    EXPECT_THAT(marks(), ::testing::IsEmpty());
    button("Over", {640, 360});
    frames(1);
    journal.clear();
    click({640, 360}, {640, 360});
    // The crate is still under the pointer; that Crate.down is missing shows the collider gets
    // nothing once a widget has taken the press.
    EXPECT_THAT(marks(), ElementsAre("Over.down", "Over.Mark")) << "widgets come first";
}

// Notes the pointer entering and leaving its collider.
class Hoverer : public BehaviourOf<Hoverer> {
public:
    static constexpr const char* type_name = "Hoverer";
    static void describe(TypeBuilder<Hoverer>&) {}
    std::vector<std::string> seen;

protected:
    void on_pointer_enter(const PointerEvent&) override { seen.push_back("enter"); }
    void on_pointer_exit(const PointerEvent&) override { seen.push_back("exit"); }
};

TEST_F(Pointer, HoverLooksAgainOnlyWhenThePointerMovesOrTheSceneChanges) {
    types.add<Hoverer>();
    engine.create_node("Camera").add_component<Camera>().isMain = true;
    Node& crate = engine.create_node("Crate");
    crate.set_position({0, 0, 10});
    crate.add_component<BoxCollider>().set_size({2, 2, 2});
    auto& hoverer = crate.add_component<Hoverer>();
    engine.input().set_pointer({640, 360}, false);
    frames(1);
    // The first look has happened by now, so later counts are compared with this base and not with
    // zero.
    const std::size_t looks = pointer.hover_count();
    frames(30);
    EXPECT_EQ(pointer.hover_count(), looks) << "a still pointer over a still scene";
    EXPECT_THAT(hoverer.seen, ElementsAre("enter"));

    engine.input().set_pointer({20, 20}, false);
    // Two frames but one more look: the second frame finds the pointer where it was.
    frames(2);
    EXPECT_EQ(pointer.hover_count(), looks + 1);
    EXPECT_THAT(hoverer.seen, ElementsAre("enter", "exit"));

    engine.input().set_pointer({640, 360}, false);
    // The crate must be entered in a frame of its own. Without it the move and the new button
    // would fall into one look, and the second "enter" would never be seen.
    frames(1);
    button("Over", {640, 360}); // the scene changes under a still pointer: a widget now covers the crate
    frames(1);
    // One look for the move to the corner, one for the move back and one for the new button.
    EXPECT_EQ(pointer.hover_count(), looks + 3);
    EXPECT_THAT(hoverer.seen, ElementsAre("enter", "exit", "enter", "exit"));
}

} // namespace
} // namespace yearling::testing
