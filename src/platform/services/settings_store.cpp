/*
 * Holds the running game's settings and passes each change to the listeners in the order they
 * subscribed. Most setters change the value and then call changed(), which marks the store dirty
 * before it tells the listeners; keep() later writes the file and clears the mark. Key capture
 * binds through the same path, but keeps as soon as the key is accepted.
 */
#include "platform/services/settings_store.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace yearling {

namespace {

double share_of(double value) {
    // The finite test comes first because clamp would let NaN through. Infinity becomes 0 as well,
    // so 1.7 gives 1 but +infinity gives 0.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

} // namespace

SettingsStore::SettingsStore(Settings settings, std::optional<std::filesystem::path> file, Log& log)
    : settings_(std::move(settings)), file_(std::move(file)), log_(log) {}

void SettingsStore::set_music_volume(double share) {
    settings_.music_volume = share_of(share);
    changed();
}

void SettingsStore::set_effects_volume(double share) {
    settings_.effects_volume = share_of(share);
    changed();
}

void SettingsStore::set_text_size(TextSize size) {
    settings_.text_size = size;
    changed();
}

KeyMap::Bound SettingsStore::bind_key(KeyAction action, std::string_view key) {
    const KeyMap::Bound bound = settings_.key_bindings.bind(action, key);
    if (bound == KeyMap::Bound::Done || bound == KeyMap::Bound::Swapped) changed();
    return bound;
}

void SettingsStore::reset_keys() {
    settings_.key_bindings.reset();
    changed();
}

void SettingsStore::cancel_key_capture() {
    // The action is copied out before the reset below empties capturing_. With no wait open, the
    // last capture stays as it was.
    if (capturing_) last_capture_ = Capture{*capturing_, {}, KeyMap::Bound::Empty};
    capturing_.reset();
}

void SettingsStore::capture_key(std::string_view key) {
    if (!capturing_) return;
    const KeyAction action = *capturing_;
    const KeyMap::Bound bound = bind_key(action, key);
    last_capture_ = Capture{action, std::string(key), bound};
    // A refused key leaves the wait open, so the player can press another at once.
    if (bound == KeyMap::Bound::Reserved || bound == KeyMap::Bound::Empty) return;
    capturing_.reset();
    keep();
}

void SettingsStore::set_aside_key(KeyAction action) {
    KeyMap& keys = settings_.key_bindings;
    if (keys.action_on(default_key(action))) return; // another action has it: this one goes without
    keys.bind(action, default_key(action));
    // Listeners are told directly and not through changed(), so dirty_ stays as it was and this
    // change alone gives keep() nothing to write.
    for (const Listener& listener : listeners_)
        listener(settings_);
}

bool SettingsStore::keep() {
    if (!dirty_) return true;
    if (!file_) {
        dirty_ = false;
        return true;
    }
    // On failure dirty_ stays set, so the next keep() tries again.
    if (!save_player_settings(*file_, settings_, log_)) return false;
    dirty_ = false;
    return true;
}

void SettingsStore::on_change(Listener listener) {
    listener(settings_);
    listeners_.push_back(std::move(listener));
}

void SettingsStore::changed() {
    dirty_ = true;
    for (const Listener& listener : listeners_)
        listener(settings_);
}

} // namespace yearling
