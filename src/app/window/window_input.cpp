/*
 * Translates SDL events into game input, widget clicks, text edits and window actions. Events go
 * through handle() one by one; apply() then passes the gathered pointer and stick state to the
 * engine and switches text input on or off. A key press is offered in turn to the key capture, the
 * window actions, the focused field and finally the game's bindings. Held keys go straight to the
 * engine, so each press needs its release to get through. The object owns the controllers it opens
 * and closes them.
 */
#include "app/window/window_input.hpp"

#include <algorithm>
#include <cmath>

#include "app/window/core/button_finder.hpp"
#include "app/window/core/key_remap.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer_input.hpp"

namespace yearling {

namespace {

constexpr float kStickDeadZone = 0.22f;

float stick_axis(Sint16 raw) {
    // The raw range is lopsided: -32768 would give slightly less than -1, hence the clamp. Small
    // values become 0 so a resting stick does not drift: 7000 is 0.21 and is dropped, 8000 is 0.24
    // and is kept as it is.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < kStickDeadZone ? 0.0f : v;
}

std::string key_name(SDL_Keycode key) {
    const char* name = SDL_GetKeyName(key);
    return name ? std::string(name) : std::string();
}

// The key as the player's bindings mean it.
SDL_Keycode bound_key(SDL_Keycode pressed, const Engine& engine) {
    return remapped_key(pressed, key_name(pressed), engine.settings().key_bindings);
}

// The keys panel waits for a key: the next press is the answer (Escape keeps the old key), and nothing else
// hears it. True when it was taken.
bool captured(const SDL_KeyboardEvent& key, Engine& engine) {
    SettingsStore* store = engine.settings_store();
    // Auto-repeats are not taken, so a key still held down when the panel starts waiting is not
    // mistaken for the answer.
    if (!store || !store->capturing() || key.repeat) return false;
    if (key.keysym.sym == SDLK_ESCAPE) {
        store->cancel_key_capture();
    } else {
        store->capture_key(key_name(key.keysym.sym));
    }
    return true;
}

// The text without its last UTF-8 character.
std::string erase_last_character(std::string text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have the top bits 10, and the loop goes on past them. For "é", stored
        // as C3 A9, A9 is removed first, then C3 ends the loop. An empty text stays empty.
        if ((byte & 0xC0u) != 0x80u) break; // stop after the lead byte
    }
    return text;
}

} // namespace

void check_key_names(SettingsStore& store, Log& log) {
    for (std::size_t i = 0; i < kKeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        // Copied before the binding is set aside, because the message needs the old name and the
        // comparison below tells whether a replacement was found.
        const std::string name = store.current().key_bindings.key(action);
        if (SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN) continue;
        store.set_aside_key(action);
        const std::string now = store.current().key_bindings.key(action);
        log.write("settings: key_bindings: \"" + name + "\" is not a key name this window knows; " +
                  std::string(key_action_name(action)) +
                  (now == name ? " has no key until one is chosen on the keys panel" : " uses " + now));
    }
}

WindowInput::~WindowInput() {
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
}

glm::vec2 WindowInput::to_canvas(int x, int y, const InputView& view) const {
    // Mouse events come in window points while the letterbox here is measured in pixels, so the
    // ratio is applied first: at 2 pixels per point, (100, 50) becomes (200, 100).
    const glm::vec2 pixels = glm::vec2(static_cast<float>(x), static_cast<float>(y)) * view.pixels_per_point;
    return view.box.to_canvas(pixels);
}

bool WindowInput::typing(PointerInput& pointer) const {
    const Node* field = pointer.focused_field();
    // Callers use the focused field and its InputField without checking again, so both have to be
    // confirmed here.
    return field && field->active_in_hierarchy() && field->get_component<InputField>();
}

