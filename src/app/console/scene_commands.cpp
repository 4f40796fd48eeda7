// scene, load, frames, wait, find, tree: the running scene and the passing of frames.
#include <cmath>
#include <string>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/command_table.hpp"
#include "app/console/json_output.hpp"
#include "app/console/node_ref.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"

namespace yearling {

namespace {

// A typo such as `frames 6000000000` should answer at once rather than hold the run for days.
constexpr std::uint64_t kMaxFramesPerCommand = 10'000'000;

// The limit is checked before the first step, so a refused count runs no frames at all.
void run_frames(ConsoleContext& context, std::uint64_t count) {
    if (count > kMaxFramesPerCommand)
        throw CommandError("at most " + std::to_string(kMaxFramesPerCommand) + " frames per command");
    for (std::uint64_t i = 0; i < count; ++i)
        context.step_frame();
}

std::string scene_command(ConsoleContext& context, std::string_view args) {
    if (!args.empty()) throw CommandError::usage();
    const Scene& running = context.engine.scene();
    Json json;
    json["index"] = running.build_index();
    json["name"] = running.name();
    return json_line(json);
}

// Text that reads as a whole number is taken as a build index and never tried as a name. The scene
// is looked up in the build table first, so an unknown one is an error here and no load is
// requested.
std::string load_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) throw CommandError::usage();
    Engine& engine = context.engine;
    if (auto index = parse_whole_number(args)) {
        // The range test must precede the cast: 4294967296 could otherwise wrap to 0 and load the
        // wrong scene.
        if (*index < INT32_MIN || *index > INT32_MAX ||
            !engine.build_table().by_index(static_cast<int>(*index)))
            throw CommandError("no scene with build index " + std::string(args));
        engine.request_load(static_cast<int>(*index));
    } else {
        if (!engine.build_table().by_name(args)) throw CommandError("no scene named " + std::string(args));
        engine.request_load(args);
    }
    return kOk;
}

std::string frames_command(ConsoleContext& context, std::string_view args) {
    auto count = parse_count(args);
    if (!count) throw CommandError::usage();
    run_frames(context, *count);
    return kOk;
}

// Turns seconds into whole frames, rounding up so the wait is not cut short: 0.25 s at 30 fps is
// 7.5, so 8 frames run.
std::string wait_command(ConsoleContext& context, std::string_view args) {
    auto seconds = parse_real(args);
    if (!seconds) throw CommandError::usage();
    if (*seconds < 0) throw CommandError("cannot wait a negative time");
    // The small slack keeps 0.5 s at 60 fps at 30 frames despite 0.5 * 60 landing a hair above 30.
    const double count = std::ceil(*seconds * context.fps - 1e-9);
    // The limit is tested here on the double as well, because converting a double too large for
    // the integer type is undefined; the check in run_frames would come too late.
    if (count > static_cast<double>(kMaxFramesPerCommand))
        throw CommandError("at most " + std::to_string(kMaxFramesPerCommand) + " frames per command");
    // For 0 seconds the slack makes the rounded count a negative zero, which takes the 0 branch.
    run_frames(context, count > 0 ? static_cast<std::uint64_t>(count) : 0);
    return kOk;
}

// The whole argument is the tag, blanks included. No match prints an empty array, not an error.
std::string find_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) throw CommandError::usage();
    Json paths = Json::array();
    for (const Node* node : context.engine.find_by_tag(args))
        paths.push_back(node->path());
    return json_line(paths);
}

// Without an argument the answer is an array with one tree per top-level node, leaving out the
// hidden root; with a reference it is a single object. Scripts that read the output must expect
// both shapes.
std::string tree_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) {
        Json top = Json::array();
        for (const auto& node : context.engine.scene().root().children())
            top.push_back(tree_json(*node));
        return json_line(top);
    }
    // The text is kept because the error below names it.
    const std::string ref = reference_argument(args);
    const Node* node = resolve_node_ref(context.engine, ref);
    if (!node) throw CommandError("no node at " + ref);
    return json_line(tree_json(*node));
}

} // namespace

// Each entry gives the command's word, its syntax and its handler; a change to the arguments a
// handler accepts needs the same change in the syntax text.
void add_scene_commands(CommandTable& table) {
    table.add("scene", "scene", scene_command);
    table.add("load", "load <build index or scene name>", load_command);
    table.add("frames", "frames <n>", frames_command);
    table.add("wait", "wait <seconds>", wait_command);
    table.add("find", "find <Tag>", find_command);
    table.add("tree", "tree [node reference]", tree_command);
}

} // namespace yearling
