/*
 * Builds nodes and components from a scene's JSON under a given root. The tree is made depth first
 * with plain fields set at once; fields that name nodes wait in late_ until the whole tree stands.
 * build can log its steps in a SceneRecording, and replay applies them to a fresh root without
 * walking the node JSON again, going back to it just for late fields and render settings. Both
 * refuse a live scene and, on an exception, remove the nodes they added. Errors are told through a
 * SceneSpot, a source plus a position in its JSON.
 */
#include "platform/scene_files/scene_builder.hpp"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/scene_files/scene_documents.hpp"
#include "platform/scene_files/scene_error.hpp"
#include "platform/scene_files/scene_values.hpp"

namespace yearling {

namespace {

using Json = nlohmann::json;

// Error messages list the keys in this order. "prefab" is not here because a node holding it is
// built by build_prefab_instance. The instance keys below lack "components", so a placement cannot
// add components to the prefab's root.
constexpr std::string_view kNodeKeys[] = {"name",     "tag",   "layer", "active",     "position",
                                          "rotation", "euler", "scale", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"prefab",   "name",     "tag",   "layer", "active",
                                              "position", "rotation", "euler", "scale", "children"};
constexpr std::string_view kBindingKeys[] = {"target", "class", "operation", "args"};

template <std::size_t N> bool is_one_of(std::string_view key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

template <std::size_t N> std::string key_list(const std::string_view (&keys)[N]) {
    std::string out;
    for (std::string_view key : keys)
        out += (out.empty() ? "" : ", ") + std::string(key);
    return out;
}

const Json& expect_list(const Json& json, const SceneSpot& at, const std::string& of) {
    if (!json.is_array()) at.fail("expected a list of " + of + ", got " + json_kind(json));
    return json;
}

// True for values that hold node paths. They can be read only once the nodes they point at exist,
// so build_component puts them off instead of setting them.
bool needs_tree(const FieldInfo& field) {
    return field.is_reference() || field.kind == FieldKind::Binding ||
           (field.kind == FieldKind::List && field.element_kind == FieldKind::Binding);
}

// A prefab is named by its file in the prefab folder; anything that could leave that folder is refused.
bool is_prefab_name(const std::string& name) {
    // The leading dot rules out "." and "..", the separators any other folder, and the colon a
    // drive prefix; "Horse.v2" passes. A NUL is refused because system calls end a path there, so
    // the file opened would not be the one named.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

SceneBuilder::SceneBuilder(Engine& engine, Node& root) : engine_(engine), root_(root) {}

void SceneBuilder::build(const Json& document, const std::string& file_name, SceneRecording* recording) {
    recording_ = recording;
    // Spots refer to their source and source_index_ is keyed by its address, so sources_ must keep
    // its elements in place while prefab placements add more.
    SceneSource& source = sources_.emplace_back(SceneSource{file_name, "", &root_, false});
    record_source(source);
    const SceneSpot top(source);
    if (root_.scene().live()) top.fail("cannot build into a scene that is already running");
    // Children the root already had are kept on failure: with 2 before and 3 added, remove_built
    // takes away the last 3.
    const std::size_t kept = root_.child_count();
    try {
        const Json& nodes = node_list(document, top);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            build_node(nodes[i], root_, top / "nodes" / i, 1);
        // Only now can every path find its node: references may point at nodes that come later.
        for (const LateField& late : late_) {
            resolve(late);
            // Late fields are recorded as JSON with their source, not as values: a resolved value
            // would refer to nodes of this build, while a replay has to find its own.
            if (recording_)
                recording_->late.push_back({late.component_index, late.field, late.json,
                                            source_index_.at(&late.at.source()), late.at.pointer()});
        }
        if (document.contains("render"))
            read_render_settings(document["render"], top / "render", root_.scene().render_settings());
    } catch (...) {
        remove_built(kept);
        throw;
    }
}

// Repeats a recorded build. The recording must hold at least one source, the scene file's being
// first, and its document must be set, which build itself does not do. The JSON its late fields
// point into has to be alive as well.
void SceneBuilder::replay(const SceneRecording& recording) {
    using Op = SceneRecording::Op;
    // The recorded sources carry no base node yet; the bases are filled in after the steps, when
    // the nodes exist.
    for (const SceneRecording::Source& recorded : recording.sources)
        sources_.push_back(recorded.source);
    const SceneSpot top(sources_.front());
    if (root_.scene().live()) top.fail("cannot build into a scene that is already running");
    const std::size_t kept = root_.child_count();
    std::vector<Node*> nodes;
    std::vector<Component*> components;
    nodes.reserve(recording.nodes);
    components.reserve(recording.components);
    // Indexes count nodes in the order they were made, across scene and prefabs alike; kRoot
    // stands for this builder's own root, which no step creates.
    const auto node_at = [&](std::uint32_t index) -> Node& {
        return index == SceneRecording::kRoot ? root_ : *nodes.at(index);
    };
    try {
        // The order matters: a step may name only nodes and components made by earlier steps. A
        // Node step on kRoot makes node 0, and a following Node step on 0 makes its child, node 1.
        // Later steps also override earlier ones, as a prefab placement does with the prefab's own
        // values.
        for (const SceneRecording::Step& step : recording.steps) {
            const Value::Storage& value = step.value.storage();
            switch (step.op) {
            case Op::Node:
                nodes.push_back(&node_at(step.target).create_child(std::get<std::string>(value)));
                break;
            case Op::Name:
                node_at(step.target).set_name(std::get<std::string>(value));
                break;
            case Op::Tag:
                node_at(step.target).set_tag(std::get<std::string>(value));
                break;
            case Op::Layer:
                node_at(step.target).set_layer(static_cast<int>(std::get<std::int64_t>(value)));
                break;
            case Op::Active:
                node_at(step.target).set_active(std::get<bool>(value));
                break;
            case Op::Position:
                node_at(step.target).local().position = std::get<glm::vec3>(value);
                break;
            case Op::Rotation:
                node_at(step.target).local().rotation = std::get<glm::quat>(value);
                break;
            case Op::Scale:
                node_at(step.target).local().scale = std::get<glm::vec3>(value);
                break;
            case Op::Component:
                components.push_back(&node_at(step.target).add_component(*step.type));
                break;
            case Op::Enabled:
                // The cast holds because build_component records Enabled for behaviours only.
                static_cast<Behaviour&>(*components.at(step.target)).set_enabled(std::get<bool>(value));
                break;
            case Op::Field:
                step.field->set(*components.at(step.target), step.value);
                break;
            }
        }
        // This has to come before the late fields, since find_node starts each path at its
        // source's base.
        for (std::size_t i = 0; i < recording.sources.size(); ++i)
            sources_[i].base = &node_at(recording.sources[i].base);
        for (const SceneRecording::Late& late : recording.late)
            resolve(LateField{components.at(late.component), late.field, late.json,
                              SceneSpot(sources_.at(late.source), late.pointer), late.component});
        const Json& document = *recording.document;
        if (document.contains("render"))
            read_render_settings(document["render"], top / "render", root_.scene().render_settings());
    } catch (...) {
        remove_built(kept);
        throw;
    }
}

// Counts on new nodes being appended to the root's children, so that those past the first `kept`
// are the ones this build made.
void SceneBuilder::remove_built(std::size_t kept) {
    // Nothing of a failed file stays; no hook ran on any of it.
    while (root_.child_count() > kept)
        root_.children().back()->detach_from_parent().reset();
}

// Appends one step aimed at a node, or does nothing when the build is not recorded. The node must
// be the root or already known to record_node, else the index look-up throws. Type and field stay
// null; record_component fills in the type afterwards.
void SceneBuilder::record(SceneRecording::Op op, const Node& node, Value value) {
    if (!recording_) return;
    const std::uint32_t target = &node == &root_ ? SceneRecording::kRoot : node_index_.at(&node);
    recording_->steps.push_back({op, target, nullptr, nullptr, std::move(value)});
}

// Gives the new node the next index, which is its place in replay's node list. The step targets
// the parent, so the parent has to be recorded first, and every node made by create_child needs
// this call or the later indexes shift.
std::uint32_t SceneBuilder::record_node(const Node& parent, const Node& made) {
    if (!recording_) return 0;
    const std::uint32_t index = recording_->nodes++;
    record(SceneRecording::Op::Node, parent, made.name());
    node_index_.emplace(&made, index);
    return index;
}

// Component indexes run through the whole recording, not per node, to match replay's one list.
// Without a recording the 0 returned is a filler that nothing looks up.
std::uint32_t SceneBuilder::record_component(const Node& node, const TypeInfo& type) {
    if (!recording_) return 0;
    record(SceneRecording::Op::Component, node, {});
    recording_->steps.back().type = &type;
    return recording_->components++;
}

void SceneBuilder::record_source(const SceneSource& source) {
    if (!recording_) return;
    source_index_.emplace(&source, static_cast<std::uint32_t>(recording_->sources.size()));
    // The base pointer is left out because it belongs to this build's tree. kRoot is final for the
    // scene file; for a prefab it holds the place until build_prefab_instance stores the index of
    // the prefab's root.
    recording_->sources.push_back(
        {SceneSource{source.file, source.placed, nullptr, source.is_prefab}, SceneRecording::kRoot});
}

const Json& SceneBuilder::node_list(const Json& document, const SceneSpot& at) {
    if (!document.is_object()) at.fail("expected an object {\"nodes\": [...]}, got " + json_kind(document));
    // Render settings belong to the scene as a whole, so a prefab that has them is refused.
    const bool scene = !at.source().is_prefab;
    for (const auto& [key, value] : document.items())
        if (key != "nodes" && !(scene && key == "render"))
            (at / key).fail("unknown key \"" + key +
                            "\" (a scene file holds \"nodes\" and \"render\", a prefab \"nodes\")");
    if (!document.contains("nodes")) at.fail("missing \"nodes\"");
    return expect_list(document["nodes"], at / "nodes", "nodes");
}

// Makes one node with all that hangs below it. Top-level nodes have depth 1, so a chain of exactly
// kMaxDepth nodes is accepted and one more is refused. The keys are checked before the node is
// created.
Node& SceneBuilder::build_node(const Json& json, Node& parent, const SceneSpot& at, std::size_t depth) {
    if (!json.is_object()) at.fail("expected a node object, got " + json_kind(json));
    if (depth > kMaxDepth) at.fail("nodes nested deeper than " + std::to_string(kMaxDepth));
    // This comes before the count because a placement is no node of its own: the prefab's root is
    // counted when build_node is called for it, so placing a one-node prefab adds 1, not 2.
    if (json.find("prefab") != json.end()) return build_prefab_instance(json, parent, at, depth);
    if (++node_count_ > kMaxNodes) at.fail("more than " + std::to_string(kMaxNodes) + " nodes");

    for (const auto& [key, value] : json.items())
        if (!is_one_of(key, kNodeKeys))
            (at / key).fail("unknown node key \"" + key + "\" (a node takes " + key_list(kNodeKeys) +
                            ", or \"prefab\")");
    const auto name = json.find("name");
    if (name == json.end()) at.fail("missing \"name\"");
    Node& node = parent.create_child(read_text(*name, at / "name"));
    record_node(parent, node);
    apply_node_keys(node, json, at);
    if (const auto list = json.find("components"); list != json.end()) {
        const Json& components = expect_list(*list, at / "components", "components");
        for (std::size_t i = 0; i < components.size(); ++i)
            build_component(node, components[i], at / "components" / i);
    }
    build_children(json, node, at, depth);
    return node;
}

// Builds the prefab's single node in the placement's stead, then applies the placement's keys on
// top. The prefab gets a source of its own, while keys and children written at the placement keep
// the outer file's spot, so their paths and errors belong to that file.
Node& SceneBuilder::build_prefab_instance(const Json& json, Node& parent, const SceneSpot& at,
                                          std::size_t depth) {
    for (const auto& [key, value] : json.items())
        if (!is_one_of(key, kInstanceKeys))
            (at / key).fail("unknown node key \"" + key + "\" (a prefab instance takes " +
                            key_list(kInstanceKeys) + ")");
    const SceneSpot prefab_at = at / "prefab";
    const std::string name = read_text(json["prefab"], prefab_at);
    if (!is_prefab_name(name)) prefab_at.fail("\"" + name + "\" is not a prefab name");
    // The chain holds just the prefabs now being built, so the same prefab may be placed many
    // times side by side. If A places B and B places A, the message reads "A -> B -> A".
    if (std::find(prefab_chain_.begin(), prefab_chain_.end(), name) != prefab_chain_.end()) {
        std::string chain;
        for (const std::string& link : prefab_chain_)
            chain += link + " -> ";
        prefab_at.fail("prefab cycle: " + chain + name);
    }

    // Each placement is its own source: its paths start from its own root, its errors say where it sits.
    const SceneSource& outer = at.source();
    const std::filesystem::path file = content_dir(engine_) / "prefabs" / (name + ".json");
    // For a prefab inside a prefab, outer.placed carries on the trail, so an error tells every
    // placement up to the scene file.
    SceneSource& source = sources_.emplace_back(SceneSource{
        file.string(),
        " (prefab \"" + name + "\" placed at " + outer.file + ": " + at.pointer() + outer.placed + ")",
        nullptr, true});
    record_source(source);
    const SceneSpot top(source);
    const Json& document = prefab_document(name, file, prefab_at, top);
    const Json& nodes = node_list(document, top);
    if (nodes.size() != 1)
        (top / "nodes").fail("a prefab holds exactly one node, this one has " + std::to_string(nodes.size()));

    prefab_chain_.push_back(name);
    // The depth is passed on unchanged because the prefab's root takes the placement's own level
    // in the tree.
    Node& root = build_node(nodes[0], parent, top / "nodes" / 0, depth);
    prefab_chain_.pop_back();
    // Setting the base this late is enough: paths inside the prefab are looked up only after the
    // whole tree is built. A look-up before this point would find no node.
    source.base = &root;
    if (recording_) recording_->sources[source_index_.at(&source)].base = node_index_.at(&root);

    // What the placement says wins over the prefab's own root; its children come after the prefab's.
    if (json.contains("name")) {
        // The recorded Node step already holds the prefab's own name, so the new one needs a step
        // of its own.
        root.set_name(read_text(json["name"], at / "name"));
        record(SceneRecording::Op::Name, root, root.name());
    }
    apply_node_keys(root, json, at);
    build_children(json, root, at, depth);
    return root;
}

void SceneBuilder::build_children(const Json& json, Node& node, const SceneSpot& at, std::size_t depth) {
    const auto list = json.find("children");
    if (list == json.end()) return;
    const Json& children = expect_list(*list, at / "children", "nodes");
    for (std::size_t i = 0; i < children.size(); ++i)
        build_node(children[i], node, at / "children" / i, depth + 1);
}

// Sets only the keys that are present. That lets the second call, for a prefab placement, override
// single values: a placement with just "position" keeps the rotation and scale of the prefab's
// root. Each value is recorded as read, so replay parses none of them.
void SceneBuilder::apply_node_keys(Node& node, const Json& json, const SceneSpot& at) {
    // One look-up per key (a scene load makes tens of thousands), in the order the errors are told.
    const auto end = json.end();
    using Op = SceneRecording::Op;
    if (const auto tag = json.find("tag"); tag != end) {
        node.set_tag(read_text(*tag, at / "tag"));
        record(Op::Tag, node, node.tag());
    }
    if (const auto layer = json.find("layer"); layer != end) {
        node.set_layer(read_int(*layer, at / "layer"));
        record(Op::Layer, node, node.layer());
    }
    // No hook runs: the scene is not live, so this only sets the flags.
    if (const auto active = json.find("active"); active != end) {
        const bool on = read_bool(*active, at / "active");
        node.set_active(on);
        record(Op::Active, node, on);
    }
    if (const auto position = json.find("position"); position != end) {
        const glm::vec3 read = read_vec3(*position, at / "position");
        node.local().position = read;
        record(Op::Position, node, read);
    }
    const auto rotation = json.find("rotation");
    const auto euler = json.find("euler");
    if (rotation != end && euler != end) (at / "euler").fail("give \"rotation\" or \"euler\", not both");
    if (rotation != end || euler != end) {
        // Angles are turned into a quaternion here, so one kind of Rotation step serves both
        // spellings.
        const glm::quat read =
            rotation != end ? read_quat(*rotation, at / "rotation") : read_euler(*euler, at / "euler");
        node.local().rotation = read;
        record(Op::Rotation, node, read);
    }
    if (const auto scale = json.find("scale"); scale != end) {
        const glm::vec3 read = read_vec3(*scale, at / "scale");
        node.local().scale = read;
        record(Op::Scale, node, read);
    }
}

// Adds the component first and then sets its fields in the order the JSON object yields them.
// Plain fields are set at once and late ones only queued, so a component gets its references and
// bindings after all its plain values.
void SceneBuilder::build_component(Node& node, const Json& json, const SceneSpot& at) {
    if (!json.is_object()) at.fail("expected a component object, got " + json_kind(json));
    const auto type_key = json.find("type");
    if (type_key == json.end()) at.fail("missing \"type\"");
    const std::string type_name = read_text(*type_key, at / "type");
    const TypeInfo* type = engine_.types().find(type_name);
    if (!type) (at / "type").fail("unknown class \"" + type_name + "\"");

    Component& component = node.add_component(*type);
    // Recorded before the fields, whose steps name the component by this index.
    const std::uint32_t index = record_component(node, *type);
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        const SceneSpot field_at = at / key;
        // Being enabled is a state of every behaviour rather than a registered field, so it is
        // taken before the field look-up. On other components "enabled" is looked up like any
        // other key.
        if (type->is_behaviour && key == "enabled") {
            const bool enabled = read_bool(value, field_at);
            static_cast<Behaviour&>(component).set_enabled(enabled);
            if (recording_)
                recording_->steps.push_back({SceneRecording::Op::Enabled, index, nullptr, nullptr, enabled});
            continue;
        }
        const FieldInfo* field = type->find_field(key);
        if (!field) field_at.fail(type_name + " has no field \"" + key + "\"");
        if (needs_tree(*field)) {
            // Keeps a pointer into the JSON, so the document has to outlive the resolving at the
            // end of build.
            late_.push_back(LateField{&component, field, &value, field_at, index});
        } else {
            Value read = field_value(*field, field->kind, value, field_at);
            // The step is recorded after the field has accepted the value, which is then moved
            // into it.
            set_field(component, *field, read, field_at);
            if (recording_)
                recording_->steps.push_back(
                    {SceneRecording::Op::Field, index, nullptr, field, std::move(read)});
        }
    }
}

// A ValueError from the setter knows nothing of the file, so it is told again with the spot of the
// value. Other exceptions pass through unchanged.
void SceneBuilder::set_field(Component& component, const FieldInfo& field, const Value& value,
                             const SceneSpot& at) {
    try {
        field.set(component, value);
    } catch (const ValueError& e) {
        at.fail(e.what());
    }
}

// Fetches each prefab once per builder, however often it is placed. A missing file is told at the
// placement that named it, while file_at goes along with the fetch so that errors in the contents
// can be told in the prefab file.
const Json& SceneBuilder::prefab_document(const std::string& name, const std::filesystem::path& file,
                                          const SceneSpot& placed_at, const SceneSpot& file_at) {
    if (auto cached = prefabs_.find(name); cached != prefabs_.end()) return *cached->second;
    std::error_code error;
    // With the error code given, a failed file check does not throw but counts as no such file.
    if (!std::filesystem::is_regular_file(file, error))
        placed_at.fail("unknown prefab \"" + name + "\" (no file " + file.string() + ")");
    auto document = scene_documents(engine_).get(file, file_at);
    // The recorded late fields may point into this JSON, so the recording holds on to the document
    // too.
    if (recording_) recording_->prefabs.emplace_back(file, document);
    return *prefabs_.emplace(name, std::move(document)).first->second;
}

void SceneBuilder::resolve(const LateField& late) {
    set_field(*late.component, *late.field, field_value(*late.field, late.field->kind, *late.json, late.at),
              late.at);
}

// The kind is passed apart from the field so that a list can call this again for its items with
// element_kind, while the field still supplies its name and pick_component. An item's error names
// its index in the list.
Value SceneBuilder::field_value(const FieldInfo& field, FieldKind kind, const Json& json,
                                const SceneSpot& at) {
    switch (kind) {
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef:
        return reference(field, kind, json, at);
    case FieldKind::Binding:
        return binding(json, at);
    case FieldKind::List: {
        // A field describes one level of items only, so there would be no kind to read the inner
        // items by.
        if (field.element_kind == FieldKind::List)
            at.fail("lists of lists cannot be written in a scene file");
        if (!json.is_array()) at.fail("expected a list, got " + json_kind(json));
        ValueList items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
            items.push_back(field_value(field, field.element_kind, json[i], at / i));
        return items;
    }
    default:
        return read_plain_value(kind, json, at);
    }
}

// Null gives an empty value, which clears the reference. Component references are written as the
// path of a node too; the field's pick_component then chooses the component on it, and a node
// without a fitting one is an error.
Value SceneBuilder::reference(const FieldInfo& field, FieldKind kind, const Json& json, const SceneSpot& at) {
    if (json.is_null()) return {};
    Node& node = find_node(json, at);
    if (kind == FieldKind::NodeRef || !field.pick_component) return ObjectRef(&node);
    Component* component = field.pick_component(node);
    if (!component) at.fail(node.path() + " has no component of the class that \"" + field.name + "\" holds");
    return ObjectRef(component);
}

// Finds a node by a path that starts at the base of the file it is written in. In a scene "/A/B"
// is looked up as "A/B" below the root; the same text in a prefab starts from that placement's
// root, so two placements of one prefab each find their own nodes.
Node& SceneBuilder::find_node(const Json& path, const SceneSpot& at) {
    if (!path.is_string()) at.fail("expected a node path \"/A/B\", got " + json_kind(path));
    const std::string text = path.get<std::string>();
    if (text.empty() || text.front() != '/')
        at.fail("expected a node path starting with \"/\", got \"" + text + "\"");
    const SceneSource& source = at.source();
    Node* found = source.base ? source.base->find(std::string_view(text).substr(1)) : nullptr;
    // In a scene, "/" is the hidden root, which no field may hold; in a prefab it is the prefab's own root.
    if (found == &root_ && !source.is_prefab) found = nullptr;
    if (!found) at.fail("no node at " + text);
    return *found;
}

// Checks a binding in full against the registered operation and returns it as a list in fixed
// order: target node, class name, operation name, argument list. The target stays the node even
// when the operation belongs to one of its components.
Value SceneBuilder::binding(const Json& json, const SceneSpot& at) {
    if (!json.is_object())
        at.fail("expected a binding {\"target\", \"class\", \"operation\", \"args\"}, got " +
                json_kind(json));
    for (const auto& [key, value] : json.items())
        if (!is_one_of(key, kBindingKeys))
            (at / key).fail("unknown binding key \"" + key + "\" (a binding takes " + key_list(kBindingKeys) +
                            ")");
    for (std::string_view key : {"target", "class", "operation"})
        if (!json.contains(key)) at.fail("missing \"" + std::string(key) + "\"");

    Node& target = find_node(json["target"], at / "target");
    const std::string class_name = read_text(json["class"], at / "class");
    const std::string operation = read_text(json["operation"], at / "operation");
    // Static, so that the reference below has something lasting to bind to when "args" is left
    // out.
    static const Json no_arguments = Json::array();
    const Json& args = json.contains("args") ? json["args"] : no_arguments;
    const SceneSpot args_at = at / "args";
    if (!args.is_array()) args_at.fail("expected a list of arguments, got " + json_kind(args));

    // Node.SetActive(bool) is the one operation a node itself offers.
    std::vector<FieldKind> parameters{FieldKind::Bool};
    if (class_name == "Node") {
        if (operation != "SetActive")
            (at / "operation").fail("Node has no operation \"" + operation + "\" (only SetActive)");
    } else {
        const TypeInfo* type = engine_.types().find(class_name);
        if (!type) (at / "class").fail("unknown class \"" + class_name + "\"");
        const OperationInfo* op = type->find_operation(operation);
        if (!op) (at / "operation").fail(class_name + " has no operation \"" + operation + "\"");
        // Found out while loading, a missing component is an error at the target's place in the
        // file rather than a call that comes to nothing later.
        if (!target.get_component(*type)) (at / "target").fail(target.path() + " has no " + class_name);
        parameters = op->parameters;
    }
    // The loop below indexes parameters by argument, so the counts must agree first. SetActive
    // with an empty list, for instance, fails with "takes 1 argument(s), got 0".
    if (args.size() != parameters.size())
        args_at.fail(class_name + "." + operation + " takes " + std::to_string(parameters.size()) +
                     " argument(s), got " + std::to_string(args.size()));
    ValueList arguments;
    for (std::size_t i = 0; i < args.size(); ++i)
        arguments.push_back(binding_argument(parameters[i], args[i], args_at / i));
    return ValueList{ObjectRef(&target), class_name, operation, std::move(arguments)};
}

// Reads one argument by the parameter's declared kind, not by how the JSON looks.
Value SceneBuilder::binding_argument(FieldKind kind, const Json& json, const SceneSpot& at) {
    switch (kind) {
    case FieldKind::Bool:
        return read_bool(json, at);
    case FieldKind::Int:
        return std::int64_t{read_int(json, at)};
    case FieldKind::Float:
        return read_number(json, at);
    case FieldKind::Text:
        return read_text(json, at);
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef:
        // References are wrapped in an object with the single key "node", which tells them from a
        // plain text. For a component parameter the node itself is passed on.
        if (!json.is_object() || json.size() != 1 || !json.contains("node"))
            at.fail("expected {\"node\": path}, got " + json_kind(json));
        return ObjectRef(&find_node(json["node"], at / "node"));
    default:
        break;
    }
    // No return follows, so this relies on fail not coming back.
    at.fail("a binding cannot pass a " + std::string(kind_name(kind)));
}

} // namespace yearling
