#pragma once
// The player's key bindings in front of the fixed ones: a pressed key is turned into the key that the
// built-in bindings know for the same action, so every shortcut and held key follows the player's choice.
// A built-in key that the player moved off its action does nothing; keys no action uses pass unchanged.
#include <string_view>

#include <SDL_keycode.h>

#include "platform/services/key_map.hpp"

namespace yearling {

SDL_Keycode builtin_key(KeyAction action); // the key the fixed bindings use for it
// pressed_name: the key's name as SDL gives it ("W", "Left Shift"), which is how KeyMap holds keys.
// SDLK_UNKNOWN: the key does nothing.
SDL_Keycode remapped_key(SDL_Keycode pressed, std::string_view pressed_name, const KeyMap& keys);

} // namespace yearling
