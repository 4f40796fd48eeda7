#include "app/window/core/key_remap.hpp"

namespace yearling {

SDL_Keycode builtin_key(KeyAction action) {
    switch (action) {
    case KeyAction::Forward:
        return SDLK_w;
    case KeyAction::Back:
        return SDLK_s;
    case KeyAction::Left:
        return SDLK_a;
    case KeyAction::Right:
        return SDLK_d;
    case KeyAction::Jump:
        return SDLK_SPACE;
    case KeyAction::Run:
        return SDLK_LSHIFT;
    case KeyAction::Attack:
        return SDLK_f;
    case KeyAction::Pick:
    case KeyAction::Count:
        break;
    }
    return SDLK_e;
}

SDL_Keycode remapped_key(SDL_Keycode pressed, std::string_view pressed_name, const KeyMap& keys) {
    if (const auto action = keys.action_on(pressed_name)) return builtin_key(*action);
    // The right Shift runs as the left one does, for as long as running stays on the left Shift.
    if (pressed == SDLK_RSHIFT)
        return same_key(keys.key(KeyAction::Run), default_key(KeyAction::Run)) ? pressed : SDLK_UNKNOWN;
    for (std::size_t i = 0; i < kKeyActionCount; ++i)
        if (builtin_key(static_cast<KeyAction>(i)) == pressed) return SDLK_UNKNOWN;
    return pressed;
}

} // namespace yearling
