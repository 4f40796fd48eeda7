#pragma once
// An engine with the scene-effect behaviours registered, and helpers to look at nodes as the game does.
#include "effects/destroy_script.hpp"
#include "effects/disabled_particals.hpp"
#include "effects/texture_offset.hpp"
#include "effects/water_handler_script.hpp"
#include "platform/engine_fixture.hpp"

namespace yearling::testing {

class EffectsTest : public EngineTest {
protected:
    EffectsTest() {
        types.add<WaterHandlerScript>();
        types.add<DisabledParticals>();
        types.add<DestroyScript>();
        types.add<textureoffset>();
    }

    // Frames of 1/60 s that make up this many seconds.
    static int frames_for(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
};

} // namespace yearling::testing
