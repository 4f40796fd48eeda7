#include "app/console/game_runtime.hpp"

#include <stdexcept>

#include "game_registry.hpp"
#include "platform/build_table.hpp"

namespace yearling {

namespace {

TypeRegistry game_types() {
    TypeRegistry types;
    register_game_types(types);
    return types;
}

std::unique_ptr<ProfileStore> require(std::unique_ptr<ProfileStore> profile) {
    if (!profile) throw std::invalid_argument("the game runtime needs a profile store");
    return profile;
}

double checked_fps(double fps) {
    if (!(fps > 0.0)) throw std::invalid_argument("frames per second must be above 0");
    return fps;
}

} // namespace

GameRuntime::GameRuntime(const std::filesystem::path& content_dir, std::unique_ptr<ProfileStore> profile,
                         double fps)
    : profile_(require(std::move(profile))), types_(game_types()), fps_(checked_fps(fps)),
      engine_(std::make_unique<Engine>(EngineServices{log_, *profile_, random_, clock_, types_})) {
    engine_->set_content(content_dir, BuildTable::load(content_dir));
}

GameRuntime::~GameRuntime() {
    // The scene's on_destroy hooks may still write keys; they go into the last commit.
    engine_.reset();
    profile_->commit();
}

bool GameRuntime::start() {
    const bool requested = engine_->request_load(0);
    step_frame();
    return requested && engine_->scene().build_index() == 0;
}

ConsoleContext GameRuntime::console_context() {
    return ConsoleContext{*engine_, clock_, fps_, [this] { step_frame(); }};
}

} // namespace yearling
