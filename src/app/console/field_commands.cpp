// get, set, call, press: reading and writing reflected fields, calling operations, clicking buttons.
#include <string>
#include <vector>

#include "app/console/arg_values.hpp"
#include "app/console/command_error.hpp"
#include "app/console/command_line.hpp"
#include "app/console/command_table.hpp"
#include "app/console/json_output.hpp"
#include "app/console/node_ref.hpp"
#include "app/console/scene_lookup.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/ui/button.hpp"

namespace yearling {

namespace {

// Reads either a whole node or one field. The node form is tried first, and what does not look
// like a reference is split as a class and its member.
std::string get_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) throw CommandError::usage();
    Engine& engine = context.engine;
    if (const std::string ref = reference_argument(args); looks_like_ref(ref)) {
        const Node* node = resolve_node_ref(engine, ref);
        // A reference that finds no node answers null rather than an error, so a script can ask
        // whether a node exists; press treats the same case as a failure.
        return json_line(node ? node_json(*node) : Json(nullptr));
    }
    const ClassMember target = split_class_member(engine.types(), args);
    const FieldInfo& field = require_field(*target.type, target.member);
    return json_line(value_json(field.get(require_active_instance(engine, *target.type))));
}

std::string set_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = tokenize(args);
    // The target must be a bare word; the value may be of another token kind, as token_value_for
    // converts it.
    if (tokens.size() != 2 || tokens[0].kind != Token::Kind::Word) throw CommandError::usage();
    Engine& engine = context.engine;
    const ClassMember target = split_class_member(engine.types(), tokens[0].text);
    const FieldInfo& field = require_field(*target.type, target.member);
    Component& owner = require_active_instance(engine, *target.type);
    // The field's declared kind steers the conversion, not the look of the token.
    field.set(owner, token_value_for(engine, tokens[1], field.kind, field.element_kind));
    return kOk;
}

std::string call_command(ConsoleContext& context, std::string_view args) {
    const std::vector<Token> tokens = tokenize(args);
    if (tokens.empty() || tokens[0].kind != Token::Kind::Word) throw CommandError::usage();
    Engine& engine = context.engine;
    const ClassMember target = split_class_member(engine.types(), tokens[0].text);
    const OperationInfo& operation = require_operation(*target.type, target.member);
    // The first token is the operation's name: three tokens mean two arguments.
    const std::size_t given = tokens.size() - 1;
    // Equal counts keep the index into operation.parameters below within bounds.
    if (given != operation.parameters.size())
        throw CommandError(target.type->name + "." + operation.name + " takes " +
                           std::to_string(operation.parameters.size()) + " argument(s), got " +
                           std::to_string(given));
    ValueList values;
    // A parameter has just one kind and no element kind, so Bool merely fills the last argument.
    for (std::size_t i = 0; i < given; ++i)
        values.push_back(token_value_for(engine, tokens[i + 1], operation.parameters[i], FieldKind::Bool));
    // Reached only once all arguments are converted, so a bad one leaves the operation uncalled.
    operation.invoke(require_active_instance(engine, *target.type), values);
    return kOk;
}

// Clicks the button directly, with no pointer position and no frame run. The checks go from a
// missing node to a refused click, and the reply names the first that fails.
std::string press_command(ConsoleContext& context, std::string_view args) {
    if (args.empty()) throw CommandError::usage();
    const std::string ref = reference_argument(args);
    Node* node = resolve_node_ref(context.engine, ref);
    if (!node) throw CommandError("no node at " + ref);
    auto* button = node->get_component<Button>();
    if (!button) throw CommandError(node->path() + " has no Button");
    if (!node->active_in_hierarchy()) throw CommandError("button " + node->path() + " is not active");
    if (!button->interactable) throw CommandError("button " + node->path() + " is not interactable");
    if (!button->click()) throw CommandError("button " + node->path() + " cannot be clicked");
    return kOk;
}

} // namespace

// Each handler receives the text after its name, which Console::run has already split off.
void add_field_commands(CommandTable& table) {
    table.add("get", "get <node reference> | get <Class>.<field>", get_command);
    table.add("set", "set <Class>.<field> <value>", set_command);
    table.add("call", "call <Class>.<operation> [arguments]", call_command);
    table.add("press", "press <node reference>", press_command);
}

} // namespace yearling
