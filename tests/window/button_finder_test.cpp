// Keys press only buttons a click could reach: a dialog on top keeps them from the panels beneath it.
#include <gtest/gtest.h>

#include "app/window/core/button_finder.hpp"
#include "app/window/core/key_bindings.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/pointer_input.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling::testing {
namespace {

// Asks which button a key would press while full-canvas panels are switched on and off. Each
// question takes the same path: the key code gives a list of button names, and the finder returns
// a button from it that also passes the pointer's reach test. Both dialogs start inactive, so a
// test opens what it needs. Siblings made later lie on top, so Pause covers BuyDialog and
// BuyDialog covers Menu.
class KeysReachTest : public EngineTest {
protected:
    KeysReachTest() {
        scene([&](Scene& s) {
            Node& canvas = s.root().create_child("Canvas");
            Node& menu = widget(canvas, "Menu", {0, 0}, {1280, 720});
            button(menu, "PlayBtn", {540, 400});
            Node& dialog = widget(canvas, "BuyDialog", {0, 0}, {1280, 720}); // a dimmed backdrop
            // PlayBtn spans y 400 to 460 and the dialog's own buttons y 300 to 360, so they do not
            // overlap. It takes this full-size Image to put the menu out of reach.
            dialog.add_component<Image>();
            button(dialog, "YesBtn", {440, 300});
            button(dialog, "NoBtn", {640, 300});
            dialog.set_active(false);
            Node& pause = widget(canvas, "Pause", {0, 0}, {1280, 720});
            pause.add_component<Image>();
            button(pause, "ResumeBtn", {540, 300});
            pause.set_active(false);
        });
    }
    static Node& widget(Node& parent, const char* name, glm::vec2 at, glm::vec2 size) {
        Node& made = parent.create_child(name);
        UiRect& rect = made.add_component<UiRect>();
        // With anchors and pivot at zero, position is a plain offset from the parent's zero
        // corner, whatever the parent's size.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.position = at;
        rect.size = size;
        return made;
    }
    static void button(Node& parent, const char* name, glm::vec2 at) {
        Node& made = widget(parent, name, at, {200, 60});
        made.add_component<Image>();
        made.add_component<Button>();
    }
    std::string enter() {
        Button* pressed =
            first_clickable(engine.scene().root(), shortcut_buttons(SDLK_RETURN), within_reach(pointer));
        // Gives a name instead of a pointer so that a failed comparison prints something readable.
        return pressed ? pressed->node().name() : "(none)";
    }
    std::string escape() {
        Button* pressed =
            first_clickable(engine.scene().root(), shortcut_buttons(SDLK_ESCAPE), within_reach(pointer));
        return pressed ? pressed->node().name() : "(none)";
    }

    PointerInput pointer{engine, nullptr};
};

TEST_F(KeysReachTest, EnterActsOnlyOnTheTopmostDialog) {
    EXPECT_EQ(enter(), "PlayBtn") << "nothing on top";
    node("/Canvas/BuyDialog").set_active(true);
    EXPECT_EQ(enter(), "(none)") << "the buy dialog has no OK: the play button beneath it is out of reach";
    EXPECT_EQ(escape(), "NoBtn");
    // BuyDialog stays active here, so Escape has a button in both dialogs to choose from.
    node("/Canvas/Pause").set_active(true);
    EXPECT_EQ(escape(), "ResumeBtn") << "the dialog on top answers, not the one beneath";
    node("/Canvas/Pause").set_active(false);
    node("/Canvas/BuyDialog").set_active(false);
    EXPECT_EQ(enter(), "PlayBtn");
}

} // namespace
} // namespace yearling::testing
