/*
 * Checks that textureoffset sets a material's _MainTex offset to minus game time times
 * scrollSpeed. The fixture adds the Water and River materials; each test puts scrollers on nodes
 * whose MeshRenderer names a material, steps frames and reads the offset back from the engine's
 * material table, not from the node. A name missing from that table scrolls nothing and is logged
 * once.
 */
#include "effects/effects_scene.hpp"

namespace yearling::testing {
namespace {

class Scroll : public EffectsTest {
protected:
    Scroll() {
        engine.materials().add({.name = "Water", .color = glm::vec4(1.0f), .texture = "", .offsets = {}});
        engine.materials().add({.name = "River", .color = glm::vec4(1.0f), .texture = "", .offsets = {}});
    }
    textureoffset& scroller(const char* name, const char* material) {
        Node& made = engine.create_node(name);
        made.add_component<MeshRenderer>().material = material;
        return made.add_component<textureoffset>();
    }
    glm::vec2 offset(const char* material) { return engine.materials().texture_offset(material, "_MainTex"); }
};

TEST_F(Scroll, TheOffsetIsMinusGameTimeTimesTheSpeed) {
    struct Case {
        const char* material;
        float speed;
        float expected_x; // at 10 s
    };
    // After 10 s, or 600 frames, a speed of 0.25 gives -(10 * 0.25) = -2.5. The offset is not
    // wrapped into 0..1, as -20 shows, and a negative speed scrolls the other way.
    const Case cases[] = {
        {"Slow", 0.25f, -2.5f}, {"Fast", 2.0f, -20.0f}, {"Still", 0.0f, 0.0f}, {"Back", -1.0f, 10.0f}};
    for (const Case& c : cases) {
        engine.materials().add({.name = c.material, .color = glm::vec4(1.0f), .texture = "", .offsets = {}});
        scroller(c.material, c.material).scrollSpeed = c.speed;
    }
    frames(frames_for(10.0));
    for (const Case& c : cases) {
        EXPECT_NEAR(offset(c.material).x, c.expected_x, 1e-4f) << c.material;
        EXPECT_EQ(offset(c.material).y, 0.0f) << c.material;
    }
}

TEST_F(Scroll, TheDefaultSpeedShowsMinusFiveAtTenSecondsAndStandsStillAtTimeScaleZero) {
    textureoffset& lake = scroller("Lake", "Water");
    EXPECT_EQ(lake.scrollSpeed, 0.5f);
    frames(frames_for(10.0));
    EXPECT_NEAR(offset("Water").x, -5.0f, 1e-4f);
    engine.set_time_scale(0.0f);
    frames(frames_for(4.0));
    EXPECT_NEAR(offset("Water").x, -5.0f, 1e-4f);
}

TEST_F(Scroll, NodesWithTheSameSpeedShowTheSameScrollWhenEverTheyStarted) {
    scroller("Lake", "Water");
    frames(frames_for(3.0));
    scroller("Stream", "River"); // starts 3 s later
    frames(frames_for(2.0));
    // Both follow the shared game time: at 5 s each shows -(5 * 0.5) = -2.5. Counted from its own
    // start, the River would be at -1 and the two waters would drift apart.
    EXPECT_NEAR(offset("River").x, offset("Water").x, 1e-5f);
    EXPECT_NEAR(offset("River").x, -2.5f, 1e-4f);
}

TEST_F(Scroll, WithoutARendererOrAKnownMaterialNothingScrolls) {
    Node& bare = engine.create_node("Bare");
    textureoffset& alone = bare.add_component<textureoffset>();
    scroller("Stray", "NoSuchMaterial");
    frames(frames_for(1.0));
    EXPECT_EQ(alone.rend.get(), nullptr);
    EXPECT_EQ(offset("Water"), glm::vec2(0.0f));
    // Trying to scroll an unknown material must not add it to the table.
    EXPECT_TRUE(engine.materials().find("NoSuchMaterial") == nullptr);
    // The unknown material is named once, not every frame.
    int lines = 0;
    for (const std::string& line : log.lines())
        lines += line.find("NoSuchMaterial") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace yearling::testing
