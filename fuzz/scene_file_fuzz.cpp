// libFuzzer target: a scene file as the loader meets it, built with every class of the game against the
// content folder's prefabs. Any input either builds or fails with a SceneError; nothing else may escape,
// and nothing may crash or leak.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/console/game_runtime.hpp"
#include "platform/core/scene.hpp"
#include "platform/scene_files/scene_error.hpp"
#include "platform/scene_files/scene_loader.hpp"

namespace {

yearling::GameRuntime& runtime() {
    static yearling::GameRuntime game(yearling::RuntimeOptions{YEARLING_CONTENT_DIR, 60.0, {}, false, {}},
                                      std::make_unique<yearling::MemoryProfileStore>());
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    yearling::Engine& engine = runtime().engine();
    yearling::Scene scene(engine, "fuzz", 0);
    try {
        yearling::SceneLoader(engine).build_scene_json(scene, document, "fuzz.json");
    } catch (const yearling::SceneError&) {
        // the clear error a malformed scene gets
    }
    return 0;
}
