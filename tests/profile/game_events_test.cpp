// The game's events: one set per engine that outlives scenes, and listeners that end with their behaviour.
#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "profile/game_events.hpp"

namespace yearling {
namespace {

using testing::EngineTest;
using testing::Recorder;

// Checks that each engine has one GameEvents set, which stays the same object across scene
// changes, and that a subscription falls silent once its listener's node or scene is gone.
class GameEventsTest : public EngineTest {};

TEST_F(GameEventsTest, OneSetPerEngineThatOutlivesScenes) {
    GameEvents& first = GameEvents::of(engine);
    EXPECT_EQ(&GameEvents::of(engine), &first);
    scene([](Scene&) {});
    EXPECT_EQ(&GameEvents::of(engine), &first);

    // A second engine with its own services, to show that the set belongs to the engine and is not
    // shared by the process.
    StandaloneServices other_services;
    Engine other{other_services.services()};
    EXPECT_NE(&GameEvents::of(other), &first);
}

TEST_F(GameEventsTest, AListenerHearsUntilItsBehaviourOrItsSceneIsGone) {
    Recorder* listener = nullptr;
    scene([&](Scene& s) { listener = &s.root().create_child("Hud").add_component<Recorder>(); });
    std::vector<int> heard;
    // The connection object is kept until the test ends, so the later silence comes from the
    // listener's end and not from a dropped connection.
    auto connection = GameEvents::of(engine).currency_changed.subscribe(
        *listener, [&](const CurrencyChanged& change) { heard.push_back(change.cash); });

    GameEvents::of(engine).currency_changed.raise({150, 3, kCoinHud});
    engine.destroy(listener->node());
    // A frame runs before the next raise, so the test says nothing about a raise in the same frame
    // as the destroy.
    frames(1);
    GameEvents::of(engine).currency_changed.raise({300, 3, kCoinHud});
    EXPECT_EQ(heard, std::vector<int>{150});

    Recorder* next = nullptr;
    scene([&](Scene& s) { next = &s.root().create_child("Hud").add_component<Recorder>(); });
    auto second = GameEvents::of(engine).lower_care_bar.subscribe(*next, [&] { heard.push_back(-1); });
    scene([](Scene&) {}); // the scene that held the listener is gone
    GameEvents::of(engine).lower_care_bar.raise();
    EXPECT_EQ(heard, std::vector<int>{150});
}

} // namespace
} // namespace yearling
