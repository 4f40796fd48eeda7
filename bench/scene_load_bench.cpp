// Cost of loading a scene of N nodes from JSON: each node has a transform and a mesh, every tenth a text.
// One iteration is a whole Engine::replace_scene: the build, the teardown of the scene before it and the
// wake-up of the new one, which is what a player waits for. The goal: 1 000 nodes in under 10 ms.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "platform/scene_files/scene_loader.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/text.hpp"

namespace yearling {
namespace {

constexpr std::size_t kTextEvery = 10;

// An engine with its services, as the game builds it.
struct BenchWorld : StandaloneServices {

    Engine engine{services()};
};

// A flat scene document of `count` nodes, with values of every kind a real scene file carries.
nlohmann::json scene_document(std::size_t count) {
    nlohmann::json nodes = nlohmann::json::array();
    for (std::size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i % 100);
        const double z = static_cast<double>(i / 100);
        nlohmann::json components = nlohmann::json::array();
        components.push_back({{"type", "MeshRenderer"}, {"shape", "cube"}, {"color", {0.8, 0.3, 0.2, 1.0}}});
        if (i % kTextEvery == 0)
            components.push_back({{"type", "Text"},
                                  {"text", "Label " + std::to_string(i)},
                                  {"fontSize", 24},
                                  {"color", "#ffffff"}});
        nodes.push_back({{"name", "Node " + std::to_string(i)},
                         {"tag", "Untagged"},
                         {"layer", 0},
                         {"active", true},
                         {"position", {x, 0.5, z}},
                         {"rotation", {0.0, 0.0, 0.0, 1.0}},
                         {"scale", {1.0, 1.0, 1.0}},
                         {"components", components}});
    }
    return {{"nodes", nodes}};
}

// The loaded scene must hold every node, mesh and text the document has.
bool scene_matches(const Scene& scene, std::size_t count) {
    const auto& top = scene.root().children();
    if (top.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Node& node = *top[i];
        if (!node.get_component<MeshRenderer>()) return false;
        if ((i % kTextEvery == 0) != (node.get_component<Text>() != nullptr)) return false;
    }
    return true;
}

// Loads `document` over and over; `parse_first` adds reading the text, as a load from a file does.
void run_loads(benchmark::State& state, bool parse_first) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const nlohmann::json document = scene_document(count);
    const std::string text = document.dump();
    BenchWorld world;
    SceneLoader loader(world.engine);
    auto load = [&] {
        world.engine.replace_scene("Bench", 0, [&](Scene& scene) {
            if (parse_first) {
                loader.build_scene_json(scene, nlohmann::json::parse(text), "Bench.json");
            } else {
                loader.build_scene_json(scene, document, "Bench.json");
            }
        });
    };
    // A first load outside the timing: a loader fault ends the run with its message, and every timed load
    // tears down a scene of the same size, as a real scene change does.
    try {
        load();
    } catch (const std::exception& e) {
        state.SkipWithError(("the scene did not load: " + std::string(e.what())).c_str());
        return;
    }
    for (auto _ : state)
        load();
    if (!scene_matches(world.engine.scene(), count)) state.SkipWithError("the loaded scene is incomplete");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// Loads of a file loaded before, as a scene change back to a level does: the file is looked at (it was
// just written, so its bytes are read and compared), then built from the recording of its first load.
void BM_SceneLoadKept(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::string folder = (std::filesystem::temp_directory_path() / "yearling-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / "Bench.json";
    std::ofstream(file, std::ios::binary) << scene_document(count).dump();
    BenchWorld world;
    SceneLoader loader(world.engine);
    auto load = [&] {
        world.engine.replace_scene("Bench", 0, [&](Scene& scene) { loader.build_scene(scene, file); });
    };
    try {
        load();
        for (auto _ : state)
            load();
        if (!scene_matches(world.engine.scene(), count))
            state.SkipWithError("the loaded scene is incomplete");
    } catch (const std::exception& e) {
        state.SkipWithError(("the scene did not load: " + std::string(e.what())).c_str());
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_SceneLoad(benchmark::State& state) {
    run_loads(state, false);
}
void BM_SceneLoadFromText(benchmark::State& state) {
    run_loads(state, true);
}

BENCHMARK(BM_SceneLoad)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneLoadFromText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneLoadKept)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace yearling

BENCHMARK_MAIN();
