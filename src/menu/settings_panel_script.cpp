/*
 * Lets the player choose a text size and rebind keys, with the engine's settings store holding the
 * values and the state of a key capture. The operations change the store and then call show(),
 * which redraws marks, labels and notice from the current settings. A capture begun by ChangeKey
 * is finished outside this class, so update() redraws every frame to pick up the result. Closing
 * or disabling the panel cancels a capture that is still waiting.
 */
#include "menu/settings_panel_script.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/node.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/ui/widget_helpers.hpp"

namespace yearling {

void SettingsPanelScript::describe(TypeBuilder<SettingsPanelScript>& type) {
    using S = SettingsPanelScript;
    type.field("textSizeBtns", &S::textSizeBtns)
        .field("keysPanel", &S::keysPanel)
        .field("keyLabels", &S::keyLabels)
        .field("keyNotice", &S::keyNotice)
        .operation("SelectTextSize", &S::SelectTextSize)
        .operation("OpenKeys", &S::OpenKeys)
        .operation("CloseKeys", &S::CloseKeys)
        .operation("ChangeKey", &S::ChangeKey)
        .operation("BindKey", &S::BindKey)
        .operation("ResetKeys", &S::ResetKeys);
}

// For operations the player asked for: a missing store is logged and null returned, so callers
// must test the result. CloseKeys, on_disable and show() ask the engine directly instead; show()
// runs each frame and would repeat the message.
SettingsStore* SettingsPanelScript::store() {
    SettingsStore* found = engine().settings_store();
    if (!found) log().write("SettingsPanelScript: no settings to change here");
    return found;
}

void SettingsPanelScript::SelectTextSize(int val) {
    if (val < 0 || val > 2) {
        log().write("SettingsPanelScript: no text size " + std::to_string(val) +
                    "; 0, 1 and 2 are small, normal, large");
        return;
    }
    if (SettingsStore* s = store()) {
        // The checked range makes the cast valid, and show() relies on the same numbering: val 2
        // marks the third button.
        s->set_text_size(static_cast<TextSize>(val));
        s->keep();
    }
    show();
}

void SettingsPanelScript::OpenKeys() {
    set_shown(keysPanel, true);
    show();
}

void SettingsPanelScript::CloseKeys() {
    if (SettingsStore* s = engine().settings_store()) s->cancel_key_capture();
    set_shown(keysPanel, false);
}

void SettingsPanelScript::ChangeKey(int action) {
    const auto which = key_action_at(action);
    if (!which) {
        log().write("SettingsPanelScript: no action " + std::to_string(action));
        return;
    }
    // Only starts the wait. The key itself arrives later, and until then show() puts the prompt on
    // this action's label.
    if (SettingsStore* s = store()) s->begin_key_capture(*which);
    show();
}

void SettingsPanelScript::BindKey(int action, std::string name) {
    const auto which = key_action_at(action);
    if (!which) {
        log().write("SettingsPanelScript: no action " + std::to_string(action));
        return;
    }
    if (SettingsStore* s = store()) {
        // Runs a whole capture in one call, so a key given by name passes through the same capture
        // steps as a pressed one.
        s->begin_key_capture(*which);
        s->capture_key(name);
        s->end_key_capture(); // a refused key leaves no wait behind; the refusal is still told
    }
    show();
}

void SettingsPanelScript::ResetKeys() {
    if (SettingsStore* s = store()) {
        // A wait still open is ended before the reset, so that no later key press lands on the
        // restored bindings.
        s->cancel_key_capture();
        s->reset_keys();
        s->keep();
    }
    show();
}

// A running wait takes precedence over the last result. Without one, the text follows how the last
// capture ended, or invites a choice if there was none.
std::string SettingsPanelScript::notice_for(const SettingsStore& store) {
    if (const auto waiting = store.capturing()) {
        const auto& last = store.last_capture();
        const std::string action(key_action_label(*waiting));
        // The refusal is shown only if it concerns the action now waiting; one left from another
        // action gives the plain prompt.
        if (last && last->action == *waiting && last->bound == KeyMap::Bound::Reserved)
            return last->key + " is kept by the game: press another key for " + action;
        return "Press the key for " + action + " (Escape keeps the old one)";
    }
    const auto& last = store.last_capture();
    if (!last) return "Choose an action to give it another key";
    const std::string action(key_action_label(last->action));
    switch (last->bound) {
    case KeyMap::Bound::Swapped:
        return action + " is on " + last->key + " now; the action that had " + last->key +
               " took the old key";
    case KeyMap::Bound::Done:
        return action + " is on " + last->key + " now";
    case KeyMap::Bound::Reserved:
        return last->key + " is kept by the game; " + action + " stays on " +
               store.current().key_bindings.key(last->action);
    // Leaves the switch for the closing line, which names the key the action still has.
    case KeyMap::Bound::Empty:
        break;
    }
    return action + " stays on " + store.current().key_bindings.key(last->action);
}

void SettingsPanelScript::on_enable() {
    show();
}

void SettingsPanelScript::on_disable() {
    if (SettingsStore* s = engine().settings_store(); s && s->capturing()) s->cancel_key_capture();
}

void SettingsPanelScript::update() {
    show(); // the window ends a wait for a key between frames
}

void SettingsPanelScript::show() {
    SettingsStore* s = engine().settings_store();
    // Read from the engine, not the store, so marks and key labels are drawn even without a store;
    // only the notice is then left alone.
    const Settings& settings = engine().settings();
    const int size = static_cast<int>(settings.text_size);
    for (std::size_t i = 0; i < textSizeBtns.size(); ++i)
        if (Node* button = textSizeBtns[i].get()) set_shown(button->child(1), static_cast<int>(i) == size);
    // Stops at the shorter of the two counts, so surplus labels stay untouched and the cast yields
    // a listed action.
    for (std::size_t i = 0; i < keyLabels.size() && i < kKeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        // With no capture running the optional is empty and equals no action, so every label shows
        // its key.
        const bool waiting = s && s->capturing() == action;
        show_text(keyLabels[i],
                  waiting ? std::string("Press a key\u2026") : settings.key_bindings.key(action));
    }
    if (s) show_text(keyNotice, notice_for(*s));
}

} // namespace yearling
