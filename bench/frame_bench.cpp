// Cost of one frame with N behaviours that do almost nothing in update(), against a bare loop of virtual
// calls over N heap objects: the difference is what the engine's frame adds per behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bare_loop.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kNestDepth = 10;

// The trivial per-frame work every variant does: bump a member counter.
class Ticker : public BehaviourOf<Ticker> {
public:
    static constexpr const char* type_name = "BenchTicker";
    static void describe(TypeBuilder<Ticker>& type) { type.field("ticks", &Ticker::ticks); }

    std::int64_t ticks = 0;

protected:
    void update() override { ++ticks; }
};

// An engine with its services, as the game builds it.
struct BenchWorld : StandaloneServices {
    BenchWorld() { types.add<Ticker>(); }

    Engine engine{services()};
};

// Every ticker must have run once per frame; a miss means the loop measured less work than it claims.
void check_ticks(benchmark::State& state, const std::vector<Ticker*>& tickers, std::int64_t frames) {
    for (const Ticker* ticker : tickers)
        if (ticker->ticks != frames) {
            state.SkipWithError("a behaviour missed an update");
            return;
        }
}

// Runs a warm-up frame (the starts), then the timed frames, then checks that every behaviour kept up.
void run_frames(benchmark::State& state, BenchWorld& world, const std::vector<Ticker*>& tickers) {
    world.engine.step(kFrame);
    for (auto _ : state)
        world.engine.step(kFrame);
    check_ticks(state, tickers, static_cast<std::int64_t>(state.iterations()) + 1);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// N top-level nodes, one ticker each.
void BM_FrameFlat(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchWorld world;
    std::vector<Ticker*> tickers;
    world.engine.replace_scene("Bench", 0, [&](Scene& scene) {
        for (std::size_t i = 0; i < count; ++i)
            tickers.push_back(&scene.root().create_child("n").add_component<Ticker>());
    });
    run_frames(state, world, tickers);
}

// N nodes in chains 10 deep, one ticker each: the frame walks a flattened tree order, so depth should cost
// nothing beyond where the nodes land in memory.
void BM_FrameNested(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchWorld world;
    std::vector<Ticker*> tickers;
    world.engine.replace_scene("Bench", 0, [&](Scene& scene) {
        Node* parent = &scene.root();
        for (std::size_t i = 0; i < count; ++i) {
            if (i % kNestDepth == 0) parent = &scene.root();
            parent = &parent->create_child("n");
            tickers.push_back(&parent->add_component<Ticker>());
        }
    });
    run_frames(state, world, tickers);
}

// Every bare ticker must have run once per timed iteration.
void check_bare_ticks(benchmark::State& state, const std::vector<std::unique_ptr<bare::Base>>& objects) {
    for (const auto& object : objects)
        if (static_cast<const bare::Counter&>(*object).count !=
            static_cast<std::int64_t>(state.iterations())) {
            state.SkipWithError("an object missed an update");
            return;
        }
}

void run_bare(benchmark::State& state, const std::vector<std::unique_ptr<bare::Base>>& objects) {
    for (auto _ : state) {
        bare::update_all(objects);
        benchmark::ClobberMemory();
    }
    check_bare_ticks(state, objects);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_BareVirtualLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<bare::Base>> objects;
    for (std::size_t i = 0; i < count; ++i)
        objects.push_back(std::make_unique<bare::Counter>());
    run_bare(state, objects);
}

// The same loop with a node-sized block allocated between objects, as a node sits between behaviours in
// the scene: it tells the cost of the engine's code apart from the cost of its memory footprint.
void BM_BareVirtualLoopSpread(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<bare::Base>> objects;
    std::vector<std::unique_ptr<std::byte[]>> gaps;
    for (std::size_t i = 0; i < count; ++i) {
        gaps.push_back(std::make_unique<std::byte[]>(sizeof(Node)));
        objects.push_back(std::make_unique<bare::Counter>());
    }
    run_bare(state, objects);
}

BENCHMARK(BM_BareVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_BareVirtualLoopSpread)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameFlat)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameNested)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
} // namespace yearling

BENCHMARK_MAIN();
