// Window input: quick clicks survive the frame they fall in, keys map to the engine's keys and to the
// on-screen buttons they stand for, and the button found is the one the pointer could press now.
#include <string>

#include <gtest/gtest.h>

#include "app/window/core/button_finder.hpp"
#include "app/window/core/key_bindings.hpp"
#include "app/window/core/pointer_queue.hpp"
#include "platform/core/engine.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/button.hpp"

namespace yearling::testing {
namespace {

// Checks the steps between a raw input event and a button, each by itself. The queue holds back
// presses and releases so that a frame sees at most one change. The key tables turn a key code
// into a held key, a window action or an ordered list of button names. The finder then tries such
// a list on the scene tree: an earlier name wins over a later one, and among buttons of the same
// name the one drawn on top wins.
TEST(PointerQueue, HandsOutOnePressOrReleasePerFrame) {
    struct Step {
        char event; // m move, d down, u up
        float x;
    };
    struct Case {
        const char* name;
        std::vector<Step> between_frames;
        // Moves merge into the state before them, even a press still waiting: in the drag, the
        // press at 5 is first seen at 9. Once nothing is waiting, the last state repeats, as in
        // the second frame of "moves join into one".
        std::vector<PointerState> frames; // what the engine sees, frame by frame
    } cases[] = {
        {"a click inside one frame",
         {{'m', 10}, {'d', 10}, {'u', 10}},
         {{{10, 0}, false}, {{10, 0}, true}, {{10, 0}, false}}},
        {"moves join into one", {{'m', 1}, {'m', 2}, {'m', 3}}, {{{3, 0}, false}, {{3, 0}, false}}},
        {"a drag ends where released",
         {{'d', 5}, {'m', 6}, {'m', 9}, {'u', 9}},
         {{{9, 0}, true}, {{9, 0}, false}}},
        {"a second press is not lost",
         {{'d', 1}, {'u', 1}, {'d', 2}, {'u', 2}},
         {{{1, 0}, true}, {{1, 0}, false}, {{2, 0}, true}, {{2, 0}, false}, {{2, 0}, false}}},
    };
    for (const Case& c : cases) {
        PointerQueue queue;
        for (const Step& s : c.between_frames) {
            if (s.event == 'm') queue.move({s.x, 0});
            if (s.event == 'd') queue.press({s.x, 0});
            if (s.event == 'u') queue.release({s.x, 0});
        }
        // latest() looks ahead to the newest state and takes nothing from the queue: the frames
        // read below still start with the first.
        EXPECT_EQ(queue.latest().down, c.frames.back().down) << c.name;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const PointerState state = queue.next_frame();
            EXPECT_EQ(state.down, c.frames[i].down) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(state.at.x, c.frames[i].at.x) << c.name << " frame " << i;
        }
    }
}

TEST(KeyBindings, MovementKeysAndShortcutsMapAsTheHelpSays) {
    struct Case {
        SDL_Keycode key;
        std::optional<Key> held;
        // Only the head of the list is compared. Escape, for one, stands for more buttons, which
        // are tried when ResumeBtn cannot be clicked.
        const char* first_button; // "" for none
    } cases[] = {{SDLK_w, Key::Up, ""},
                 {SDLK_UP, Key::Up, ""},
                 {SDLK_a, Key::Left, ""},
                 {SDLK_s, Key::Down, ""},
                 {SDLK_RIGHT, Key::Right, ""},
                 {SDLK_SPACE, Key::Jump, "JumpBtn"},
                 {SDLK_LSHIFT, Key::Run, "RunBtn"},
                 {SDLK_f, Key::Attack, "AttackBtn"},
                 {SDLK_ESCAPE, Key::Back, "ResumeBtn"},
                 {SDLK_q, std::nullopt, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(held_key(c.key), c.held) << c.key;
        const auto buttons = shortcut_buttons(c.key);
        // front() on an empty list is undefined, so a key without buttons is turned into "" first.
        EXPECT_EQ(buttons.empty() ? std::string() : std::string(buttons.front()), c.first_button) << c.key;
    }
    EXPECT_EQ(window_action(SDLK_BACKQUOTE), WindowAction::ToggleConsole);
    EXPECT_EQ(window_action(SDLK_F1), WindowAction::ToggleHelp);
    EXPECT_EQ(window_action(SDLK_F11), WindowAction::ToggleFullscreen);
    EXPECT_EQ(window_action(SDLK_w), WindowAction::None);
    EXPECT_EQ(pad_held_key(SDL_CONTROLLER_BUTTON_A), Key::Jump);
    // PauseBtn is the last name in the list, so any others would be tried before it.
    EXPECT_EQ(std::string(pad_shortcut_buttons(SDL_CONTROLLER_BUTTON_START).back()), "PauseBtn");
}

// The buttons are given no rectangle or image, and the finder is called without a reach test, so
// what counts here is being active, being interactable and tree order.
class ButtonFinder : public ::testing::Test {
protected:
    Button& button(const char* name, Node* parent = nullptr) {
        return engine.create_node(name, parent).add_component<Button>();
    }
    // Must stay above the engine: members are built in the order they are declared, and the engine
    // takes the services in its constructor.
    StandaloneServices services_;
    Engine engine{services_.services()};
};

TEST_F(ButtonFinder, FindsOnlyButtonsThatCanBeClickedTopmostFirst) {
    // This button and the next fail for different reasons: one sits on an inactive node, the other
    // is active but not interactable.
    Button& hidden = button("PauseBtn");
    hidden.node().set_active(false);
    Button& dull = button("BackBtn");
    dull.interactable = false;
    Button& lower = button("CloseBtn");
    Node& dialog = engine.create_node("PauseDialog");
    Button& resume = button("ResumeBtn", &dialog);
    Button& upper = button("CloseBtn", &dialog); // later in tree order: drawn on top

    const Node& root = engine.scene().root();
    EXPECT_EQ(clickable_button(root, "PauseBtn"), nullptr);
    EXPECT_EQ(clickable_button(root, "BackBtn"), nullptr);
    EXPECT_EQ(clickable_button(root, "CloseBtn"), &upper);
    // The upper CloseBtn could be clicked too and comes later in the tree, but ResumeBtn stands
    // earlier in Escape's list.
    EXPECT_EQ(first_clickable(root, shortcut_buttons(SDLK_ESCAPE)), &resume);
    // Switching off the parent takes both of its buttons away, so Escape passes over ResumeBtn and
    // falls back to the CloseBtn outside the dialog.
    dialog.set_active(false);
    EXPECT_EQ(first_clickable(root, shortcut_buttons(SDLK_ESCAPE)), &lower);
    EXPECT_EQ(first_clickable(root, {"NoSuchBtn"}), nullptr);
}

} // namespace
} // namespace yearling::testing
