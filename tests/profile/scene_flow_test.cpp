// Leaving a scene: the time scale back at 1, the load by name or index, the home button of the environment
// scenes, and where the loading panels keep their bar.
#include <functional>
#include <variant>

#include "game_registry.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/scene_flow.hpp"

namespace yearling::testing {
namespace {

// Checks how the game leaves one scene for another, and where a loading panel's bar is looked up.
// The fixture registers the game's types and a table of three scenes, so loads go through real
// scene files from the test data. A load is requested first and its result is checked after one
// frame. The time scale goes back to 1 at the request itself, whether or not the target exists.
class SceneFlow : public EngineTest {
protected:
    SceneFlow() {
        // Done before any load, so that the scene files can name the game's component types.
        register_game_types(types);
        BuildTable table;
        table.add({0, "MainMenu", "Care.json"});
        table.add({1, "Gameplay", "Field.json"});
        // Gameplay and Hills share one file, so the tests tell them apart by the scene's name.
        table.add({2, "Hills", "Field.json"});
        use_content(engine, std::filesystem::path(YEARLING_TEST_DATA_DIR) / "menu", std::move(table));
    }
};

TEST_F(SceneFlow, LeavingSetsTheTimeScaleBackToOneThenLoads) {
    struct Case {
        std::variant<int, const char*> target;
        bool known;
        const char* scene;
    };
    // The cases run in order on one engine. The last two targets don't exist, so the scene that is
    // running stays Hills from the case before.
    const Case cases[] = {{"MainMenu", true, "MainMenu"},
                          {1, true, "Gameplay"},
                          {2, true, "Hills"},
                          {"Nowhere", false, "Hills"},
                          {7, false, "Hills"}};
    for (const Case& c : cases) {
        // Paused anew for each case, so a reset left over from the previous one can't pass the
        // check.
        engine.set_time_scale(0.0f);
        // The visit hands leave_scene either an int or a name, so one loop covers both ways of
        // choosing a scene.
        const bool requested = std::visit([&](auto target) { return leave_scene(engine, target); }, c.target);
        EXPECT_EQ(requested, c.known) << c.scene;
        EXPECT_EQ(engine.time_scale(), 1.0f) << c.scene;
        frames(1);
        EXPECT_EQ(engine.scene().name(), c.scene);
    }
    EXPECT_TRUE(log.contains("no scene named Nowhere"));
    EXPECT_TRUE(log.contains("no scene with build index 7"));
}

TEST_F(SceneFlow, HomeFromAPausedEnvironmentStartsTheCareSceneAfreshAtNormalSpeed) {
    ASSERT_TRUE(engine.request_load(2));
    frames(1);
    engine.set_time_scale(0.0f);
    // click returns true only for an active, interactable button, so this also shows that Home can
    // be pressed while time stands still.
    ASSERT_TRUE(node("/Home").get_component<Button>()->click());
    frames(1);
    EXPECT_EQ(engine.scene().name(), "MainMenu");
    EXPECT_EQ(engine.time_scale(), 1.0f);
    // The care scene ran its start-up from the profile, not from the values in its file.
    EXPECT_FLOAT_EQ(node("/CareBar").get_component<Image>()->fill_amount(), 1.0f);
    EXPECT_EQ(node("/Cash").get_component<Text>()->text, "0");
    const double before = engine.time();
    // Engine time moves on only if the scene is really running again, beyond the scale merely
    // reading 1.
    frames(1);
    EXPECT_GT(engine.time(), before);
}

TEST_F(SceneFlow, LoadingBarIsTheImageAtChildZeroOfChildZero) {
    struct Case {
        const char* name;
        std::function<Image*(Node& panel)> build; // the bar to expect, or nullptr
    };
    // Only the image on the first child of the first child counts. Each other case breaks one step
    // of that path, and the answer has to be null, with no search for an image elsewhere.
    const Case cases[] = {
        {"no children", [](Node&) -> Image* { return nullptr; }},
        {"frame carries the image",
         [](Node& p) -> Image* {
             p.create_child("Frame").add_component<Image>();
             return nullptr;
         }},
        {"bar",
         [](Node& p) -> Image* {
             return &p.create_child("Frame").create_child("Bar").add_component<Image>();
         }},
        {"bar without an image",
         [](Node& p) -> Image* {
             p.create_child("Frame").create_child("Bar");
             return nullptr;
         }},
        {"bar second in the frame",
         [](Node& p) -> Image* {
             Node& frame = p.create_child("Frame");
             frame.create_child("Label");
             frame.create_child("Bar").add_component<Image>();
             return nullptr;
         }},
        {"frame second in the panel",
         [](Node& p) -> Image* {
             p.create_child("Title");
             p.create_child("Frame").create_child("Bar").add_component<Image>();
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        Image* expected = nullptr;
        // The builder returns a pointer into this scene, valid until the next case replaces it.
        scene([&](Scene& s) { expected = c.build(s.root().create_child("Panel")); });
        EXPECT_EQ(loading_bar(node("/Panel")), expected) << c.name;
    }
}

} // namespace
} // namespace yearling::testing
