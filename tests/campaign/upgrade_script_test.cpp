// The growth display: 0.003 a frame from the starting scale up to the level's final scale, exactly.
#include "campaign/upgrade_script.hpp"
#include "game_registry.hpp"
#include "platform/engine_fixture.hpp"
#include "profile/profile_keys.hpp"

namespace yearling::testing {
namespace {

class Growth : public EngineTest {
protected:
    Growth() { register_game_types(types); }
    Node& model() { return node("/Model"); }
    void build(int level, float start_scale) {
        write(engine.profile(), keys::CurrentLevel, level);
        scene([&](Scene& s) {
            Node& m = s.root().create_child("Model");
            m.local().scale = glm::vec3(start_scale);
            m.add_component<UpgradeScript>();
        });
    }
};

TEST_F(Growth, GrowsEachFrameAndStopsExactlyAtTheLevelsSize) {
    struct Case {
        int level;
        float start;
        float limit;
        int frames; // until the limit is reached
    };
    const Case cases[] = {
        {3, 0.6f, 0.7f, 34}, {4, 0.65f, 0.8f, 50},
        {2, 0.5f, 0.6f, 34}, {3, 0.75f, 0.7f, 1}, // already above: the limit on the first frame
        {7, 0.5f, 0.0f, 1},                       // no growth on other levels: scale 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        build(c.level, c.start);
        frames(1); // start, then the first step
        if (c.frames > 1) {
            EXPECT_FLOAT_EQ(model().local().scale.y, c.start + UpgradeScript::kStep);
        }
        frames(c.frames - 1);
        EXPECT_EQ(model().local().scale, glm::vec3(c.limit));
        frames(30);
        EXPECT_EQ(model().local().scale, glm::vec3(c.limit));
    }
}

TEST_F(Growth, ALaterActivationDoesNotGrowAgain) {
    build(3, 0.6f);
    frames(40);
    model().local().scale = glm::vec3(0.2f);
    model().set_active(false);
    model().set_active(true);
    frames(5);
    EXPECT_EQ(model().local().scale, glm::vec3(0.2f));
}

} // namespace
} // namespace yearling::testing
