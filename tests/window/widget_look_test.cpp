// How widgets are dressed: pictures by sprite or name, corner rounding, dimmed screens behind dialogs,
// and button faces that answer the pointer.
#include <gtest/gtest.h>

#include "app/window/core/widget_look.hpp"
#include "platform/core/engine.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/image.hpp"

namespace yearling::testing {
namespace {

// Checks the functions that pick a widget's picture, corner radius, backdrop and button face,
// comparing each result with an expected value or ordering. Tests that need nodes run on this
// fixture, which builds small trees in its own engine; the radius and button face tests pass plain
// values and need no engine. GoogleTest makes a fresh fixture for each test, so nodes from one
// tree never reach another.
class WidgetLook : public ::testing::Test {
protected:
    // Both anchors share one point, centred by default. The backdrop test relies on that default
    // for its centred panels, so changing it changes what that test covers.
    Node& widget(const char* name, Node* parent = nullptr, glm::vec2 anchor = {0.5f, 0.5f},
                 glm::vec2 size = {200, 100}) {
        Node& n = engine.create_node(name, parent);
        auto& rect = n.add_component<UiRect>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.size = size;
        return n;
    }
    // Reuses widget() for the (0, 0) anchor, then moves only anchorMax to (1, 1), so the anchors
    // span the whole parent and the size adds nothing.
    Node& full_screen(const char* name, Node* parent = nullptr) {
        Node& n = widget(name, parent, {0, 0});
        auto& rect = *n.get_component<UiRect>();
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        return n;
    }
    // Must stay declared before engine: members are initialised in declaration order, and engine's
    // initialiser calls services_.services().
    StandaloneServices services_;
    Engine engine{services_.services()};
};

TEST_F(WidgetLook, PicturesComeFromTheSpriteOrTheNodesName) {
    Node& flags = widget("Flags");
    Node& coin_box = widget("CoinBox");
    Node& wallet = widget("DiamondBox");
    // Icon appears under three parents to show the parent's name counting: Coin under CoinBox,
    // Diamond under DiamondBox, Plain when created with none. Lock7 against Locks pins that a
    // shared prefix is not enough for a padlock.
    struct Case {
        const char* name;
        Node* parent;
        const char* sprite;
        Picture picture;
    } cases[] = {
        {"Anything", nullptr, "coin", Picture::Coin}, {"Anything", nullptr, "diamond", Picture::Diamond},
        {"Stick", nullptr, "round", Picture::Round},  {"Panel", nullptr, "rounded", Picture::Plain},
        {"Flag3", &flags, "", Picture::Flag},         {"Icon", &coin_box, "", Picture::Coin},
        {"Icon", &wallet, "", Picture::Diamond},      {"CoinIcon", nullptr, "", Picture::Coin},
        {"Lock7", nullptr, "", Picture::Padlock},     {"Locks", nullptr, "", Picture::Plain},
        {"Icon", nullptr, "", Picture::Plain},        {"Bar", nullptr, "", Picture::Plain}};
    for (const Case& c : cases) {
        Node& n = widget(c.name, c.parent);
        auto& image = n.add_component<Image>();
        image.sprite = c.sprite;
        EXPECT_EQ(picture_of(n, image), c.picture) << c.name << " sprite " << c.sprite;
    }
}

TEST(CornerRadius, GrowsWithTheWidgetAndStaysSquareFullScreen) {
    struct Case {
        glm::vec2 size;
        const char* sprite;
        // Half the shorter side in several rows: 400x34 gives 17, 60x40 gives 20. 300x84 stops at
        // 18 rather than 42, yet 60x40 exceeds that, so one flat cap of 18 would not pass.
        float radius;
    } cases[] = {{{300, 84}, "", 18.0f},         {{400, 34}, "", 17.0f},
                 {{60, 40}, "", 20.0f},          {{240, 240}, "round", 120.0f},
                 {{640, 420}, "rounded", 28.0f}, {{1280, 720}, "", 0.0f},
                 {{1280, 720}, "rounded", 0.0f}, {{0, 0}, "", 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(corner_radius({{0, 0}, c.size}, c.sprite), c.radius) << c.size.x << "x" << c.size.y;
}

TEST_F(WidgetLook, DialogsAndCentredPanelsGetADimmedScreenUnlessTheyBringTheirOwn) {
    Node& canvas = engine.create_node("Canvas");
    // Has no Image and matches Title in parent, anchor and size, so only the name earns it a
    // backdrop.
    Node& gift = widget("GiftDialog", &canvas);
    Node& stats = widget("Stats", &canvas);
    stats.add_component<Image>();
    Node& plain_centred = widget("Title", &canvas); // no picture: a caption, not a panel
    Node& pause = full_screen("PauseDialog", &canvas);
    Node& dim = full_screen("Dim", &pause);
    dim.add_component<Image>().color = {0, 0, 0, 0.66f};
    Node& hud = full_screen("HUD", &canvas);
    Node& bar = widget("CoinBox", &hud, {1, 0});
    bar.add_component<Image>();
    Node& inner = widget("Inner", &stats);
    inner.add_component<Image>();

    EXPECT_TRUE(wants_backdrop(gift));
    EXPECT_TRUE(wants_backdrop(stats));
    EXPECT_FALSE(wants_backdrop(plain_centred));
    EXPECT_FALSE(wants_backdrop(pause));
    EXPECT_FALSE(wants_backdrop(hud));
    EXPECT_FALSE(wants_backdrop(bar));
    EXPECT_FALSE(wants_backdrop(inner)); // inside a panel, not on top of the canvas
}

TEST(ButtonFace, DimsWhenNotInteractableAndDarkensWhenHeld) {
    const glm::vec4 green{0.25f, 0.68f, 0.29f, 1.0f};
    const glm::vec4 idle = button_face(green, true, false, false);
    const glm::vec4 hover = button_face(green, true, true, false);
    const glm::vec4 held = button_face(green, true, true, true);
    // Hover and held are both on here, so being locked has to win over them.
    const glm::vec4 locked = button_face(green, false, true, true);
    // Alpha is left out; green sums to 1.22, the level hover must exceed and held and locked must
    // stay under.
    auto brightness = [](glm::vec4 c) { return c.r + c.g + c.b; };
    EXPECT_EQ(idle, green);
    EXPECT_GT(brightness(hover), brightness(idle));
    EXPECT_LT(brightness(held), brightness(idle));
    EXPECT_LT(brightness(locked), brightness(idle));
    EXPECT_LT(locked.g - locked.r, green.g - green.r); // greyed: less of its own colour
    EXPECT_FLOAT_EQ(locked.a, green.a);
}

} // namespace
} // namespace yearling::testing
