/*
 * Builds the services, the engine and the frame drivers of one run, and takes them down again in a
 * fixed order. The profile store, settings and analytics are wired into the engine first; the
 * drivers that need the engine follow. Console commands advance the game through the same
 * step_frame that start() uses. On the way out the drivers go first, then the engine, and the
 * profile last, so that keys written while the scene is destroyed are still saved.
 */
#include "app/console/game_runtime.hpp"

#include <stdexcept>

#include "app/console/command_error.hpp"
#include "app/console/stop_signal.hpp"
#include "game_registry.hpp"
#include "platform/core/build_table.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/services/analytics.hpp"
#include "platform/sqlite/sqlite_analytics.hpp"
#include "platform/sqlite/sqlite_profile_store.hpp"

namespace yearling {

namespace {

TypeRegistry game_types() {
    TypeRegistry types;
    register_game_types(types);
    return types;
}

std::unique_ptr<ProfileStore> require(std::unique_ptr<ProfileStore> profile) {
    // Runs in the initialiser list, so the constructor body can dereference profile_ without a
    // test.
    if (!profile) throw std::invalid_argument("the game runtime needs a profile store");
    return profile;
}

// A frame that changed one of these is synced at once: a power cut must not take coins, diamonds or a
// purchase ("Bus2Status", "Blanket3Status", "SkillLocked1", "TotalEnv") away.
bool is_currency_or_ownership_key(std::string_view key) {
    // SkillLocked1 matches by its beginning and Bus2Status by its end, while Cash must match
    // whole: Cash2 would not count.
    return key == "Cash" || key == "Diamond" || key == "TotalEnv" || key.starts_with("SkillLocked") ||
           key.ends_with("Status");
}

double checked_fps(double fps) {
    // The negated comparison also refuses NaN, and step_frame can divide by the result.
    if (!(fps > 0.0)) throw std::invalid_argument("frames per second must be above 0");
    return fps;
}

} // namespace

// Members are initialised in the order the header declares them: log_ before settings_, profile_
// before sqlite_, settings_ before ads_. Moving a declaration can break this.
GameRuntime::GameRuntime(RuntimeOptions options, std::unique_ptr<ProfileStore> profile)
    : settings_(std::move(options.settings), std::move(options.settings_file), log_),
      profile_(require(std::move(profile))), sqlite_(dynamic_cast<SqliteProfileStore*>(profile_.get())),
      types_(game_types()), fps_(checked_fps(options.fps)), ads_(settings_.current(), log_), quality_(log_) {
    // Events go into the profile's own database when there is one.
    if (sqlite_) {
        analytics_ =
            std::make_unique<SqliteAnalytics>(sqlite_->database(), settings_.current().analytics_enabled);
    } else {
        analytics_ = std::make_unique<MemoryAnalytics>(settings_.current().analytics_enabled);
    }
    if (options.open_links)
        url_opener_ = std::make_unique<XdgUrlOpener>(settings_.current().store_links(), log_);

    UrlOpener& links = url_opener_ ? *url_opener_ : static_cast<UrlOpener&>(recorded_links_);
    settings_.on_change([this](const Settings& now) {
        mix_.set_channel_volume(AudioChannel::Music, static_cast<float>(now.music_volume));
        mix_.set_channel_volume(AudioChannel::Effects, static_cast<float>(now.effects_volume));
    });
    engine_ = std::make_unique<Engine>(EngineServices{log_, *profile_, random_, clock_, types_, mix_, ads_,
                                                      *analytics_, quality_, links, materials_,
                                                      settings_.current(), &settings_});
    use_content(*engine_, options.content_dir);

    if (sqlite_) {
        commit_ = std::make_unique<ProfileCommitSystem>(*sqlite_, std::move(options.show_notice));
        commit_in_frame_ = engine_->add_system(*commit_);
        commit_->report(*engine_); // what opening the profile had to repair
        sqlite_->set_sync_policy(is_currency_or_ownership_key);
    }
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    pointer_ = std::make_unique<PointerInput>(*engine_, physics_.get());
    ads_driver_ = std::make_unique<AdsFrameDriver>(*engine_, ads_);
}

GameRuntime::~GameRuntime() {
    finish();
}

std::string GameRuntime::finish() {
    if (finished_) return {};
    // Set before the work, so the destructor's call after an explicit finish() does nothing. A
    // later call returns an empty text even if the first reported a failure.
    finished_ = true;
    settings_.keep(); // a slider still held when the game closed
    // These three were built on the engine, so they go before it, and pointer_ before the physics_
    // it was given.
    ads_driver_.reset();
    pointer_.reset();
    physics_.reset();
    commit_in_frame_.reset(); // leaves the engine's frame while the engine is still there
    // The scene's on_destroy hooks may still write keys; they go into the last commit.
    engine_.reset();
    commit_.reset();
    if (!sqlite_) {
        profile_->commit();
        return {};
    }
    if (sqlite_->close()) return {};
    return sqlite_->save_error().empty() ? "the profile could not be written" : sqlite_->save_error();
}

// request_load only asks; the load happens in the frame that follows, so the scene's index is
// checked after the step.
bool GameRuntime::start() {
    const bool requested = engine_->request_load(0);
    step_frame();
    return requested && engine_->scene().build_index() == 0;
}

// The context refers to the engine and captures this, so it must not be used after finish() or
// beyond the runtime's life. Its screenshot stays empty.
ConsoleContext GameRuntime::console_context() {
    ConsoleContext context{*engine_, clock_, fps_, [this] {
                               // Asked before each frame, so a command that runs many frames can
                               // be stopped between two of them.
                               if (stop_requested()) throw CommandError("stopped: the game is closing");
                               step_frame();
                           }};
    context.ads = &ads_;
    context.physics = physics_.get();
    context.pointer = pointer_.get();
    return context;
}

} // namespace yearling
