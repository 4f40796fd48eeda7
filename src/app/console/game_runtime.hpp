#pragma once
// GameRuntime: the game's services and engine, wired together and started on build index 0. Front ends
// own one and run its frames; the profile store comes from outside, so that a file-backed one (or, in
// tests, one in memory) can be used.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/console/console_context.hpp"
#include "platform/ads/ads_frame_driver.hpp"
#include "platform/ads/local_ads_provider.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene_files/materials.hpp"
#include "platform/services/audio_output.hpp"
#include "platform/services/channel_mix.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/quality.hpp"
#include "platform/services/random_source.hpp"
#include "platform/services/settings.hpp"
#include "platform/services/settings_store.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/sqlite/profile_commit_system.hpp"
#include "platform/ui/pointer_input.hpp"

namespace yearling {

class SqliteProfileStore;

struct RuntimeOptions {
    std::filesystem::path content_dir;
    double fps = 60.0; // headless frames per second; above 0
    Settings settings;
    bool open_links = false;                             // hand store links to the browser (a window's run)
    std::function<void(const std::string&)> show_notice; // tells the player about the profile; may be empty
    std::optional<std::filesystem::path>
        settings_file{}; // where the player's changes go; none: kept in memory
};

class GameRuntime {
public:
    // Reads the build table and materials of the content folder (throws SceneError when they are bad).
    GameRuntime(RuntimeOptions options, std::unique_ptr<ProfileStore> profile);
    ~GameRuntime(); // finish(), if it was not called
    // Tears the scene down, then saves the profile a last time and lets it go. Returns "" when everything
    // was saved, else why not, in the player's words. Idempotent.
    std::string finish();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    bool start();                                    // requests build index 0 and runs the first frame;
                                                     // false when that scene did not load (see the log)
    void step_frame() { engine_->step(1.0 / fps_); } // one headless frame of 1/fps
    double fps() const { return fps_; }
    ConsoleContext console_context(); // the console's view of this runtime

    Engine& engine() { return *engine_; }
    Log& log() { return log_; }
    ProfileStore& profile() { return *profile_; }
    SystemLocalClock& clock() { return clock_; }
    LocalAdsProvider& ads() { return ads_; }
    PhysicsWorld& physics() { return *physics_; }
    PointerInput& pointer() { return *pointer_; }
    const StoredQualityLevels& quality() const { return quality_; }
    AudioSwitch& audio() { return audio_; } // silent until a front end plugs in its device
    SettingsStore& settings() { return settings_; }

private:
    Log log_;
    SettingsStore settings_;
    std::unique_ptr<ProfileStore> profile_;
    SqliteProfileStore* sqlite_ = nullptr; // profile_ when it is file-backed
    SeededRandom random_;
    SystemLocalClock clock_;
    TypeRegistry types_;
    double fps_;
    std::unique_ptr<AnalyticsClient> analytics_;
    LocalAdsProvider ads_;
    StoredQualityLevels quality_;
    std::unique_ptr<UrlOpener> url_opener_;
    RecordingUrlOpener recorded_links_; // when links are not opened
    SilentAudio silence_;
    AudioSwitch audio_{silence_};
    ChannelMix mix_{audio_}; // the engine's sounds, at the player's volumes
    MaterialLibrary materials_;
    std::unique_ptr<Engine> engine_; // after the services it uses, so it goes first
    std::unique_ptr<ProfileCommitSystem> commit_;
    Engine::SystemRegistration commit_in_frame_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<PointerInput> pointer_;
    std::unique_ptr<AdsFrameDriver> ads_driver_;
    bool finished_ = false;
};

} // namespace yearling
