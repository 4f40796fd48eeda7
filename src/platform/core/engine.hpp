#pragma once
// Engine: the running scene, game time, the scheduler and the frame. One frame, in this order:
//  1. a scene load requested during the last frame happens (old scene torn down, new one awoken)
//  2. input: systems' input phase (pointer hooks, clicks)
//  3. start for every behaviour due it
//  4. physics: systems' physics phase (contact hooks)
//  5. update, in tree order
//  6. due delayed calls and timed sequences
//  7. late_update, in tree order
//  8. destroys requested in the frame; systems' end of frame (the store commits)
//  9. the front end draws (outside step())
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/build_table.hpp"
#include "platform/core/engine_system.hpp"
#include "platform/core/input.hpp"
#include "platform/core/lifecycle.hpp"
#include "platform/core/object_registry.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"

namespace yearling {

class AdsClient;
class AnalyticsClient;
class AudioOutput;
class Behaviour;
class LocalClock;
class Log;
class MaterialLibrary;
class ProfileStore;
class QualityLevels;
class RandomSource;
class SettingsStore;
class TypeRegistry;
class UrlOpener;
struct Settings;
struct TypeInfo;

// Everything the engine and its behaviours reach outside the scene; the front end (or a test's
// StandaloneServices) owns each one and keeps it alive for as long as the engine.
struct EngineServices {
    Log& log;
    ProfileStore& profile;
    RandomSource& random;
    LocalClock& clock;
    const TypeRegistry& types;
    AudioOutput& audio;
    AdsClient& ads;
    AnalyticsClient& analytics;
    QualityLevels& quality;
    UrlOpener& url_opener;
    MaterialLibrary& materials;              // the content's shared materials
    const Settings& settings;                // the store links and service switches
    SettingsStore* settings_store = nullptr; // the player's changes to them; none in most tests
};

// Builds one build-table entry's scene into a fresh, not yet live scene (scene files plug one in); throws
// on a fault, and the old scene stays.
using SceneBuildFunction = std::function<void(Scene&, const BuildEntry&)>;

class Engine {
public:
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0; // a hitch does not leap over timers

    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services
    Log& log() const { return services_.log; }
    ProfileStore& profile() const { return services_.profile; }
    RandomSource& random() const { return services_.random; }
    LocalClock& clock() const { return services_.clock; }
    const TypeRegistry& types() const { return services_.types; }
    ObjectRegistry& registry() { return registry_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    AudioOutput& audio() const { return services_.audio; }
    AdsClient& ads() const { return services_.ads; }
    AnalyticsClient& analytics() const { return services_.analytics; }
    QualityLevels& quality() const { return services_.quality; }
    UrlOpener& url_opener() const { return services_.url_opener; }
    const Settings& settings() const { return services_.settings; }
    SettingsStore* settings_store() const { return services_.settings_store; } // may be null
    MaterialLibrary& materials() const { return services_.materials; }
    RenderSettings& render_settings() { return scene_->render_settings(); } // the running scene's
    // An object of a higher layer that lives as long as the engine, made on first use (the game's events).
    template <class T> T& extension();
    // A system takes part in the frame for as long as its registration is held. A registration that
    // outlives its engine only lets go: it never reaches the engine again.
    class SystemRegistration {
    public:
        SystemRegistration() = default;
        SystemRegistration(Engine& engine, EngineSystem& system)
            : engine_(&engine), alive_(engine.alive_), system_(&system) {}
        SystemRegistration(SystemRegistration&& o) noexcept
            : engine_(std::exchange(o.engine_, nullptr)), alive_(std::move(o.alive_)), system_(o.system_) {}
        SystemRegistration& operator=(SystemRegistration&& o) noexcept {
            if (this != &o) {
                reset();
                engine_ = std::exchange(o.engine_, nullptr);
                alive_ = std::move(o.alive_);
                system_ = o.system_;
            }
            return *this;
        }
        ~SystemRegistration() { reset(); }
        void reset() {
            if (engine_ && !alive_.expired()) engine_->remove_system(*system_);
            engine_ = nullptr;
            alive_.reset();
        }

    private:
        Engine* engine_ = nullptr;
        std::weak_ptr<const bool> alive_;
        EngineSystem* system_ = nullptr;
    };
    [[nodiscard]] SystemRegistration add_system(EngineSystem& system);

    // --- scenes
    void set_scenes(BuildTable table, SceneBuildFunction build); // what request_load can load, and how
    const BuildTable& build_table() const { return build_table_; }
    bool request_load(int build_index); // at the next frame; false (logged) when unknown
    bool request_load(std::string_view scene_name);
    bool load_pending() const { return pending_load_ != nullptr; }
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    // Replaces the running scene now with one built by `build` (scene files, tests). The build runs
    // before the old scene is torn down; if it throws, the old scene stays and the error propagates.
    void replace_scene(std::string name, int build_index, const std::function<void(Scene&)>& build);

    // --- nodes
    Node& create_node(std::string name, Node* parent = nullptr);     // in the running scene
    Node& instantiate(const Node& original, Node* parent = nullptr); // template copy, awoken inside the call
    void destroy(Node& node, double delay_seconds = 0.0);            // deferred to the end of the frame
    void destroy(Component& component, double delay_seconds = 0.0);
    Behaviour* find_active(const TypeInfo& type) const; // tree order, active hierarchy only
    template <class T> T* find_active() const { return static_cast<T*>(find_active(type_of<T>())); }
    std::vector<Node*> find_by_tag(std::string_view tag) const; // active nodes, tree order
    Node* find_path(std::string_view path) const;               // "/A/B" by names

    // --- time
    void step(double dt_real);            // one frame
    double time() const { return time_; } // game seconds since the engine started
    double dt() const { return dt_; }     // this frame's game delta
    double dt_real() const { return dt_real_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale); // negative reads as 0
    std::uint64_t frame_count() const { return frame_count_; }

    // --- contacts and pointer, for the physics and input systems: every behaviour on the node's
    // components hears them, enabled or not, while the node is active in the hierarchy.
    void send_trigger_enter(Node& node, Node& other);
    void send_trigger_exit(Node& node, Node& other);
    void send_collision_enter(Node& node, Node& other);
    enum class PointerHook { Down, Drag, Up, Enter, Exit };
    void send_pointer(Node& node, PointerHook hook, const struct PointerEvent& event);

    // --- the lifecycle, used by Node and Behaviour
    Lifecycle& lifecycle() { return lifecycle_; }
    void structure_changed() {
        order_dirty_ = true;
        ++structure_version_;
    }
    void hook_lists_changed() { order_dirty_ = true; }
    std::uint64_t structure_version() const {
        return structure_version_;
    } // moves on at each structure_changed()
    // Moves on when a node of a scene moves to another parent (not when nodes are made or destroyed).
    void node_moved() { ++move_version_; }
    std::uint64_t move_version() const { return move_version_; }
    const std::vector<EngineSystem*>& systems() const { return systems_; }

private:
    void load_now(const BuildEntry& entry);
    void rebuild_order();
    static void destroy_by_id(void* engine, ObjectId target);
    void remove_system(EngineSystem& system);

    struct Extension {
        const void* key;
        std::shared_ptr<void> object;
    };

    EngineServices services_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true); // for the registrations
    std::vector<Extension> extensions_; // destroyed after the scene, so its behaviours can still unsubscribe
    ObjectRegistry registry_;
    Scheduler scheduler_;
    Lifecycle lifecycle_{*this};
    std::vector<EngineSystem*> systems_;
    Input input_;
    BuildTable build_table_;
    SceneBuildFunction build_scene_;
    const BuildEntry* pending_load_ = nullptr;
    std::unique_ptr<Scene> scene_;

    std::vector<Behaviour*> update_list_;      // behaviours with an update, tree order
    std::vector<Behaviour*> late_update_list_; // behaviours with a late_update, tree order
    bool order_dirty_ = true;
    std::uint64_t structure_version_ = 0; // nodes or components added, removed or moved
    std::uint64_t move_version_ = 0;

    double time_ = 0.0;
    double dt_ = 0.0;
    double dt_real_ = 0.0;
    float time_scale_ = 1.0f;
    std::uint64_t frame_count_ = 0;
};

template <class T> T& Engine::extension() {
    static constexpr char key = 0; // one address per type
    for (const Extension& e : extensions_)
        if (e.key == &key) return *static_cast<T*>(e.object.get());
    auto object = std::make_shared<T>();
    T& made = *object;
    extensions_.push_back({&key, std::move(object)});
    return made;
}

} // namespace yearling
