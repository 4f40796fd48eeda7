#pragma once
// In-memory services for an engine that runs on its own: tests, benchmarks and tools derive from this and
// declare `Engine engine{services()};` after it, so the services outlive the engine.
#include "platform/core/engine.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/core/log.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/core/type_registry.hpp"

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
