#pragma once
// GameRuntime: the game's services and engine, wired together and started on build index 0. Front ends
// own one and run its frames; the profile store comes from outside, so that a file-backed one can be used.
#include <filesystem>
#include <memory>

#include "app/console/console_context.hpp"
#include "platform/engine.hpp"
#include "platform/local_clock.hpp"
#include "platform/log.hpp"
#include "platform/profile_store.hpp"
#include "platform/random_source.hpp"
#include "platform/type_registry.hpp"

namespace yearling {

class GameRuntime {
public:
    // Reads the build table of content_dir (throws SceneError when it is missing or bad); fps > 0.
    GameRuntime(const std::filesystem::path& content_dir, std::unique_ptr<ProfileStore> profile,
                double fps = 60.0);
    ~GameRuntime(); // tears the scene down, then commits the profile store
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

private:
    Log log_;
    std::unique_ptr<ProfileStore> profile_;
    SeededRandom random_;
    SystemLocalClock clock_;
    TypeRegistry types_;
    double fps_;
    std::unique_ptr<Engine> engine_; // last: it goes before the services it uses
};

} // namespace yearling
