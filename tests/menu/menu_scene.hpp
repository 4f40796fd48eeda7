/*
 * Builds the menu's scene for a test, runs its first frame and gives short ways to read the
 * result. A test first fills the profile store, then calls open_menu, which creates the nodes,
 * wires them into MainMenuScript and lets its start run. After that the test reads texts, marks
 * and fills by node path, and reaches the script's operations and fields by name through its type
 * information. Quality requests go to a recording double that the engine is given at construction.
 * The store and that double are not reset by open_menu, so a test can start the menu again on the
 * same profile.
 */
#pragma once
// A care scene built in code with every node the menu shell touches, and test doubles for its services.
// Marks, panels and bars start in the state a broken start-up would leave alone, so each check can fail.
#include <string>
#include <vector>

#include "menu/main_menu_script.hpp"
#include "platform/ads/recording_ads_client.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/quality.hpp"
#include "platform/services/url_opener.hpp"
#include "profile/loading_script.hpp"

namespace yearling::testing {

// Keeps every level asked for; like the real service it takes any level as the level.
class RequestedQuality final : public QualityLevels {
public:
    // The level is recorded and taken over before it is judged; the return value alone tells
    // whether it is a valid one.
    bool set_level(int level) override {
        requested.push_back(level);
        level_ = level;
        return is_quality_level(level);
    }
    int level() const override { return level_; }
    // In order of request, repeats included, and kept across several open_menu calls within one
    // test.
    std::vector<int> requested;

private:
    int level_ = kMediumQuality;
};

// Declared before the engine so that they outlive it.
struct MenuServices {
    RequestedQuality requested_quality;
};

// Ties a node name under /Hud to the script member that must point at its Text.
struct TextField {
    const char* name;
    Handle<Text> MainMenuScript::*field;
};

// build() creates one widget for each row, and text() finds it by the same name. A new text on the
// menu needs a row here before a test can read it.
inline const TextField kMenuTexts[] = {
    {"CashText", &MainMenuScript::CashText},
    {"CashTextShop", &MainMenuScript::CashTextShop},
    {"Diamondtext", &MainMenuScript::Diamondtext},
    {"DiamondTextShop", &MainMenuScript::DiamondTextShop},
    {"NameText", &MainMenuScript::NameText},
    {"PlayerLevelText", &MainMenuScript::PlayerLevelText},
    {"PlayerLevelTextStats", &MainMenuScript::PlayerLevelTextStats},
    {"CPText", &MainMenuScript::CPText},
    {"ExperienceText", &MainMenuScript::ExperienceText},
    {"ExperienceTextStats", &MainMenuScript::ExperienceTextStats},
    {"HuntedAnimalsText", &MainMenuScript::HuntedAnimalsText},
    {"HealthTextStats", &MainMenuScript::HealthTextStats},
    {"AttackTextStats", &MainMenuScript::AttackTextStats},
    {"DefenceTextStats", &MainMenuScript::DefenceTextStats},
    {"HealthAttributeText", &MainMenuScript::HealthAttributeText},
    {"HealthAmount", &MainMenuScript::HealthAmount},
    {"DefenceAttributeText", &MainMenuScript::DefenceAttributeText},
    {"DefenceAmount", &MainMenuScript::DefenceAmount},
    {"AttackattributeText", &MainMenuScript::AttackattributeText},
    {"AttackAmount", &MainMenuScript::AttackAmount},
    {"AppleCountText", &MainMenuScript::AppleCountText},
    {"BananaCountText", &MainMenuScript::BananaCountText},
    {"BreadCountText", &MainMenuScript::BreadCountText},
    {"OrangeCountText", &MainMenuScript::OrangeCountText},
    {"WatermelonCountText", &MainMenuScript::WatermelonCountText},
};

// The order of the bases matters: MenuServices is constructed first and destroyed last, so the
// pointer handed to EngineTest is valid for the engine's whole life.
class MenuTest : protected MenuServices, public EngineTest {
protected:
    MenuTest() : EngineTest({.quality = &requested_quality}) {}

