// Cost of the scheduler's two jobs, per item: N delayed calls of a reflected operation all falling due in
// one frame, and N timed sequences each resuming once per frame; against a bare loop of N virtual calls.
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

// Counts its delayed calls and the steps of its sequences.
class Worker : public BehaviourOf<Worker> {
public:
    static constexpr const char* type_name = "BenchWorker";
    static void describe(TypeBuilder<Worker>& type) {
        type.field("count", &Worker::count).operation("Tick", &Worker::Tick);
    }

    std::int64_t count = 0;

    void Tick() { ++count; }
    // A sequence that resumes on every frame: wait(0) lands on the next frame, as does one frame's wait.
    Sequence Loop(double seconds) {
        for (;;) {
            ++count;
            co_await wait(seconds);
        }
    }
};

// An engine with its services, as the game builds it, and a scene of N workers, each on its own node.
struct BenchWorld : StandaloneServices {
    explicit BenchWorld(std::size_t count) {
        types.add<Worker>();
        engine.replace_scene("Bench", 0, [&](Scene& scene) {
            for (std::size_t i = 0; i < count; ++i)
                workers.push_back(&scene.root().create_child("n").add_component<Worker>());
        });
        engine.step(kFrame); // starts run
    }

    // Every worker must have counted `expected`; a miss means the loop measured less work than it claims.
    void check(benchmark::State& state, std::int64_t expected) const {
        for (const Worker* worker : workers)
            if (worker->count != expected) {
                state.SkipWithError("a worker missed a call or a step");
                return;
            }
    }

    Engine engine{services()};
    std::vector<Worker*> workers;
};

void set_items(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// Schedule N typed calls with no delay, then run the frame that serves them all.
void BM_DelayedCalls(benchmark::State& state) {
    BenchWorld world(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Worker* worker : world.workers)
            worker->invoke<&Worker::Tick>(0.0);
        world.engine.step(kFrame);
    }
    world.check(state, static_cast<std::int64_t>(state.iterations()));
    if (world.engine.scheduler().pending() != 0) state.SkipWithError("calls were left in the queue");
    set_items(state);
}

// The same by name, as the console and scene files call: the name is looked up where the call is made.
void BM_DelayedCallsByName(benchmark::State& state) {
    BenchWorld world(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Worker* worker : world.workers)
            worker->invoke("Tick", 0.0);
        world.engine.step(kFrame);
    }
    world.check(state, static_cast<std::int64_t>(state.iterations()));
    if (world.engine.scheduler().pending() != 0) state.SkipWithError("calls were left in the queue");
    set_items(state);
}

// N calls falling due in one frame but scheduled out of order: delays that shrink from one call to the
// next, in 8 groups of equal due time, as calls made at different moments come due together.
void BM_DelayedCallsOutOfOrder(benchmark::State& state) {
    BenchWorld world(static_cast<std::size_t>(state.range(0)));
    const std::size_t count = world.workers.size();
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i)
            world.workers[i]->invoke<&Worker::Tick>(static_cast<double>(7 - (i * 8) / count) * 1e-3);
        world.engine.step(kFrame);
    }
    world.check(state, static_cast<std::int64_t>(state.iterations()));
    if (world.engine.scheduler().pending() != 0) state.SkipWithError("calls were left in the queue");
    set_items(state);
}

// One frame while N calls wait, with scattered delays, for a moment far ahead: the cost of having them
// pending. Far enough that no run reaches it (a million seconds is only 60 M frames).
void BM_FrameWithPendingCalls(benchmark::State& state) {
    constexpr double kFarAhead = 1e12;
    BenchWorld world(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < world.workers.size(); ++i)
        world.workers[i]->invoke<&Worker::Tick>(kFarAhead + static_cast<double>((i * 7919) % 1000));
    for (auto _ : state)
        world.engine.step(kFrame);
    world.check(state, 0);
    if (world.engine.scheduler().pending() != world.workers.size())
        state.SkipWithError("a pending call went missing");
    set_items(state);
}

// One frame with N suspended sequences, each resuming once and suspending again.
void run_sequences(benchmark::State& state, double wait_seconds) {
    BenchWorld world(static_cast<std::size_t>(state.range(0)));
    for (Worker* worker : world.workers)
        worker->start_sequence(worker->Loop(wait_seconds));
    if (world.engine.scheduler().running_sequences() != world.workers.size()) {
        state.SkipWithError("a sequence did not start");
        return;
    }
    for (auto _ : state)
        world.engine.step(kFrame);
    world.check(state, static_cast<std::int64_t>(state.iterations()) + 1); // the first step ran at start
    set_items(state);
}

void BM_SequencesWaitZero(benchmark::State& state) {
    run_sequences(state, 0.0);
}
void BM_SequencesWaitFrame(benchmark::State& state) {
    run_sequences(state, kFrame);
}

void BM_BareVirtualLoop(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::unique_ptr<bare::Base>> objects;
    for (std::size_t i = 0; i < count; ++i)
        objects.push_back(std::make_unique<bare::Counter>());
    for (auto _ : state) {
        bare::update_all(objects);
        benchmark::ClobberMemory();
    }
    for (const auto& object : objects)
        if (static_cast<const bare::Counter&>(*object).count !=
            static_cast<std::int64_t>(state.iterations())) {
            state.SkipWithError("an object missed an update");
            break;
        }
    set_items(state);
}

BENCHMARK(BM_BareVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_DelayedCalls)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_DelayedCallsByName)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_DelayedCallsOutOfOrder)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameWithPendingCalls)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SequencesWaitZero)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SequencesWaitFrame)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
} // namespace yearling

BENCHMARK_MAIN();
