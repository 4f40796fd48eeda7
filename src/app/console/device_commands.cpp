// touch, untouch, type, pointer, drag, screenpos: what physics, the keyboard and the pointer would do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/command_table.hpp"
#include "app/console/json_output.hpp"
#include "app/console/node_ref.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/camera_ray.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

namespace {

// As for `frames`: a typo in a drag's seconds should answer at once rather than hold the run for days.
constexpr double kMaxDragFrames = 10'000'000;

// The arguments as exactly `count` words or "quoted texts" (a reference with blanks is quoted).
std::vector<Token> plain_tokens(std::string_view args, std::size_t count) {
    std::vector<Token> tokens = tokenize(args);
    // A wrong number of arguments gets the command's usage line as its reply, and callers may
    // index the result up to count without further checks.
    if (tokens.size() != count) throw CommandError::usage();
    for (const Token& token : tokens)
        if (token.kind == Token::Kind::Array) throw CommandError::usage();
    return tokens;
}

// Turns a null lookup into an error reply, so callers can use the returned node unchecked.
Node& require_node(Engine& engine, const std::string& ref) {
    Node* node = resolve_node_ref(engine, ref);
    if (!node) throw CommandError("no node at " + ref);
    return *node;
}

// A canvas coordinate or offset: finite and within float range, since the pointer keeps floats.
float canvas_number(const std::string& text) {
    auto value = parse_real(text);
    // The range is tested on the double, before the cast, because converting a value too large for
    // a float is undefined: 1e38 passes, 1e39 is refused.
    if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw CommandError("expected a finite number, got " + text);
    return static_cast<float>(*value);
}

PhysicsWorld& require_physics(ConsoleContext& context) {
    if (!context.physics) throw CommandError("physics is not available in this run");
    return *context.physics;
}

// Tests for presence only; the callers then write to the engine's Input and do not go through
// context.pointer themselves.
void require_pointer(ConsoleContext& context) {
    if (!context.pointer) throw CommandError("pointer input is not available in this run");
}

// Why a node's collider cannot take part in a contact, or empty when it can.
std::string contact_refusal(const Node& node) {
    const auto* collider = node.get_component<BoxCollider>();
    // Must come before the enabled() test below, which dereferences the collider.
    if (!collider) return node.path() + " has no BoxCollider";
    if (!node.active_in_hierarchy()) return node.path() + " is not active";
    if (!collider->enabled()) return node.path() + "'s BoxCollider is disabled";
    return {};
}

// Starts a contact by request. The refusals with a clear reason are sorted out first, so a false
// from begin_contact is left for the cases that have no better text.
std::string touch_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = plain_tokens(args, 2);
    PhysicsWorld& physics = require_physics(context);
    Node& a = require_node(context.engine, tokens[0].text);
    Node& b = require_node(context.engine, tokens[1].text);
    // Compares the nodes and not the texts, as two different references may lead to the same node.
    if (&a == &b) throw CommandError("a node cannot touch itself: " + a.path());
    for (const Node* side : {&a, &b})
        if (std::string why = contact_refusal(*side); !why.empty()) throw CommandError(why);
    if (!physics.begin_contact(a, b))
        throw CommandError("physics refused a contact between " + a.path() + " and " + b.path());
    return kOk;
}

// Unlike touch, this does not ask whether the colliders are present, active or enabled:
// end_contact alone decides, and its false is reported as no contact.
std::string untouch_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = plain_tokens(args, 2);
    PhysicsWorld& physics = require_physics(context);
    Node& a = require_node(context.engine, tokens[0].text);
    Node& b = require_node(context.engine, tokens[1].text);
    if (!physics.end_contact(a, b)) throw CommandError(a.path() + " and " + b.path() + " are not in contact");
    return kOk;
}

std::string type_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = plain_tokens(args, 2);
    // Only a quoted text is accepted, even without blanks: a bare 12 gets the usage line, while
    // "12" in quotes is typed.
    if (tokens[1].kind != Token::Kind::Quoted) throw CommandError::usage();
    Node& node = require_node(context.engine, tokens[0].text);
    auto* field = node.get_component<InputField>();
    if (!field) throw CommandError(node.path() + " has no InputField");
    if (!node.active_in_hierarchy()) throw CommandError("input field " + node.path() + " is not active");
    field->set_text(tokens[1].text);
    return kOk;
}

// Sets the pointer's place and press state, then runs one frame with them, so that a down and the
// up sent after it fall into separate frames.
std::string pointer_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = plain_tokens(args, 3);
    const std::string& action = tokens[0].text;
    Input& input = context.engine.input();
    bool down = false;
    if (action == "down")
        down = true;
    else if (action == "move")
        down = input.pointer_down();
    else if (action != "up")
        throw CommandError("expected down, move or up, got " + action);
    const glm::vec2 at{canvas_number(tokens[1].text), canvas_number(tokens[2].text)};
    // Asked before Input is touched, so a refused command leaves the pointer where it was.
    require_pointer(context);
    input.set_pointer(at, down);
    context.step_frame();
    return kOk;
}

