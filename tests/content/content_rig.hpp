#pragma once
// ContentRig: an engine with the game's classes and the shipped content folder, for the tests of the
// shipped scenes.
#include <string>

#include "game_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {

struct ContentRig : StandaloneServices {
    ContentRig() {
        types = TypeRegistry();
        register_game_types(types);
        use_content(engine, YEARLING_CONTENT_DIR);
    }
    // Loads the build table's scene of that name and runs its first frame; false when it did not come.
    bool open(const std::string& scene) {
        if (!engine.request_load(scene)) return false;
        engine.step(1.0 / 60.0);
        return engine.scene().name() == scene;
    }
    Engine engine{services()};
};

} // namespace yearling
