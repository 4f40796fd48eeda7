#pragma once
// KeyBindings: what each key and gamepad button does. Held keys drive the engine's Input (the movement
// axes); shortcut keys click the first active, interactable on-screen button of the listed names, so a key
// does exactly what the button under the finger would.
#include <optional>
#include <string_view>
#include <vector>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "platform/core/input.hpp"

namespace yearling {

enum class WindowAction { None, ToggleConsole, ToggleHelp, ToggleFullscreen };

struct HelpLine {
    std::string_view keys;
    std::string_view does;
};

std::optional<Key> held_key(SDL_Keycode key);                    // movement, run, jump, attack, back
std::vector<std::string_view> shortcut_buttons(SDL_Keycode key); // button names, most wanted first
std::vector<std::string_view> pad_shortcut_buttons(SDL_GameControllerButton button);
std::optional<Key> pad_held_key(SDL_GameControllerButton button);
WindowAction window_action(SDL_Keycode key);
const std::vector<HelpLine>& help_lines(); // for the help panel

} // namespace yearling
