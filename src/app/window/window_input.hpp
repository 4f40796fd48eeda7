#pragma once
// WindowInput: SDL's mouse, touch, keyboard and game controller events, turned into the engine's Input
// (the pointer on the reference canvas, held keys, the stick), shortcut clicks on on-screen buttons and
// typing into the focused text field.
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "app/window/core/key_bindings.hpp"
#include "app/window/core/letterbox.hpp"
#include "app/window/core/pointer_queue.hpp"

namespace yearling {

class Engine;
class Log;
class PointerInput;
class SettingsStore;

// Key names in the settings that this window has no key for are told in the log; each such action goes
// back to its default key for the run when that key is free.
void check_key_names(SettingsStore& store, Log& log);

struct InputView {
    Letterbox box;                 // where the canvas sits in drawable pixels
    glm::vec2 pixels_per_point{1}; // drawable pixels per window coordinate
    bool keyboard_taken = false;   // the console overlay has the keyboard
    bool mouse_taken = false;      // the pointer is over the console or help panel
};

class WindowInput {
public:
    WindowInput() = default;
    ~WindowInput(); // closes the game controllers
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // One event; returns what the window itself should do for it (console, help, fullscreen).
    WindowAction handle(const SDL_Event& event, Engine& engine, PointerInput& pointer, const InputView& view);
    // This frame's pointer, keys and stick into Input; text input stays on while a field or the console
    // takes typing.
    void apply(Engine& engine, PointerInput& pointer, bool console_open);
    PointerState pointer() const { return pointer_.latest(); }

private:
    glm::vec2 to_canvas(int x, int y, const InputView& view) const;
    void key_down(const SDL_KeyboardEvent& key, Engine& engine, PointerInput& pointer);
    bool typing(PointerInput& pointer) const; // a text field is focused and active

    PointerQueue pointer_;
    std::vector<SDL_GameController*> pads_;
    glm::vec2 stick_{0.0f};
    bool text_input_ = true; // SDL starts with text input on; the first frame turns it off
};

} // namespace yearling
