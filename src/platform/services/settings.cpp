#include "platform/services/settings.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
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
using Field = std::variant<bool Settings::*, double Settings::*, std::string Settings::*>;

struct Key {
    std::string_view name;
    Field field;
};

const Key kKeys[] = {
    {"ads_enabled", &Settings::ads_enabled},
    {"analytics_enabled", &Settings::analytics_enabled},
    {"store_page_url", &Settings::store_page_url},
    {"publisher_search_url", &Settings::publisher_search_url},
    {"interstitial_close_after_seconds", &Settings::interstitial_close_after_seconds},
    {"rewarded_length_seconds", &Settings::rewarded_length_seconds},
};

// Values go into log lines as ASCII-only JSON, cut short: a stray megabyte or byte sequence stays out.
std::string kind(const Json& value) {
    return json_kind(nlohmann::json(value));
}

std::string shown(const Json& value) {
    constexpr std::size_t kMostShown = 80;
    std::string text = value.dump(-1, ' ', true);
    if (text.size() > kMostShown) {
        text.resize(kMostShown);
        text += "...";
    }
    return text;
}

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

// What is wrong with a value for a key of this type, or nothing when it was taken.
std::optional<std::string> take(const Json& value, bool& out) {
    if (!value.is_boolean()) return "should be true or false, got " + kind(value);
    out = value.get<bool>();
    return std::nullopt;
}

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

void read_keys(const Json& object, const std::string& file, Settings& settings, Log& log) {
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
        std::visit(
            [&](auto member) {
                if (auto complaint = take(value, settings.*member)) {
                    log.write("settings " + file + ": key \"" + std::string(key->name) + "\" " + *complaint +
                              "; using the default " + default_text(defaults.*member));
                }
            },
            key->field);
    }
}

std::optional<std::filesystem::path> usable_folder(const char* value) {
    if (!value || !*value) return std::nullopt;
    std::filesystem::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

} // namespace

std::vector<std::string> Settings::store_links() const {
    return {store_page_url, publisher_search_url};
}

std::optional<std::filesystem::path> default_settings_path(const char* xdg_config_home, const char* home) {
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
    if (status.type() == std::filesystem::file_type::not_found) return settings;
    if (error) {
        log.write("settings " + file + ": cannot be read (" + error.message() + "); using the defaults");
        return settings;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        log.write("settings " + file + ": is a folder, not a file; using the defaults");
        return settings;
    }
    std::ifstream in(path, std::ios::binary);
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
    if (!json.is_object()) {
        log.write("settings " + file + ": should hold an object of keys, got " + kind(json) +
                  "; using the defaults");
        return settings;
    }
    read_keys(json, file, settings, log);
    return settings;
}

} // namespace yearling