// Where a node shows on the reference canvas: a widget's rect centre, else through the main camera.
glm::vec2 screen_position(Engine& engine, const Node& node) {
    // The canvas rectangle takes precedence, so a widget has a position even in a scene without a
    // main camera.
    if (has_canvas_rect(node)) return canvas_rect_of(node).centre();
    const Camera* camera = main_camera(engine.scene());
    if (!camera) throw CommandError("no main camera in the scene to see " + node.path() + " through");
    // An empty result means the camera cannot place the node, which is an error here rather than a
    // made-up position.
    auto point = canvas_point(*camera, node.position());
    if (!point) throw CommandError(node.path() + " is not in front of the main camera");
    return *point;
}

std::string screenpos_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) throw CommandError::usage();
    const std::string ref = reference_argument(args);
    const glm::vec2 at = screen_position(context.engine, require_node(context.engine, ref));
    // The floats are widened to double for number_json, which brings them back to their short
    // decimal text.
    return json_line(
        Json::array({number_json(static_cast<double>(at.x)), number_json(static_cast<double>(at.y))}));
}

// Plays a whole drag in one command: a frame for the press, the moving frames, then a frame for
// the release. At 60 fps, 0.5 seconds takes 1 + 30 + 1 = 32 frames. Every check on the arguments
// and the scene comes before the first set_pointer, so a refused drag presses nothing.
std::string drag_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = plain_tokens(args, 4);
    const glm::vec2 offset{canvas_number(tokens[1].text), canvas_number(tokens[2].text)};
    auto seconds = parse_real(tokens[3].text);
    // Zero seconds is allowed: steps is raised to 1 below, so the pointer reaches the end in a
    // single move and the division by steps stays valid.
    if (!seconds || *seconds < 0) throw CommandError("expected seconds from 0 up, got " + tokens[3].text);
    // The small slack keeps 0.5 s at 60 fps at 30 frames, as `wait` does.
    const double steps = std::max(1.0, std::ceil(*seconds * context.fps - 1e-9));
    // Compared as a double, before the conversion to an integer, which a value such as 1e300 would
    // not fit. At 60 fps the limit lies near 166,666 seconds.
    if (!(steps <= kMaxDragFrames))
        throw CommandError("at most " + std::to_string(static_cast<std::uint64_t>(kMaxDragFrames)) +
                           " frames per command");
    Node& node = require_node(context.engine, tokens[0].text);
    if (!node.active_in_hierarchy()) throw CommandError(node.path() + " is not active");
    // Read once: if the node follows the pointer or moves by itself during the drag, the path
    // stays the same.
    const glm::vec2 start = screen_position(context.engine, node);
    // Both parts are finite, yet their float sum may not be: 3e38 + 3e38 overflows to infinity.
    if (!std::isfinite(start.x + offset.x) || !std::isfinite(start.y + offset.y))
        throw CommandError("the drag would end out of range");
    require_pointer(context);
    Input& input = context.engine.input();
    // A press needs the pointer up first; releasing it here would click whatever it is held on.
    if (input.pointer_down()) throw CommandError("the pointer is already down: send pointer up first");

    // The press gets a frame of its own at the start point, before any movement.
    input.set_pointer(start, true);
    context.step_frame();
    const auto count = static_cast<std::uint64_t>(steps);
    for (std::uint64_t i = 1; i <= count; ++i) {
        // Each step from the start, not from the last one: the end lands exactly on start + offset.
        const float done = static_cast<float>(static_cast<double>(i) / steps);
        // With 30 steps, i = 15 gives done = 0.5 and so half the offset; the last step adds the
        // offset unscaled, free of rounding in done.
        input.set_pointer(i == count ? start + offset : start + offset * done, true);
        context.step_frame();
    }
    // Released at the point of the last move, so the release itself adds no movement.
    input.set_pointer(start + offset, false);
    context.step_frame();
    return kOk;
}

std::string screenshot_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = plain_tokens(args, 1);
    // Calling an empty std::function would throw std::bad_function_call; this test gives the reply
    // a readable reason instead.
    if (!context.screenshot) throw CommandError("screenshot is window only: this run has no window");
    context.screenshot(tokens[0].text);
    return kOk;
}

} // namespace

// Console::run sends the usage text given here when a handler throws CommandError::usage(), so a
// change to a handler's arguments needs the same change here.
void add_device_commands(CommandTable& table) {
    table.add("touch", "touch <node reference> <node reference>", touch_command);
    table.add("untouch", "untouch <node reference> <node reference>", untouch_command);
    table.add("type", "type <node reference> \"text\"", type_command);
    table.add("pointer", "pointer down|move|up <x> <y>", pointer_command);
    table.add("drag", "drag <node reference> <dx> <dy> <seconds>", drag_command);
    table.add("screenpos", "screenpos <node reference>", screenpos_command);
    table.add("screenshot", "screenshot <file.png>", screenshot_command);
}

} // namespace yearling
