/*
 * Translates SDL key and gamepad button codes into held inputs, names of on-screen buttons and
 * window actions, through switches that keep no state. The tables overlap: Space is Key::Jump in
 * one and JumpBtn in another, so rebinding a key means changing each switch that lists it. The
 * help text is written by hand and has to follow as well.
 */
#include "app/window/core/key_bindings.hpp"

namespace yearling {

namespace {

// Escape backs out of whatever is on top: a dialog's close, a panel's back, then the game's pause.
const std::vector<std::string_view> kBackButtons{"ResumeBtn", "CloseBtn", "OkBtn",   "BackBtn",
                                                 "NoBtn",     "HomeBtn",  "PauseBtn"};

} // namespace

// Keycodes follow the keyboard layout, so W A S D are matched by letter and not by position. An
// unbound key gives nullopt, which differs from every real Key.
std::optional<Key> held_key(SDL_Keycode key) {
    switch (key) {
    case SDLK_a:
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_d:
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_w:
    case SDLK_UP:
        return Key::Up;
    case SDLK_s:
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_SPACE:
        return Key::Jump;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Run;
    case SDLK_f:
        return Key::Attack;
    case SDLK_ESCAPE:
        return Key::Back;
    default:
        return std::nullopt;
    }
}

// Gives candidate button names, or an empty list for an unbound key. The names view string
// literals, so they outlive the returned vector.
std::vector<std::string_view> shortcut_buttons(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return {"JumpBtn"};
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return {"RunBtn"};
    case SDLK_f:
        return {"AttackBtn"};
    case SDLK_e:
        return {"PickBtn", "PowerBtn"};
    case SDLK_ESCAPE:
        // Returns a copy of the shared list, which the pad's Start and Back buttons use too, so an
        // edit to it changes both devices.
        return kBackButtons;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return {"OkBtn", "ContinueBtn", "NextBtn", "ResumeBtn", "PlayBtn"};
    default:
        return {};
    }
}

// A covers jumping and confirming in one list, where the keyboard splits them between Space and
// Enter.
std::vector<std::string_view> pad_shortcut_buttons(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return {"JumpBtn", "OkBtn", "PlayBtn"};
    case SDL_CONTROLLER_BUTTON_B:
        return {"AttackBtn"};
    case SDL_CONTROLLER_BUTTON_X:
        return {"RunBtn"};
    case SDL_CONTROLLER_BUTTON_Y:
        return {"PickBtn", "PowerBtn"};
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
        return kBackButtons;
    default:
        return {};
    }
}

// Y, Start and Back give nullopt: they act only through the button names above, whereas Escape is
// also a held key.
std::optional<Key> pad_held_key(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return Key::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return Key::Jump;
    case SDL_CONTROLLER_BUTTON_B:
        return Key::Attack;
    case SDL_CONTROLLER_BUTTON_X:
        return Key::Run;
    default:
        return std::nullopt;
    }
}

// These three keys appear in no other switch here, so a window action never doubles as a game
// input.
WindowAction window_action(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKQUOTE:
        return WindowAction::ToggleConsole;
    case SDLK_F1:
        return WindowAction::ToggleHelp;
    case SDLK_F11:
        return WindowAction::ToggleFullscreen;
    default:
        return WindowAction::None;
    }
}

// Built once and returned by reference. The mouse and stick rows describe input that none of these
// switches handles.
const std::vector<HelpLine>& help_lines() {
    static const std::vector<HelpLine> kLines{
        {"Mouse / touch",
         "press buttons; drag the stick to walk; drag over your foal to feed, brush, stroke"},
        {"W A S D / arrows", "walk and steer"},
        {"Shift", "pace button: walk, or gallop again (its label says which)"},
        {"Space", "jump"},
        {"F", "attack"},
        {"E", "pick up / use power"},
        {"Enter", "OK / continue"},
        {"Escape", "pause, close, go back"},
        {"Gamepad", "left stick walks; A jump, B attack, X pace, Y pick, Start pause"},
        {"F11", "fullscreen"},
        {"`", "console"},
        {"F1", "this help"}};
    return kLines;
}

} // namespace yearling