void WindowInput::key_down(const SDL_KeyboardEvent& key, Engine& engine, PointerInput& pointer) {
    if (typing(pointer)) {
        auto* field = pointer.focused_field()->get_component<InputField>();
        if (key.keysym.sym == SDLK_BACKSPACE) field->set_text(erase_last_character(field->text()));
        // While typing, Enter and Escape alone go on to the shortcuts below.
        if (key.keysym.sym != SDLK_RETURN && key.keysym.sym != SDLK_KP_ENTER && key.keysym.sym != SDLK_ESCAPE)
            return; // letters go to the field, not to the horse
    }
    const SDL_Keycode sym = bound_key(key.keysym.sym, engine);
    if (sym == SDLK_UNKNOWN) return;
    if (auto held = held_key(sym)) engine.input().set_key(*held, true);
    // Holding a key repeats the event; stopping here makes a shortcut click its button once per
    // press.
    if (key.repeat) return;
    if (Button* button = first_clickable(engine.scene().root(), shortcut_buttons(sym), within_reach(pointer)))
        button->click();
}

WindowAction WindowInput::handle(const SDL_Event& event, Engine& engine, PointerInput& pointer,
                                 const InputView& view) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // When something else has taken the mouse, moves are ignored unless a press is under way,
        // so a drag begun in the game can finish. The release below is accepted in any case, so
        // the pointer cannot stay stuck down.
        if (!view.mouse_taken || pointer_.latest().down)
            pointer_.move(to_canvas(event.motion.x, event.motion.y, view));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !view.mouse_taken)
            pointer_.press(to_canvas(event.button.x, event.button.y, view));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            pointer_.release(to_canvas(event.button.x, event.button.y, view));
        break;
    case SDL_KEYDOWN: {
        // Capture runs before the window actions, so a key that has such an action can still be
        // chosen as a binding. The backquote key is left out and goes on.
        if (!view.keyboard_taken && event.key.keysym.sym != SDLK_BACKQUOTE && captured(event.key, engine))
            break;
        const WindowAction action = window_action(event.key.keysym.sym);
        // While the keyboard is taken, toggling the console is the one action let through, so the
        // console can be closed again.
        if (action != WindowAction::None && !(view.keyboard_taken && action != WindowAction::ToggleConsole))
            return action;
        if (!view.keyboard_taken) key_down(event.key, engine, pointer);
        break;
    }
    case SDL_KEYUP:
        // Releases are not filtered by typing or by a taken keyboard: a key pressed before either
        // began would otherwise stay held.
        if (auto held = held_key(bound_key(event.key.keysym.sym, engine)))
            engine.input().set_key(*held, false);
        break;
    case SDL_TEXTINPUT:
        if (!view.keyboard_taken && typing(pointer)) {
            auto* field = pointer.focused_field()->get_component<InputField>();
            field->set_text(field->text() + event.text.text);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // SDL gives a device index when a controller is added but an instance id when it is
        // removed, so the removal below compares the ids of the open controllers. A controller
        // that fails to open is not stored.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) pads_.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        pads_.erase(std::remove_if(pads_.begin(), pads_.end(),
                                   [&](SDL_GameController* pad) {
                                       if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) !=
                                           event.cdevice.which)
                                           return false;
                                       // Closed inside the predicate, while the handle is still at
                                       // hand; after remove_if the tail no longer reliably holds
                                       // the removed pointers.
                                       SDL_GameControllerClose(pad);
                                       return true;
                                   }),
                    pads_.end());
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = stick_axis(event.caxis.value);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick_.y = -stick_axis(event.caxis.value); // up is +
        break;
    case SDL_CONTROLLERBUTTONDOWN: {
        const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
        // A button can both hold a key and click a widget; the two lookups are independent.
        if (auto held = pad_held_key(button)) engine.input().set_key(*held, true);
        if (Button* target =
                first_clickable(engine.scene().root(), pad_shortcut_buttons(button), within_reach(pointer)))
            target->click();
        break;
    }
    case SDL_CONTROLLERBUTTONUP:
        if (auto held = pad_held_key(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
            engine.input().set_key(*held, false);
        break;
    default:
        break;
    }
    return WindowAction::None;
}

void WindowInput::apply(Engine& engine, PointerInput& pointer, bool console_open) {
    const PointerState state = pointer_.next_frame();
    engine.input().set_pointer(state.at, state.down);
    engine.input().set_stick(stick_);
    // The on-screen keyboard and IME follow the focused field.
    const bool want_text = console_open || typing(pointer);
    // SDL is called only when the wish changes, and text_input_ remembers the last state. An open
    // console needs text input even without a focused field.
    if (want_text != text_input_) {
        if (want_text)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        text_input_ = want_text;
    }
}

} // namespace yearling