    // Camera poses: the camera starts at the view start-up selects (entry 1).
    static constexpr glm::vec3 kPoint0{0.0f, 2.0f, 0.0f};
    static constexpr glm::vec3 kPoint1{0.0f, 2.0f, -6.0f};
    // The one pose with a turn of its own, 90 degrees about the vertical axis, so that a camera
    // move to it must change rotation as well as position.
    static constexpr glm::vec3 kPoint2{6.0f, 1.0f, -3.0f};
    static glm::quat point2_rotation() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); }

    // Builds the scene; the menu's start runs in the first frame.
    void open_menu() {
        // Profile values must be set before this call. Each call builds new nodes, so references
        // from an earlier menu() or text() should not be kept across it.
        scene([&](Scene& s) { build(s.root()); });
        // Building only attaches the components, and without this frame the texts would still read
        // "unset".
        frames(1);
    }

    MainMenuScript& menu() { return *node("/Menu").get_component<MainMenuScript>(); }
    const std::string& text(const std::string& name) {
        return node(("/Hud/" + name).c_str()).get_component<Text>()->text;
    }
    // Reads the node's own flag and not that of its parents, so a mark can count as shown inside a
    // hidden panel.
    bool shown(const char* path) { return node(path).active_self(); }
    float fill(const char* path) { return node(path).get_component<Image>()->fill_amount(); }
    void call(const char* operation, ValueList args = {}) {
        const OperationInfo* op = type_of<MainMenuScript>().find_operation(operation);
        // A failed ASSERT leaves this function but not the test that called it, so the test's
        // later checks still run.
        ASSERT_NE(op, nullptr) << operation;
        op->invoke(menu(), args);
    }
    Value field(const char* name) {
        const FieldInfo* info = type_of<MainMenuScript>().find_field(name);
        // ASSERT needs a function returning void, so an unknown name is reported with EXPECT and
        // an empty Value is returned.
        EXPECT_NE(info, nullptr) << name;
        return info ? info->get(menu()) : Value{};
    }
    std::string field_text(const char* name) {
        const Value value = field(name);
        // as() gives null when the value holds another type, and the placeholder then makes the
        // comparison fail with a readable message.
        return value.as<std::string>() ? *value.as<std::string>() : "(not a text)";
    }

private:
    static Node& child(Node& parent, const char* name, bool active) {
        Node& made = parent.create_child(name);
        made.set_active(active);
        return made;
    }
    static Image& image(Node& parent, const char* name, float fill_amount) {
        Image& made = child(parent, name, true).add_component<Image>();
        made.set_fill_amount(fill_amount);
        return made;
    }

    void build(Node& root) {
        MainMenuScript& m = root.create_child("Menu").add_component<MainMenuScript>();
        Node& hud = root.create_child("Hud");
        for (const TextField& t : kMenuTexts) {
            Text& widget = hud.create_child(t.name).add_component<Text>();
            // A text that start-up never produces, so a widget it misses is noticed.
            widget.text = "unset";
            m.*t.field = &widget;
        }
        m.BGImage = &child(root, "BGImage", true);
        m.MainMenu = &child(root, "MainMenu", true);
        m.HorseCare = &child(root, "HorseCare", false);
        m.LevelSelection = &child(root, "LevelSelection", false);
        m.HorseSelecion = &child(root, "HorseSelecion", false);
        m.SoundOn = &child(root, "SoundOn", false);
        m.SoundOff = &child(root, "SoundOff", true);
        m.LowQ = &child(root, "LowQ", true);
        m.MedQ = &child(root, "MedQ", false);
        m.HighQ = &child(root, "HighQ", true);
        AudioSource& music = root.create_child("Music").add_component<AudioSource>();
        music.clip = "menu_music";
        music.loop = true;
        m.MainenuSound = &music;
        // Neither fill is a value that the start-up tests expect, so an untouched bar can't pass.
        m.HealthCareImage = &image(root, "CareBar", 0.3f);
        m.ExperienceBar = &image(root, "ExperienceBar", 0.7f);
        m.jumpBtn = &child(root, "jumpBtn", true);
        m.angryByn = &child(root, "angryByn", true);
        m.familyBtn = &child(root, "familyBtn", true);
        for (const char* name : {"MaleBtn", "FemaleBtn"}) {
            Node& button = root.create_child(name);
            child(button, "Label", true);
            // Lit for the female button alone, the reverse of the default gender.
            child(button, "Mark", name[0] == 'F');
            (name[0] == 'M' ? m.MaleBtn : m.FemaleBtn) = &button;
        }
        Node& flags = root.create_child("Flags");
        // The position in the Flag list equals the number in the name, which is what the stored
        // Flag index relies on.
        for (const char* name : {"Flag0", "Flag1", "Flag2"})
            m.Flag.push_back(&child(flags, name, true));

        // The panel is hidden but its children are active, so switching on this one node reveals
        // them all.
        Node& loading = child(root, "Loading", false);
        image(child(loading, "Frame", true), "Bar", 0.6f);
        Node& message = child(loading, "Message", true);
        message.add_component<Text>();
        // The field takes the message's node, not the Text component on it.
        loading.add_component<LoadingScript>().LoadingText = &message;
        m.Loading = &loading;

        Node& points = root.create_child("Points");
        const glm::vec3 poses[] = {kPoint0, kPoint1, kPoint2};
        // CamPoints must be filled in this order, since the camera views are chosen by index.
        for (int i = 0; i < 3; ++i) {
            Node& point = child(points, ("Point" + std::to_string(i)).c_str(), true);
            point.local().position = poses[i];
            if (i == 2) point.local().rotation = point2_rotation();
            m.CamPoints.push_back(&point);
        }
        Node& cam = root.create_child("Cam");
        // Standing at entry 1 already, the camera has no distance to cover at start.
        cam.local().position = kPoint1;
        m.Cam = &cam;
    }
};

} // namespace yearling::testing
