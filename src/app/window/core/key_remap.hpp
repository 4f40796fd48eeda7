#pragma once
// The player's key bindings in front of the fixed ones: a pressed key is turned into the key that the
// built-in bindings know for the same action, so every shortcut and held key follows the player's choice.
// A built-in key that the player moved off its action does nothing; keys no action uses pass unchanged.
#include <optional>
#include <string>

#include <SDL_keycode.h>

#include "platform/services/key_map.hpp"

namespace yearling {

SDL_Keycode builtin_key(KeyAction action);                         // the key the fixed bindings use for it
SDL_Keycode remapped_key(SDL_Keycode pressed, const KeyMap& keys); // SDLK_UNKNOWN: the key does nothing
std::string key_name(SDL_Keycode key);                             // as KeyMap holds it ("Left Shift")

} // namespace yearling
