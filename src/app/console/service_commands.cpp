// log, timescale, seed, clock, prefs, pref, setpref: the engine's services.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/command_table.hpp"
#include "app/console/json_output.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"

namespace yearling {

namespace {

// Floats go through number_json so that a stored 0.1f prints as 0.1 and not with the extra digits
// it has as a double. The other stored types convert to JSON directly.
Json stored_json(const StoredValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>)
                return number_json(static_cast<double>(v));
            else
                return v;
        },
        value);
}

// Starting from an explicit array makes the answer [] when nothing is unread; a default Json would
// print null.
std::string log_command(ConsoleContext& context, std::string_view args) {
    if (!args.empty()) throw CommandError::usage();
    Json lines = Json::array();
    for (std::string& line : context.engine.log().take_unread())
        lines.push_back(std::move(line));
    return json_line(lines);
}

// Without an argument this prints the scale, with one it sets it.
std::string timescale_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) return json_line(number_json(static_cast<double>(context.engine.time_scale())));
    auto scale = parse_real(args);
    if (!scale) throw CommandError::usage();
    // The upper bound keeps the cast to float defined: 1e39 fits a double but no float.
    if (*scale < 0 || *scale > static_cast<double>(std::numeric_limits<float>::max()))
        throw CommandError("the time scale is a number from 0 up");
    context.engine.set_time_scale(static_cast<float>(*scale));
    return kOk;
}

std::string seed_command(ConsoleContext& context, std::string_view args) {
    auto value = parse_count(args);
    if (!value) throw CommandError::usage();
    context.engine.random().seed(*value);
    return kOk;
}

// Tries the forms in turn: the word real, then a leading '+' for a step forward from the clock's
// time, then a tick count to fix the clock at. Text with a '+' never reaches the tick parser, so a
// bad number after it is a usage error.
std::string clock_command(ConsoleContext& context, std::string_view args) {
    if (args == "real") {
        context.clock.use_real();
    } else if (!args.empty() && args.front() == '+') {
        auto seconds = parse_real(args.substr(1));
        if (!seconds) throw CommandError::usage();
        context.clock.advance_seconds(*seconds);
    } else if (auto ticks = parse_tick_text(args)) {
        context.clock.fix(*ticks);
    } else {
        throw CommandError::usage();
    }
    return kOk;
}

// The explicit object makes an empty profile print {} instead of null.
std::string prefs_command(ConsoleContext& context, std::string_view args) {
    if (!args.empty()) throw CommandError::usage();
    Json all = Json::object();
    for (const auto& [key, value] : context.engine.profile().all())
        all[key] = stored_json(value);
    return json_line(all);
}

// The whole argument is the key as typed: blanks belong to it and quotes are not taken off. A key
// that is not stored prints null, so asking for it is no error.
std::string pref_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) throw CommandError::usage();
    const StoredValue* value = context.engine.profile().find(args);
    return json_line(value ? stored_json(*value) : Json(nullptr));
}

// setpref <key> int|float|text <value>: the key is a word or a "quoted text"; a text value is one quoted
// text, or else the raw rest of the line.
std::string setpref_command(ConsoleContext& context, std::string_view args) {
    // Only the first two tokens are split off, so that the value is still available untouched:
    // `setpref name text Old Bess` leaves "Old Bess" in rest.
    const std::vector<Token> head = tokenize(args, 2);
    const std::string_view rest = rest_after_tokens(args, 2);
    // The size is tested first because head is indexed after it. An empty rest is refused, so an
    // empty text has to be written as "".
    if (head.size() != 2 || rest.empty() || head[0].kind == Token::Kind::Array ||
        head[1].kind != Token::Kind::Word)
        throw CommandError::usage();
    const std::string& key = head[0].text;
    const std::string& type = head[1].text;
    ProfileStore& profile = context.engine.profile();
    if (type == "text") {
        // Declared outside the if because the text handed to set_text may be a view into this
        // vector. For `"a" b` it holds two tokens, and the raw rest is stored with its quotes.
        std::vector<Token> value;
        if (rest.front() == '"') value = tokenize(rest);
        profile.set_text(key,
                         value.size() == 1 && value[0].kind == Token::Kind::Quoted ? value[0].text : rest);
        return kOk;
    }
    // Numbers are single words, so the line is split again in full: `setpref k int 5 6` has four
    // tokens and is refused. This comes before the type is looked at, so an unknown type with a
    // malformed value gives the usage error.
    const std::vector<Token> tokens = tokenize(args);
    if (tokens.size() != 3 || tokens[2].kind != Token::Kind::Word) throw CommandError::usage();
    const std::string& text = tokens[2].text;
    if (type == "int") {
        auto value = parse_whole_number(text);
        // parse_whole_number can return values outside 32 bits, so the range is checked before the
        // cast; 2147483648 is refused rather than wrapped.
        if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
            *value > std::numeric_limits<std::int32_t>::max())
            throw CommandError("expected a whole number from -2147483648 to 2147483647, got " + text);
        profile.set_int(key, static_cast<std::int32_t>(*value));
    } else if (type == "float") {
        auto value = parse_real(text);
        // Only the size is limited, not the precision: the value is rounded to a float when it is
        // stored.
        if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
            throw CommandError("expected a number, got " + text);
        profile.set_float(key, static_cast<float>(*value));
    } else {
        throw CommandError("expected int, float or text, got " + type);
    }
    return kOk;
}

} // namespace

// The handlers are private to this file, so this function is the only way they reach the console;
// a new one needs a line here.
void add_service_commands(CommandTable& table) {
    table.add("log", "log", log_command);
    table.add("timescale", "timescale [new scale]", timescale_command);
    table.add("seed", "seed <n>", seed_command);
    table.add("clock", "clock <ticks> | clock +<seconds> | clock real", clock_command);
    table.add("prefs", "prefs", prefs_command);
    table.add("pref", "pref <key>", pref_command);
    table.add("setpref", "setpref <key> int|float|text <value>", setpref_command);
}

} // namespace yearling
