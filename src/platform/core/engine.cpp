/*
 * Owns the current scene and advances the game one frame per step: a requested scene load, the
 * clock, input, starts, physics, updates, due calls, late updates, queued destroys and the end of
 * the frame. Requests to load record an entry that the next step picks up, so asking from inside a
 * hook does not pull the scene away at once. Behaviours are called from two flat lists, rebuilt
 * from the node tree when order_dirty_ is set.
 */
#include "platform/core/engine.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/behaviour.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_info.hpp"

namespace yearling {

Engine::Engine(EngineServices services)
    : services_(services), registry_(services.log), scheduler_(registry_, services.log),
      scene_(std::make_unique<Scene>(*this, "", -1)) {
    // This first, empty scene does not pass through replace_scene, so it is marked live by hand;
    // scene_ is thus set from construction on.
    scene_->live_ = true;
    scheduler_.set_destroy_function(&Engine::destroy_by_id, this);
}

Engine::~Engine() {
    lifecycle_.teardown(*scene_);
    // Freed here rather than with the members, so that the engine's other parts still exist while
    // nodes and components go.
    scene_.reset();
}

Engine::SystemRegistration Engine::add_system(EngineSystem& system) {
    // Systems are stored by address and called in the order they were added, so a system must stay
    // alive until it is removed.
    systems_.push_back(&system);
    return SystemRegistration(*this, system);
}

void Engine::remove_system(EngineSystem& system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), &system), systems_.end());
}

void Engine::set_scenes(BuildTable table, SceneBuildFunction build) {
    build_table_ = std::move(table);
    build_scene_ = std::move(build);
}

bool Engine::request_load(int build_index) {
    const BuildEntry* entry = build_table_.by_index(build_index);
    if (!entry) {
        log().write("no scene with build index " + std::to_string(build_index));
        return false;
    }
    // Points into the build table. A second request before the next step replaces the first.
    pending_load_ = entry;
    return true;
}

bool Engine::request_load(std::string_view scene_name) {
    const BuildEntry* entry = build_table_.by_name(scene_name);
    if (!entry) {
        log().write("no scene named " + std::string(scene_name));
        return false;
    }
    pending_load_ = entry;
    return true;
}

void Engine::load_now(const BuildEntry& entry) {
    try {
        if (!build_scene_) throw std::runtime_error("no scene files to build it from");
        // The build function runs before the old scene is touched, so if it throws, the game stays
        // in the scene it was in.
        replace_scene(entry.name, entry.index, [&](Scene& scene) { build_scene_(scene, entry); });
    } catch (const std::exception& e) {
        log().write(std::string("scene ") + entry.name + " did not load: " + e.what());
    }
}

void Engine::replace_scene(std::string name, int build_index, const std::function<void(Scene&)>& build) {
    auto next = std::make_unique<Scene>(*this, std::move(name), build_index);
    {
        // Hooks are held back while the scene is half built; awaken below runs once the tree is
        // complete and in place.
        Lifecycle::SuppressHooks building(lifecycle_);
        build(*next);
    }
    // Systems hear of the unloading while the old nodes still exist, and can let go of them before
    // teardown.
    for (EngineSystem* system : systems_)
        system->scene_unloading(*this);
    lifecycle_.teardown(*scene_);
    scene_ = std::move(next);
    // Both update lists still hold pointers into the scene just freed and must be rebuilt before
    // they are walked again.
    order_dirty_ = true;
    lifecycle_.forget_pending();
    // At this point the new scene is in place but not yet live, and its behaviours have not been
    // awakened.
    for (EngineSystem* system : systems_)
        system->between_scenes(*this);
    scene_->live_ = true;
    lifecycle_.awaken(scene_->root());
    for (EngineSystem* system : systems_)
        system->scene_loaded(*this);
}

Node& Engine::create_node(std::string name, Node* parent) {
    Node& at = parent ? *parent : scene_->root();
    return at.create_child(std::move(name));
}

Node* Engine::find_path(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    Node* found = scene_->root().find(path.substr(1));
    // The root does not count as a result, in keeping with the walks below, which also leave it
    // out.
    return found == &scene_->root() ? nullptr : found;
}

namespace {
template <class Visit> bool walk_active(Node& node, Visit&& visit) {
    // Parents come before their children. An inactive node hides its whole branch, and a visit
    // that returns true ends the walk at all levels.
    for (const auto& child : node.children()) {
        if (!child->active_in_hierarchy()) continue;
        if (visit(*child) || walk_active(*child, visit)) return true;
    }
    return false;
}
} // namespace

Behaviour* Engine::find_active(const TypeInfo& type) const {
    Behaviour* found = nullptr;
    walk_active(scene_->root(), [&](Node& node) {
        // The node's activity is what counts here: a disabled behaviour can be returned too. The
        // first match in tree order wins.
        if (Component* c = node.get_component(type); c && c->is_behaviour())
            found = static_cast<Behaviour*>(c);
        return found != nullptr;
    });
    return found;
}

std::vector<Node*> Engine::find_by_tag(std::string_view tag) const {
    std::vector<Node*> out;
    walk_active(scene_->root(), [&](Node& node) {
        if (node.compare_tag(tag)) out.push_back(&node);
        return false;
    });
    return out;
}

