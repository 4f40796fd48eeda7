#pragma once
// Settings: the player's choices that live outside the profile, read at start from a JSON file
// (docs/settings.md lists every key). Each key has a default; a bad or unknown key is logged and skipped.
// The settings panel changes the player's own keys (volumes, text size, key bindings) and writes them back.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/key_map.hpp"

namespace yearling {

class Log;

enum class TextSize { Small, Normal, Large };
std::string_view text_size_name(TextSize size);                 // "small", "normal", "large"
std::optional<TextSize> text_size_named(std::string_view name); // by that name
float text_scale(TextSize size);                                // how much bigger the UI's texts are drawn

struct Settings {
    bool ads_enabled = true;
    bool analytics_enabled = true;
    std::string store_page_url = "https://store.example.com/apps/details?id=com.yearling.game";
    std::string publisher_search_url = "https://store.example.com/apps/developer?id=Yearling+Games";
    double interstitial_close_after_seconds = 5.0;
    double rewarded_length_seconds = 10.0;
    double music_volume = 1.0;   // 0..1, over every music clip
    double effects_volume = 1.0; // 0..1, over every other sound
    TextSize text_size = TextSize::Normal;
    KeyMap key_bindings;

    std::vector<std::string> store_links() const; // the only URLs the game may open, in key order
    bool operator==(const Settings&) const = default;
};

// $XDG_CONFIG_HOME/yearling/settings.json, else $HOME/.config/yearling/settings.json; an unset, empty or
// relative variable is skipped, as the XDG rules say. Nothing when neither variable gives a folder.
std::optional<std::filesystem::path> default_settings_path(const char* xdg_config_home, const char* home);
std::optional<std::filesystem::path> settings_path_from_environment(); // the same, from this process's env

// A missing file gives the defaults quietly. An unreadable or malformed file gives the defaults and one log
// line naming the file; a key of the wrong type or out of range, or an unknown key, gives one line naming
// the file and the key, and that key keeps its default. Never throws for a bad file.
Settings load_settings(const std::filesystem::path& path, Log& log);

// Writes the keys the player changes in the game (the volumes, the text size, the key bindings) into the
// file, and leaves every other key in it as it stands, unknown and mistaken ones too. A file that is not a
// JSON object is kept aside as <file>.bad (never overwritten) before a new one is written. The write is
// atomic (a temporary file renamed over it). False, with a log line, when it could not be written.
bool save_player_settings(const std::filesystem::path& path, const Settings& settings, Log& log);

} // namespace yearling
