// Writing the player's own settings back into the file, leaving the rest of it as the player wrote it.
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/services/settings.hpp"

namespace yearling {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Two decimals say all a slider can: 0.25 stays 0.25 in the file, not 0.25000000000000006.
double tidy(double share) {
    return static_cast<double>(static_cast<long long>(share * 100.0 + 0.5)) / 100.0;
}

// The file's object as it stands; nothing when there is no file; a file that holds no object is moved to
// <file>.bad (or <file>.bad2, ...: an earlier one is never replaced) and an empty object is returned.
std::optional<Json> current_object(const fs::path& path, Log& log, bool& ok) {
    ok = true;
    std::error_code error;
    if (!fs::exists(path, error)) return Json::object();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.write("settings " + path.string() + ": cannot be read, so the new settings are not written");
        ok = false;
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        Json json = Json::parse(text);
        if (json.is_object()) return json;
    } catch (const Json::exception&) {
    }
    fs::path aside = path;
    aside += ".bad";
    for (int n = 2; fs::exists(aside, error) && n < 1000; ++n) {
        aside = path;
        aside += ".bad" + std::to_string(n);
    }
    fs::rename(path, aside, error);
    if (error) {
        log.write("settings " + path.string() + ": holds no settings object and cannot be kept aside (" +
                  error.message() + "), so the new settings are not written");
        ok = false;
        return std::nullopt;
    }
    log.write("settings " + path.string() + ": held no settings object; kept it as " + aside.string() +
              " and wrote a new file");
    return Json::object();
}

} // namespace

bool save_player_settings(const fs::path& path, const Settings& settings, Log& log) {
    bool ok = true;
    std::optional<Json> json = current_object(path, log, ok);
    if (!ok || !json) return false;
    (*json)["music_volume"] = tidy(settings.music_volume);
    (*json)["effects_volume"] = tidy(settings.effects_volume);
    (*json)["text_size"] = std::string(text_size_name(settings.text_size));
    Json keys = Json::object();
    for (std::size_t i = 0; i < kKeyActionCount; ++i) {
        const auto action = static_cast<KeyAction>(i);
        keys[std::string(key_action_name(action))] = settings.key_bindings.key(action);
    }
    (*json)["key_bindings"] = keys;

    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    fs::path temporary = path;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json->dump(4) << '\n';
        out.flush();
        if (!out) {
            log.write("settings " + path.string() +
                      ": cannot be written; the change lasts until the game ends");
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        log.write("settings " + path.string() + ": cannot be written (" + error.message() +
                  "); the change lasts until the game ends");
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace yearling