void Engine::set_time_scale(float scale) {
    // Negative scales become 0, so game time can stand still but not run backward; a non-finite
    // scale falls back to normal speed.
    time_scale_ = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
}

void Engine::step(double dt_real) {
    if (pending_load_) {
        // Cleared before loading, so that a request made by a hook during the load is kept for the
        // next step.
        const BuildEntry* entry = std::exchange(pending_load_, nullptr);
        load_now(*entry);
    }
    // The cap keeps a long stall from becoming one huge step, and a non-finite time counts as 0.
    dt_real_ = std::clamp(std::isfinite(dt_real) ? dt_real : 0.0, 0.0, kMaxFrameSeconds);
    // At scale 0.5, a real frame of 0.02 seconds advances game time by 0.01, while dt_real_ stays
    // 0.02.
    dt_ = dt_real_ * static_cast<double>(time_scale_);
    time_ += dt_;
    scheduler_.set_now(time_);
    ++frame_count_;

    for (EngineSystem* system : systems_)
        system->input_phase(*this);
    // Starts come ahead of the passes below, which skip a behaviour until its started_ is set.
    lifecycle_.run_starts();
    for (EngineSystem* system : systems_)
        system->physics_phase(*this);

    // The lists change only between passes: objects made during a pass wait for the next frame.
    if (order_dirty_) rebuild_order();
    for (std::size_t i = 0, n = update_list_.size(); i < n; ++i) {
        Behaviour* b = update_list_[i];
        // Tested at the moment of the call, because an earlier behaviour in the same pass may have
        // taken this one out of play.
        if (b->in_play_ && b->started_) b->update();
    }
    scheduler_.run_due();
    // Updates and due calls may have changed the tree, so the late pass must not rely on the list
    // made before them.
    if (order_dirty_) rebuild_order();
    for (std::size_t i = 0, n = late_update_list_.size(); i < n; ++i) {
        Behaviour* b = late_update_list_[i];
        if (b->in_play_ && b->started_) b->late_update();
    }

    // Queued destroys wait until both passes are over, as the lists hold plain pointers to
    // behaviours.
    lifecycle_.flush_destroys();
    for (EngineSystem* system : systems_)
        system->end_of_frame(*this);
    input_.end_frame();
}

void Engine::rebuild_order() {
    update_list_.clear();
    late_update_list_.clear();
    auto collect = [this](auto& self, Node& node) -> void {
        // Skips branches without behaviours. The count has to include this node's own, since the
        // return also passes over its components.
        if (node.behaviours_below() == 0) return;
        for (const auto& c : node.components()) {
            if (!c->is_behaviour()) continue;
            auto* b = static_cast<Behaviour*>(c.get());
            // Inactive and disabled behaviours are listed as well; the passes filter them by
            // in_play_.
            if (!b->skips_update_) update_list_.push_back(b);
            if (!b->skips_late_update_) late_update_list_.push_back(b);
        }
        for (const auto& child : node.children())
            self(self, *child);
    };
    collect(collect, scene_->root());
    order_dirty_ = false;
}

namespace {
// Index loop: a hook may add components; a hook that deactivates the node stops the round.
template <class Call> void each_behaviour_while_active(Node& node, Call&& call) {
    for (std::size_t i = 0; i < node.components().size() && node.active_in_hierarchy(); ++i) {
        Component* c = node.components()[i].get();
        if (c->is_behaviour()) call(*static_cast<Behaviour*>(c));
    }
}
} // namespace

void Engine::send_trigger_enter(Node& node, Node& other) {
    each_behaviour_while_active(node, [&](Behaviour& b) { b.on_trigger_enter(other); });
}

void Engine::send_trigger_exit(Node& node, Node& other) {
    each_behaviour_while_active(node, [&](Behaviour& b) { b.on_trigger_exit(other); });
}

void Engine::send_collision_enter(Node& node, Node& other) {
    each_behaviour_while_active(node, [&](Behaviour& b) { b.on_collision_enter(other); });
}

void Engine::send_pointer(Node& node, PointerHook hook, const PointerEvent& event) {
    each_behaviour_while_active(node, [&](Behaviour& b) {
        switch (hook) {
        case PointerHook::Down:
            b.on_pointer_down(event);
            break;
        case PointerHook::Drag:
            b.on_pointer_drag(event);
            break;
        case PointerHook::Up:
            b.on_pointer_up(event);
            break;
        case PointerHook::Enter:
            b.on_pointer_enter(event);
            break;
        case PointerHook::Exit:
            b.on_pointer_exit(event);
            break;
        }
    });
}

Node& Engine::instantiate(const Node& original, Node* parent) {
    return lifecycle_.instantiate(original, parent ? *parent : scene_->root());
}

void Engine::destroy(Node& node, double delay_seconds) {
    lifecycle_.destroy(node, delay_seconds);
}

void Engine::destroy(Component& component, double delay_seconds) {
    lifecycle_.destroy(component, delay_seconds);
}

void Engine::destroy_by_id(void* engine, ObjectId target) {
    // The target comes as an id rather than a pointer because it may already be gone when the
    // delay ends. The untyped engine argument is the this pointer handed over in the constructor.
    static_cast<Engine*>(engine)->lifecycle_.destroy_later(target);
}

} // namespace yearling
