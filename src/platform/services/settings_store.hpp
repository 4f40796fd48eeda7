#pragma once
// SettingsStore: the settings the game runs with, and the settings panel's way to change the player's own
// keys (volumes, text size, key bindings). A change takes effect at once (listeners hear of it) and is
// written to the settings file by keep(); a slider changes often while dragged and keeps once let go.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/settings.hpp"

namespace yearling {

class Log;

class SettingsStore {
public:
    // file: where keep() writes; none: changes last as long as the game (tests, a run with no home).
    SettingsStore(Settings settings, std::optional<std::filesystem::path> file, Log& log);

    const Settings& current() const { return settings_; } // the same object for the store's lifetime

    void set_music_volume(double share);   // clamped to 0..1
    void set_effects_volume(double share); // clamped to 0..1
    void set_text_size(TextSize size);
    KeyMap::Bound bind_key(KeyAction action,
                           std::string_view key); // KeyMap's rules; a refusal changes nothing
    void reset_keys();
    // A key name the front end cannot use: the action goes back to its default key for this run, when that
    // key is free, without writing the file (the player's file stays as written until they change it).
    void set_aside_key(KeyAction action);

    // The keys panel waits for the next key press for one action; the window hands the key's name to
    // capture_key (or cancels), which binds it, keeps the file and ends the wait.
    struct Capture {
        KeyAction action;
        std::string key; // empty: cancelled
        KeyMap::Bound bound;
    };
    void begin_key_capture(KeyAction action) { capturing_ = action; }
    void cancel_key_capture();                     // the old key stays; told as a cancel
    void end_key_capture() { capturing_.reset(); } // ends the wait, the last capture stays as it was
    void capture_key(std::string_view key);
    std::optional<KeyAction> capturing() const { return capturing_; }
    const std::optional<Capture>& last_capture() const { return last_capture_; }

    bool keep(); // writes the player's keys when something changed since; false if it failed
    bool unsaved() const { return dirty_; }

    using Listener = std::function<void(const Settings&)>;
    void on_change(Listener listener); // called at once with the current settings, then after each change

private:
    void changed();

    Settings settings_;
    std::optional<std::filesystem::path> file_;
    Log& log_;
    bool dirty_ = false;
    std::optional<KeyAction> capturing_;
    std::optional<Capture> last_capture_;
    std::vector<Listener> listeners_;
};

} // namespace yearling
