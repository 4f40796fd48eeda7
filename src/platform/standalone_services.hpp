#pragma once
// In-memory services for an engine that runs on its own: tests, benchmarks and tools derive from this and
// declare `Engine engine{services()};` after it, so the services outlive the engine.
#include "platform/engine.hpp"
#include "platform/local_clock.hpp"
#include "platform/log.hpp"
#include "platform/profile_store.hpp"
#include "platform/random_source.hpp"
#include "platform/type_registry.hpp"

namespace yearling {

struct StandaloneServices {
    StandaloneServices() { register_platform_types(types); }

    EngineServices services() { return {log, store, random, clock, types}; }

    Log log;
    MemoryProfileStore store;
    SeededRandom random{1};
    SystemLocalClock clock;
    TypeRegistry types;
};

} // namespace yearling
