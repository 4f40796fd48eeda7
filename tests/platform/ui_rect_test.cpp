// Widget rects on the reference canvas, and what scene files say about them and about rendering.
#include <nlohmann/json.hpp>

#include "engine_fixture.hpp"
#include "platform/scene_files/scene_loader.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling::testing {
namespace {

using UiRects = EngineTest;

// Checks how a UiRect turns anchors, pivot, position and size into a canvas rectangle, and how
// scene JSON reaches both the widgets and the render settings. The first test sets rects in code
// under a parent panel; the second builds a scene with SceneLoader inside replace_scene and reads
// the results back from the engine. Coordinates start at the top left and y grows downwards.
TEST_F(UiRects, RectFollowsAnchorsPivotAndParent) {
    struct Case {
        const char* name;
        glm::vec2 anchor_min, anchor_max, pivot, position, size;
        CanvasRect expected; // inside a parent panel at (100, 50)-(500, 250)
    };
    // The rect's size is the anchor span plus size. For the stretched case the span is 400 by 200
    // and size is -20 each way, giving 380 by 180 about (300, 150), so (110, 60) to (490, 240).
    // With the bottom-right pivot the whole 80 by 30 lies up and left of (500, 250).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {{250, 130}, {350, 170}}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {50, 20}, {{110, 55}, {160, 75}}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{110, 60}, {490, 240}}},
        {"bottom-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {80, 30}, {{420, 220}, {500, 250}}},
    };
    Node& panel = engine.create_node("Panel");
    auto& outer = panel.add_component<UiRect>();
    // With both anchors and the pivot at zero, position is the panel's top-left corner, so the
    // expected rects don't depend on the canvas size.
    outer.anchorMin = outer.anchorMax = {0, 0};
    outer.pivot = {0, 0};
    outer.position = {100, 50};
    outer.size = {400, 200};
    for (const Case& c : cases) {
        Node& widget = engine.create_node(c.name, &panel);
        auto& rect = widget.add_component<UiRect>();
        rect.anchorMin = c.anchor_min;
        rect.anchorMax = c.anchor_max;
        rect.pivot = c.pivot;
        rect.position = c.position;
        rect.size = c.size;
        const CanvasRect got = rect.canvas_rect();
        EXPECT_EQ(got.min, c.expected.min) << c.name;
        EXPECT_EQ(got.max, c.expected.max) << c.name;
    }
    EXPECT_TRUE(outer.canvas_rect().contains({300, 150}));
    // 99 is one unit left of the panel's edge at x 100.
    EXPECT_FALSE(outer.canvas_rect().contains({99, 150}));
}

TEST_F(UiRects, SceneFileSetsRectsAndRenderSettings) {
    const auto json = nlohmann::json::parse(R"({
        "render": {"skybox": "SnowSky", "fogDensity": 0.02, "ambient": [0.2, 0.3, 0.4]},
        "nodes": [{"name": "Canvas", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                   "size": [0, 0]}],
                   "children": [{"name": "Play", "components": [{"type": "UiRect", "size": [200, 80]}]}]}]
    })");
    engine.replace_scene("Ui", 0,
                         [&](Scene& s) { SceneLoader(engine).build_scene_json(s, json, "ui.json"); });
    EXPECT_EQ(engine.render_settings().skybox, "SnowSky");
    EXPECT_FLOAT_EQ(engine.render_settings().fogDensity, 0.02f);
    EXPECT_EQ(engine.render_settings().ambient, glm::vec3(0.2f, 0.3f, 0.4f));
    const CanvasRect play = canvas_rect_of(node("/Canvas/Play"));
    // Play's JSON gives only a size, so its place in the middle comes from the default anchors,
    // pivot and position.
    EXPECT_EQ(play.centre(), glm::vec2(640, 360));
    EXPECT_EQ(play.size(), glm::vec2(200, 80));

    // In turn: an unknown render key, text where a number is due, and three numbers for a
    // two-number size.
    const char* bad[] = {
        R"({"render": {"sky": "x"}, "nodes": []})", R"({"render": {"fogDensity": "dense"}, "nodes": []})",
        R"({"nodes": [{"name": "A", "components": [{"type": "UiRect", "size": [1, 2, 3]}]}]})"};
    for (const char* text : bad) {
        // The texts are valid JSON, so the error comes from building the scene and has to pass out
        // through replace_scene.
        EXPECT_THROW(engine.replace_scene("Bad", 1,
                                          [&](Scene& s) {
                                              SceneLoader(engine).build_scene_json(
                                                  s, nlohmann::json::parse(text), "bad.json");
                                          }),
                     SceneError)
            << text;
    }
    EXPECT_EQ(engine.scene().name(), "Ui") << "a bad file leaves the running scene";
}

} // namespace
} // namespace yearling::testing
