/*
 * Finds the settings file and turns its JSON into a Settings value, starting from the defaults and
 * overwriting only what the file gives in usable form. The loader deals with the file as a whole,
 * and any failure there returns the defaults untouched. After that, each key is looked up in a
 * table that ties its name to a member, and the member's type decides which reader checks the
 * value. A reader writes its result only on success and otherwise returns a complaint for the log,
 * so one bad entry doesn't spoil the others.
 */
#include "platform/services/settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/scene_files/scene_json.hpp"
#include "platform/services/url_opener.hpp"

namespace yearling {
namespace {

// Ordered, so that complaints come in the file's order.
using Json = nlohmann::ordered_json;
// A share of full volume: its own type, so that it is read as 0..1 rather than as seconds.
struct Share {
    double Settings::*member;
};
using Field = std::variant<bool Settings::*, double Settings::*, std::string Settings::*, Share,
                           TextSize Settings::*, KeyMap Settings::*>;

// Ties a name in the file to a member of Settings; which alternative the variant holds decides how
// the value is read.
struct Key {
    std::string_view name;
    Field field;
};

// A setting is read from the file only if it has a row here. A member of a new type also needs an
// alternative in Field and its own take and default_text overloads.
const Key kKeys[] = {
    {"ads_enabled", &Settings::ads_enabled},
    {"analytics_enabled", &Settings::analytics_enabled},
    {"store_page_url", &Settings::store_page_url},
    {"publisher_search_url", &Settings::publisher_search_url},
    {"interstitial_close_after_seconds", &Settings::interstitial_close_after_seconds},
    {"rewarded_length_seconds", &Settings::rewarded_length_seconds},
    {"music_volume", Share{&Settings::music_volume}},
    {"effects_volume", Share{&Settings::effects_volume}},
    {"text_size", &Settings::text_size},
    {"key_bindings", &Settings::key_bindings},
};

constexpr std::array<std::pair<TextSize, std::string_view>, 3> kTextSizes{
    {{TextSize::Small, "small"}, {TextSize::Normal, "normal"}, {TextSize::Large, "large"}}};

// Values go into log lines as ASCII-only JSON, cut short: a stray megabyte or byte sequence stays out.
std::string kind(const Json& value) {
    return json_kind(nlohmann::json(value));
}

std::string shown(const Json& value) {
    constexpr std::size_t kMostShown = 80;
    // The last argument escapes non-ASCII characters, so the cut below can't split a multi-byte
    // one. It can still fall inside an escape or before the closing quote, so the result is for
    // reading, not parsing.
    std::string text = value.dump(-1, ' ', true);
    if (text.size() > kMostShown) {
        text.resize(kMostShown);
        text += "...";
    }
    return text;
}

// Parser messages can quote raw bytes of the file. Control characters, line breaks among them, are
// replaced as well, which keeps the message on one log line.
std::string ascii_only(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return text;
}

std::string default_text(bool value) {
    return value ? "true" : "false";
}
std::string default_text(double value) {
    return number_text(value);
}
std::string default_text(const std::string& value) {
    return shown(Json(value));
}
std::string default_text(TextSize value) {
    return shown(Json(std::string(text_size_name(value))));
}

// What is wrong with a value for a key of this type, or nothing when it was taken.
std::optional<std::string> take(const Json& value, bool& out) {
    if (!value.is_boolean()) return "should be true or false, got " + kind(value);
    out = value.get<bool>();
    return std::nullopt;
}

// Whole numbers are accepted too, so 5 reads as 5.0. As in the other readers, out is left alone on
// a complaint, which is how the default survives.
std::optional<std::string> take(const Json& value, double& out) {
    if (!value.is_number()) return "should be a number of seconds, got " + kind(value);
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || seconds < 0.0)
        return "should be zero or more seconds, got " + shown(value);
    out = seconds;
    return std::nullopt;
}

std::optional<std::string> take(const Json& value, std::string& out) {
    if (!value.is_string()) return "should be a link as a text, got " + kind(value);
    const auto& url = value.get_ref<const std::string&>();
    if (!is_openable_url(url)) return "should be a plain http or https link, got " + shown(value);
    out = url;
    return std::nullopt;
}

// A volume out of 0..1 is brought to the nearer end rather than thrown away: 1.5 meant "loud".
std::optional<std::string> take_share(const Json& value, double& out, bool& clamped) {
    clamped = false;
    if (!value.is_number()) return "should be a number from 0 to 1, got " + kind(value);
    const double share = value.get<double>();
    if (!std::isfinite(share)) return "should be a number from 0 to 1, got " + shown(value);
    out = std::clamp(share, 0.0, 1.0);
    // Tells the caller to log the change: 1.5 is stored as 1 and flagged, while 0.4 is stored as
    // it is.
    clamped = out != share;
    return std::nullopt;
}

std::optional<std::string> take(const Json& value, TextSize& out) {
    if (!value.is_string()) return "should be \"small\", \"normal\" or \"large\", got " + kind(value);
    // The match is exact, so "Large" with a capital is refused.
    const auto size = text_size_named(value.get_ref<const std::string&>());
    if (!size) return "should be \"small\", \"normal\" or \"large\", got " + shown(value);
    out = *size;
    return std::nullopt;
}

// Each action's entry on its own: a bad one keeps that action's default and costs the others nothing.
void read_bindings(const Json& value, const std::string& file, KeyMap& keys, Log& log) {
    const std::string at = "settings " + file + ": key \"key_bindings\"";
    if (!value.is_object()) {
        log.write(at + " should be an object of actions and keys, got " + kind(value) +
                  "; using the default keys");
        return;
    }
    constexpr std::size_t kLongestName = 40;
    // Keys the file has successfully given so far; those that actions hold by default or got
    // through a swap are not in it.
    std::vector<std::string> given;
    for (const auto& [name, key] : value.items()) {
        const auto action = key_action_named(name);
        if (!action) {
            log.write(at + ": unknown action " + shown(Json(name)) + " ignored");
            continue;
        }
        // Worked out before the bind and from the current map, since an earlier entry may already
        // have swapped this action's key away from its default.
        const std::string keeps = "; " + std::string(name) + " keeps " + keys.key(*action);
        // The order of these tests matters: get_ref throws when the value is not a string.
        if (!key.is_string() || key.get_ref<const std::string&>().empty() ||
            key.get_ref<const std::string&>().size() > kLongestName) {
            log.write(at + ": action \"" + std::string(name) + "\" should be a key name as a text, got " +
                      (key.is_string() ? shown(key) : kind(key)) + keeps);
            continue;
        }
        const std::string& wanted = key.get_ref<const std::string&>();
        // Without this test a second claim would swap the key away from the action that got it
        // first. With "forward" and then "back" both set to "S", Forward takes "S" and Back gets
        // "W"; the second entry is then refused and Back keeps "W".
        if (std::any_of(given.begin(), given.end(),
                        [&](const std::string& g) { return same_key(g, wanted); })) {
            log.write(at + ": key " + shown(key) + " is given to two actions" + keeps);
            continue;
        }
        // Empty names were turned away above, so Reserved is the one refusal left. A swap counts
        // as success and is not logged.
        if (keys.bind(*action, wanted) == KeyMap::Bound::Reserved) {
            log.write(at + ": key " + shown(key) + " is kept by the game" + keeps);
            continue;
        }
        given.push_back(wanted);
    }
}

void read_keys(const Json& object, const std::string& file, Settings& settings, Log& log) {
    // An untouched copy, used to name the default in complaints.
    const Settings defaults;
    for (const auto& [name, value] : object.items()) {
        const Key* key = nullptr;
        for (const Key& candidate : kKeys) {
            if (candidate.name == name) key = &candidate;
        }
        if (!key) {
            log.write("settings " + file + ": unknown key " + shown(Json(name)) + " ignored");
            continue;
        }
        const std::string at = "settings " + file + ": key \"" + std::string(key->name) + "\" ";
        if (const auto* keys = std::get_if<KeyMap Settings::*>(&key->field)) {
            // The variant holds a pointer to member, so the first star reads it from the variant
            // and the second applies it to settings.
            read_bindings(value, file, settings.**keys, log);
            continue;
        }
        if (const auto* share = std::get_if<Share>(&key->field)) {
            bool clamped = false;
            const double fallback = defaults.*(share->member);
            // On a complaint the member still has its default, so the message only has to report
            // it. A clamped value is stored but logged too, with the value actually used.
            if (auto complaint = take_share(value, settings.*(share->member), clamped)) {
                log.write(at + *complaint + "; using the default " + default_text(fallback));
            } else if (clamped) {
                log.write(at + "should be from 0 to 1, got " + shown(value) + "; using " +
                          default_text(settings.*(share->member)));
            }
            continue;
        }
        std::visit(
            [&](auto member) {
                // Both types were handled above, but visit compiles this lambda for every
                // alternative, and there is no take overload for these two. Without the
                // compile-time test the code would not build.
                if constexpr (!std::is_same_v<decltype(member), Share> &&
                              !std::is_same_v<decltype(member), KeyMap Settings::*>) {
                    if (auto complaint = take(value, settings.*member))
                        log.write(at + *complaint + "; using the default " + default_text(defaults.*member));
                }
            },
            key->field);
    }
}

std::optional<std::filesystem::path> usable_folder(const char* value) {
    // getenv gives null for an unset variable; an empty one is treated the same way.
    if (!value || !*value) return std::nullopt;
    std::filesystem::path folder(value);
    // A relative folder would make the file's place depend on the directory the game was started
    // from.
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

} // namespace

std::string_view text_size_name(TextSize size) {
    for (const auto& [value, name] : kTextSizes)
        if (value == size) return name;
    // Reached only by a value outside the table; it agrees with text_scale, which gives such a
    // value the normal scale.
    return "normal";
}

std::optional<TextSize> text_size_named(std::string_view name) {
    for (const auto& [value, known] : kTextSizes)
        if (known == name) return value;
    return std::nullopt;
}

float text_scale(TextSize size) {
    switch (size) {
    case TextSize::Small:
        return 0.85f;
    case TextSize::Large:
        return 1.25f;
    case TextSize::Normal:
        break;
    }
    // Normal ends up here, and so does any value that is not an enumerator.
    return 1.0f;
}

std::vector<std::string> Settings::store_links() const {
    return {store_page_url, publisher_search_url};
}

std::optional<std::filesystem::path> default_settings_path(const char* xdg_config_home, const char* home) {
    // An unusable first folder falls through to the second: with "cfg" and "/home/player" the
    // result is "/home/player/.config/yearling/settings.json". Nothing is created or looked up on
    // disk here.
    if (auto base = usable_folder(xdg_config_home)) return *base / "yearling" / "settings.json";
    if (auto base = usable_folder(home)) return *base / ".config" / "yearling" / "settings.json";
    return std::nullopt;
}

std::optional<std::filesystem::path> settings_path_from_environment() {
    return default_settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

Settings load_settings(const std::filesystem::path& path, Log& log) {
    Settings settings;
    const std::string file = path.string();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file is an ordinary case and stays out of the log. It has to be tested before the
    // error code, which may be set for a missing file as well.
    if (status.type() == std::filesystem::file_type::not_found) return settings;
    if (error) {
        log.write("settings " + file + ": cannot be read (" + error.message() + "); using the defaults");
        return settings;
    }
    // On some systems a folder can be opened as a stream and fails only when read, so it gets its
    // own message first.
    if (status.type() == std::filesystem::file_type::directory) {
        log.write("settings " + file + ": is a folder, not a file; using the defaults");
        return settings;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A stream that
    // failed to open gives an empty text, which the next test catches before it can be reported as
    // bad JSON.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        log.write("settings " + file + ": cannot be read; using the defaults");
        return settings;
    }
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) { // a syntax error, or a number too large for a double
        log.write("settings " + file + ": not valid JSON (" + ascii_only(e.what()) + "); using the defaults");
        return settings;
    }
    // A lone number or an array is valid JSON too, but has no named keys to read.
    if (!json.is_object()) {
        log.write("settings " + file + ": should hold an object of keys, got " + kind(json) +
                  "; using the defaults");
        return settings;
    }
    read_keys(json, file, settings, log);
    return settings;
}

} // namespace yearling
