// The UI's leading full-screen tint folded into the 3D view: the same picture as blending the images over
// it one by one, and only images that nothing else is drawn under.
#include <gtest/gtest.h>

#include "app/window/core/screen_tint.hpp"
#include "platform/core/engine.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling::testing {
namespace {

glm::vec3 blend(glm::vec3 under, glm::vec4 over) {
    return under * (1.0f - over.a) + glm::vec3(over) * over.a;
}

TEST(ScreenTint, FoldingImagesGivesTheSamePixelsAsBlendingThem) {
    struct Case {
        const char* name;
        std::vector<glm::vec4> images;
    } cases[] = {{"none", {}},
                 {"one dim", {{0.05f, 0.09f, 0.18f, 0.35f}}},
                 {"two", {{1, 0, 0, 0.5f}, {0, 0, 1, 0.25f}}},
                 {"an opaque one hides all below", {{0, 1, 0, 0.3f}, {0, 0, 0, 1.0f}, {1, 1, 1, 0.1f}}},
                 {"clear", {{1, 1, 1, 0.0f}}}};
    for (const Case& c : cases) {
        ScreenTint tint;
        for (glm::vec4 image : c.images)
            tint.add(image);
        for (glm::vec3 pixel : {glm::vec3(0.0f), glm::vec3(1.0f), glm::vec3(0.2f, 0.7f, 0.4f)}) {
            glm::vec3 expected = pixel;
            for (glm::vec4 image : c.images)
                expected = blend(expected, image);
            const glm::vec3 folded = tint.apply(pixel);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(folded[k], expected[k], 1e-5f) << c.name;
        }
    }
}

class ScreenTintScene : public ::testing::Test {
protected:
    Node& full_screen(const char* name, Node* parent, glm::vec4 color) {
        Node& n = engine.create_node(name, parent);
        auto& rect = n.add_component<UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        n.add_component<Image>().color = color;
        return n;
    }
    StandaloneServices services_;
    Engine engine{services_.services()};
};

TEST_F(ScreenTintScene, FoldsOnlyTheLeadingPlainFullScreenImages) {
    engine.create_node("Ground"); // the 3D world comes first in the tree and draws no widget
    Node& canvas = engine.create_node("Canvas");
    Node& dim = full_screen("BGImage", &canvas, {0, 0, 0, 0.4f});
    Node& bar = engine.create_node("TopBar", &canvas);
    bar.add_component<UiRect>();
    bar.add_component<Image>();
    Node& later = full_screen("Fade", &canvas, {0, 0, 0, 0.5f}); // over the bar: must stay a widget

    ScreenTint tint = screen_tint(engine.scene().root());
    EXPECT_TRUE(tint.folded.contains(&dim));
    EXPECT_FALSE(tint.folded.contains(&later));
    EXPECT_FLOAT_EQ(tint.color.a, 0.4f);

    // A picture or a part-filled bar covering the screen is a widget, not a tint; nor is a button.
    dim.get_component<Image>()->set_fill_amount(0.5f);
    EXPECT_TRUE(screen_tint(engine.scene().root()).folded.empty());
    dim.get_component<Image>()->set_fill_amount(1.0f);
    dim.get_component<Image>()->sprite = "rounded";
    EXPECT_TRUE(screen_tint(engine.scene().root()).folded.empty());
    dim.get_component<Image>()->sprite.clear();
    dim.add_component<Button>();
    EXPECT_TRUE(screen_tint(engine.scene().root()).folded.empty());
    // With it gone, the bar is drawn first and nothing folds.
    dim.set_active(false);
    EXPECT_TRUE(screen_tint(engine.scene().root()).folded.empty());
}

} // namespace
} // namespace yearling::testing
