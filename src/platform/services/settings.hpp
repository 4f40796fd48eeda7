#pragma once
// Settings: the player's choices that live outside the profile, read once at start from a JSON file
// (docs/settings.md lists every key). Each key has a default; a bad or unknown key is logged and skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace yearling {

class Log;

struct Settings {
    bool ads_enabled = true;
    bool analytics_enabled = true;
    std::string store_page_url = "https://store.example.com/apps/details?id=com.yearling.game";
    std::string publisher_search_url = "https://store.example.com/apps/developer?id=Yearling+Games";
    double interstitial_close_after_seconds = 5.0;
    double rewarded_length_seconds = 10.0;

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

} // namespace yearling
