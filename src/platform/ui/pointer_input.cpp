/*
 * Turns each frame's pointer state into presses, drags, releases and hover changes. input_phase
 * drives it all: press picks a target through widget_at or a physics raycast, and drag and release
 * then keep to that target wherever the pointer goes. widget_at searches a cached list of nodes
 * with a UiRect, which candidates() rebuilds lazily after component or parent changes. Targets are
 * held as handles because hooks and bindings can remove nodes between frames.
 */
#include "platform/ui/pointer_input.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

namespace {

// A node whose widget handles the pointer itself: the press goes to it.
bool handles_pointer(const Node& node) {
    if (node.get_component<Button>() || node.get_component<EventTrigger>() ||
        node.get_component<InputField>())
        return true;
    // Having a behaviour is enough; whether it reacts to the pointer is not checked.
    for (const auto& c : node.components())
        if (c->is_behaviour()) return true;
    return false;
}

void run_bindings(Engine& engine, const std::vector<ButtonBinding>& bindings) {
    const std::vector<ButtonBinding> copy = bindings; // a binding may remove the trigger
    for (const ButtonBinding& binding : copy)
        run_binding(engine, binding);
}

} // namespace

// in_frame_ is declared last, so the other members are initialised before the engine learns of
// this system.
PointerInput::PointerInput(Engine& engine, PhysicsWorld* physics)
    : engine_(engine), physics_(physics), in_frame_(engine.add_system(*this)) {}

PointerInput::~PointerInput() = default;

const std::vector<PointerInput::Candidate>& PointerInput::candidates() const {
    const Node& root = engine_.scene().root();
    const std::uint64_t moves = engine_.move_version();
    // The cached pointers hold only for the same root, with no relevant component change and no
    // node moved since the list was built.
    if (candidates_root_ == &root && !candidates_stale_ && candidates_moves_ == moves) return candidates_;
    candidates_.clear();
    // A parent is pushed before its children, so list order is drawing order. The root itself is
    // not tested, only its descendants.
    auto visit = [&](auto& self, Node& node) -> void {
        for (const auto& child : node.children()) {
            if (child->get_component<UiRect>())
                candidates_.push_back({child.get(), child->get_component<Image>(), handles_pointer(*child)});
            self(self, *child); // children draw over their parent, later siblings over earlier ones
        }
    };
    visit(visit, engine_.scene().root());
    candidates_root_ = &root;
    candidates_stale_ = false;
    candidates_moves_ = moves;
    return candidates_;
}

void PointerInput::widgets_changed(const Component& component) {
    // A node's image and whether it handles the pointer come from its other components.
    if (!candidates_stale_ &&
        (&component.type_info() == &type_of<UiRect>() || component.node().get_component<UiRect>()))
        candidates_stale_ = true;
}

void PointerInput::component_added(Component& component) {
    widgets_changed(component);
}

void PointerInput::component_destroying(Component& component) {
    widgets_changed(component);
}

Node* PointerInput::widget_at(glm::vec2 canvas) const {
    // Later candidates draw on top, so the search runs to the end and the last match wins.
    Node* top = nullptr;
    for (const Candidate& c : candidates()) {
        if (!c.node->active_in_hierarchy()) continue;
        const bool catches = c.handles || (c.image && c.image->raycastTarget);
        if (catches && canvas_rect_of(*c.node).contains(canvas)) top = c.node;
    }
    // A label or picture inside a button passes the press to the nearest widget above that handles it.
    for (Node* n = top; n; n = n->parent())
        if (handles_pointer(*n)) return n;
    // No ancestor handles the pointer, so the picture itself is returned and still shields the
    // colliders behind it.
    return top;
}

void PointerInput::press(glm::vec2 at) {
    pressed_.reset();
    pressed_widget_ = false;
    if (Node* widget = widget_at(at)) {
        pressed_ = widget;
        pressed_widget_ = true;
        // Pressing a widget without an InputField drops the focus; pressing a collider or empty
        // space leaves it as it was.
        focused_field_ = widget->get_component<InputField>() ? widget : nullptr;
    } else if (physics_) {
        if (auto hit = physics_->pointer_raycast(at)) pressed_ = hit->node;
    }
    Node* target = pressed_.get();
    if (!target) return;
    engine_.send_pointer(*target, Engine::PointerHook::Down, {at, {0.0f, 0.0f}});
    if (auto* trigger = target->get_component<EventTrigger>()) run_bindings(engine_, trigger->pointerDown);
}

void PointerInput::release(glm::vec2 at) {
    Node* target = pressed_.get();
    // Cleared before the hooks run, so the press has ended whatever they do.
    pressed_.reset();
    if (!target) return;
    engine_.send_pointer(*target, Engine::PointerHook::Up, {at, at - last_});
    if (auto* trigger = target->get_component<EventTrigger>()) run_bindings(engine_, trigger->pointerUp);
    // Looked up after the Up hook and bindings, so a button they have just hidden is not clicked.
    // Sliding off the button before release also prevents the click.
    if (pressed_widget_ && widget_at(at) == target)
        if (auto* button = target->get_component<Button>()) button->click();
}

void PointerInput::hover(glm::vec2 at) {
    // Stays null while a widget covers the pointer, so a collider hovered until then receives
    // Exit.
    Node* now = nullptr;
    if (physics_ && !widget_at(at))
        if (auto hit = physics_->pointer_raycast(at)) now = hit->node.get();
    Node* before = hovered_.get();
    if (now == before) return;
    if (before) engine_.send_pointer(*before, Engine::PointerHook::Exit, {at, {0.0f, 0.0f}});
    hovered_ = now;
    if (now) engine_.send_pointer(*now, Engine::PointerHook::Enter, {at, {0.0f, 0.0f}});
}

void PointerInput::input_phase(Engine& engine) {
    const Input& input = engine.input();
    const glm::vec2 at = input.pointer();
    if (input.pointer_pressed()) {
        // The press frame sends no drag, even if the pointer also moved.
        press(at);
    } else if (input.pointer_down() && at != last_) {
        if (Node* target = pressed_.get()) {
            // last_ still holds the previous frame's position: moving from (10, 10) to (14, 9)
            // gives a delta of (4, -1). release relies on this too, so last_ is updated at the
            // very end.
            engine.send_pointer(*target, Engine::PointerHook::Drag, {at, at - last_});
            if (auto* trigger = target->get_component<EventTrigger>()) run_bindings(engine, trigger->drag);
        }
    }
    if (input.pointer_released()) release(at);
    // Read after press and release so their changes count now, but before hover, so a change of
    // version during its hooks causes another look next frame.
    const std::uint64_t version = engine.structure_version();
    if (!hover_fresh_ || at != hovered_at_ || version != hovered_version_) {
        hover(at);
        ++hover_count_;
        hover_fresh_ = true;
        hovered_at_ = at;
        hovered_version_ = version;
    }
    last_ = at;
}

void PointerInput::scene_unloading(Engine&) {
    hover_fresh_ = false;
    // Clearing the root forces a rebuild even if the next scene's root lands at the same address.
    candidates_root_ = nullptr;
    pressed_.reset();
    hovered_.reset();
    focused_field_.reset();
}

} // namespace yearling
