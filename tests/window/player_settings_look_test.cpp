// What the window makes of the player's settings: rebound keys in front of the built-in ones, the text
// size within a text's box, the marks and pictures of the settings and level cards, and the foal's gender
// marking that leaves its coat and mane to the renderer's colour.
#include <gtest/gtest.h>

#include "app/window/core/key_remap.hpp"
#include "app/window/core/model_catalog.hpp"
#include "app/window/core/text_fit.hpp"
#include "app/window/core/widget_look.hpp"
#include "platform/core/engine.hpp"
#include "platform/setup/standalone_services.hpp"
#include "platform/ui/image.hpp"

namespace yearling::testing {
namespace {

// The names SDL gives these keys.
std::string_view name_of(SDL_Keycode key) {
    switch (key) {
    case SDLK_SPACE:
        return "Space";
    case SDLK_LSHIFT:
        return "Left Shift";
    case SDLK_RSHIFT:
        return "Right Shift";
    case SDLK_ESCAPE:
        return "Escape";
    case SDLK_UP:
        return "Up";
    case SDLK_e:
        return "E";
    case SDLK_j:
        return "J";
    case SDLK_r:
        return "R";
    case SDLK_w:
        return "W";
    default:
        return "?";
    }
}

SDL_Keycode remapped_key(SDL_Keycode key, const KeyMap& keys) {
    return yearling::remapped_key(key, name_of(key), keys);
}

TEST(KeyRemap, AReboundKeyActsAsTheBuiltInOneAndTheOldKeyFallsSilent) {
    KeyMap keys;
    // The built-in keys act as themselves; keys no action has pass through.
    EXPECT_EQ(remapped_key(SDLK_w, keys), SDLK_w);
    EXPECT_EQ(remapped_key(SDLK_RSHIFT, keys), SDLK_RSHIFT);
    EXPECT_EQ(remapped_key(SDLK_ESCAPE, keys), SDLK_ESCAPE);
    EXPECT_EQ(remapped_key(SDLK_UP, keys), SDLK_UP);
    EXPECT_EQ(remapped_key(SDLK_j, keys), SDLK_j);

    ASSERT_EQ(keys.bind(KeyAction::Jump, "J"), KeyMap::Bound::Done);
    EXPECT_EQ(remapped_key(SDLK_j, keys), SDLK_SPACE);
    EXPECT_EQ(remapped_key(SDLK_SPACE, keys), SDLK_UNKNOWN);

    ASSERT_EQ(keys.bind(KeyAction::Forward, "E"), KeyMap::Bound::Swapped); // pick goes to W
    EXPECT_EQ(remapped_key(SDLK_e, keys), SDLK_w);
    EXPECT_EQ(remapped_key(SDLK_w, keys), SDLK_e);

    ASSERT_EQ(keys.bind(KeyAction::Run, "R"), KeyMap::Bound::Done);
    EXPECT_EQ(remapped_key(SDLK_r, keys), SDLK_LSHIFT);
    EXPECT_EQ(remapped_key(SDLK_LSHIFT, keys), SDLK_UNKNOWN);
    EXPECT_EQ(remapped_key(SDLK_RSHIFT, keys), SDLK_UNKNOWN); // the right Shift went with the left
    EXPECT_EQ(remapped_key(SDLK_UP, keys), SDLK_UP);          // arrows always steer
}

TEST(TextFit, TheChosenSizeScalesTextsWithinTheirBoxes) {
    struct Case {
        float font, scale, box, size;
    } cases[] = {
        {26, 1.0f, 52, 26},     // normal: as the scene has it
        {26, 0.85f, 52, 22.1f}, // small shrinks, whatever the box
        {26, 1.25f, 52, 32.5f}, // large grows where there is room
        {48, 1.25f, 60, 55.2f}, // ... up to the box's height
        {40, 1.25f, 30, 40},    // a text already taller than its box is left as it is, not shrunk
        {20, 0.0f, 40, 20},     // a nonsense scale changes nothing
        {0, 1.25f, 40, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(scaled_text_size(c.font, c.scale, c.box), c.size, 1e-4f)
            << c.font << " x " << c.scale << " in " << c.box;
}

TEST(SettingsPictures, MarksLocksAndEnvironmentsComeFromTheirSprites) {
    StandaloneServices services;
    Engine engine{services.services()};
    struct Case {
        const char* name;
        const char* sprite;
        Picture picture;
    } cases[] = {{"LowQ", "selected", Picture::Selected},
                 {"Lock3", "lock_dim", Picture::DimLock},
                 {"Lock3", "", Picture::Padlock}, // the stable's locks keep their opaque look
                 {"Picture", "env_meadow", Picture::Meadow},
                 {"Picture", "env_snowfield", Picture::Snowfield},
                 {"Picture", "env_autumn_forest", Picture::AutumnForest},
                 {"Picture", "env_moon", Picture::Plain}};
    for (const Case& c : cases) {
        Node& n = engine.create_node(c.name);
        n.add_component<UiRect>();
        auto& image = n.add_component<Image>();
        image.sprite = c.sprite;
        EXPECT_EQ(picture_of(n, image), c.picture) << c.name << " " << c.sprite;
    }
}

std::size_t vertex_count(const Model& model, Joint joint) {
    std::size_t count = 0;
    for (const ModelPart& part : model.parts)
        if (part.joint == joint) count += part.mesh.vertices.size();
    return count;
}

TEST(GenderMarking, ColtAndFillyAddAFixedColourMarkingToTheHeadOnly) {
    const Model plain = *named_model("horse");
    for (const char* name : {"horse_colt", "horse_filly"}) {
        const auto marked = named_model(name);
        ASSERT_TRUE(marked) << name;
        EXPECT_TRUE(marked->animal);
        EXPECT_EQ(marked->height, plain.height);
        for (Joint joint : {Joint::Body, Joint::LegFrontLeft, Joint::LegBackRight, Joint::Tail})
            EXPECT_EQ(vertex_count(*marked, joint), vertex_count(plain, joint)) << name;
        ASSERT_GT(vertex_count(*marked, Joint::Head), vertex_count(plain, Joint::Head)) << name;
        // The head's first vertices are the plain horse's, coat and mane shades as they were; what is added
        // takes no tint from the coat material.
        const ModelPart* plain_head = nullptr;
        const ModelPart* marked_head = nullptr;
        for (const ModelPart& p : plain.parts)
            if (p.joint == Joint::Head) plain_head = &p;
        for (const ModelPart& p : marked->parts)
            if (p.joint == Joint::Head) marked_head = &p;
        ASSERT_TRUE(plain_head && marked_head);
        for (std::size_t i = 0; i < plain_head->mesh.vertices.size(); ++i)
            ASSERT_EQ(marked_head->mesh.vertices[i].color, plain_head->mesh.vertices[i].color)
                << name << " " << i;
        for (std::size_t i = plain_head->mesh.vertices.size(); i < marked_head->mesh.vertices.size(); ++i)
            ASSERT_EQ(marked_head->mesh.vertices[i].color.a, 0.0f) << name << " " << i;
    }
    // The two markings are not the same shape.
    EXPECT_NE(vertex_count(*named_model("horse_colt"), Joint::Head),
              vertex_count(*named_model("horse_filly"), Joint::Head));
}

} // namespace
} // namespace yearling::testing
