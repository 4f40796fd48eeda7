// Cost of raising a static event with N subscribed behaviours, against a bare loop over N std::function:
// the difference is the subscriber's lifetime check; and of N subscribes and disconnects, which should cost
// the same per subscriber at any N.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/core/reflection.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/core/static_event.hpp"
#include "platform/core/type_registry.hpp"

namespace yearling {
namespace {

constexpr float kAmount = 1.0f;

// Adds what each raise carries to its own total.
class Listener : public BehaviourOf<Listener> {
public:
    static constexpr const char* type_name = "BenchListener";
    static void describe(TypeBuilder<Listener>& type) { type.field("total", &Listener::total); }

    double total = 0.0;
};

// An engine with its services, as the game builds it.
struct BenchWorld : StandaloneServices {
    BenchWorld() { types.add<Listener>(); }

    Engine engine{services()};
};

// Each subscriber must have heard every raise exactly once.
bool all_heard(const std::vector<double>& totals, benchmark::State& state) {
    const double expected = static_cast<double>(state.iterations()) * static_cast<double>(kAmount);
    for (double total : totals)
        if (total != expected) return false;
    return true;
}

void BM_StaticEventRaise(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchWorld world;
    std::vector<Listener*> listeners;
    world.engine.replace_scene("Bench", 0, [&](Scene& scene) {
        for (std::size_t i = 0; i < count; ++i)
            listeners.push_back(&scene.root().create_child("n").add_component<Listener>());
    });
    world.engine.step(1.0 / 60.0);

    // The event outlives its connections: they unsubscribe from it when they go.
    StaticEvent<float> event;
    std::vector<StaticEvent<float>::Connection> connections;
    for (Listener* listener : listeners)
        connections.push_back(
            event.subscribe(*listener, [listener](float amount) { listener->total += amount; }));

    for (auto _ : state)
        event.raise(kAmount);

    std::vector<double> totals;
    for (const Listener* listener : listeners)
        totals.push_back(listener->total);
    if (!all_heard(totals, state)) state.SkipWithError("a subscriber missed a raise");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// N subscriptions made and then dropped in the same order, as a scene load does when its behaviours
// unsubscribe in on_disable: what the event's bookkeeping costs per subscriber.
void BM_StaticEventSubscribeDisconnect(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    BenchWorld world;
    std::vector<Listener*> listeners;
    world.engine.replace_scene("Bench", 0, [&](Scene& scene) {
        for (std::size_t i = 0; i < count; ++i)
            listeners.push_back(&scene.root().create_child("n").add_component<Listener>());
    });
    StaticEvent<float> event;
    std::vector<StaticEvent<float>::Connection> connections;
    connections.reserve(count);
    for (auto _ : state) {
        for (Listener* listener : listeners)
            connections.push_back(
                event.subscribe(*listener, [listener](float amount) { listener->total += amount; }));
        for (auto& connection : connections)
            connection.disconnect();
        connections.clear();
    }
    if (event.subscriber_count() != 0) state.SkipWithError("a subscriber was left behind");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The baseline: N std::function, each adding to its own separately allocated total.
void BM_BareFunctionLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<double>> sinks;
    std::vector<std::function<void(float)>> callbacks;
    for (std::size_t i = 0; i < count; ++i) {
        double* sink = sinks.emplace_back(std::make_unique<double>(0.0)).get();
        callbacks.emplace_back([sink](float amount) { *sink += amount; });
    }

    for (auto _ : state) {
        for (const auto& callback : callbacks)
            callback(kAmount);
        benchmark::ClobberMemory();
    }

    std::vector<double> totals;
    for (const auto& sink : sinks)
        totals.push_back(*sink);
    if (!all_heard(totals, state)) state.SkipWithError("a callback missed a call");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_BareFunctionLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StaticEventRaise)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_StaticEventSubscribeDisconnect)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
} // namespace yearling

BENCHMARK_MAIN();
