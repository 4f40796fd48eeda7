/*
 * Builds a whole gameplay scene in memory and wires it into the level controller, so that tests
 * can start any level without scene files. A test may first change the target group sizes;
 * load_level() then stores the level number and builds the scene, and start_level() also runs the
 * frame in which the controller starts. Anything to be added before that frame, such as the
 * player's behaviour, goes between load_level() and the first frames. The lookup helpers find
 * nodes by path or child index, so they depend on the names and the order used while building.
 */
#pragma once
// A gameplay scene built in code with every node the level controller touches, and the profile it starts
// from. Each level's target group gets as many children as the test asks for. Panels start in the state
// opposite to the one a level start should leave, so a step that is skipped shows.
#include <array>
#include <fmt/format.h>
#include <string>
#include <vector>

#include "campaign/gameplay_handler_script.hpp"
#include "campaign/player_handler_script.hpp"
#include "campaign/upgrade_script.hpp"
#include "game_registry.hpp"
#include "platform/ads/recording_ads_client.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/controls/orbit_camera_rig.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "profile/profile_keys.hpp"

namespace yearling::testing {

// Tests derive from this and may start several levels in a row. Each start replaces the scene, but
// the profile carries over, so references into the old scene must not be kept.
class GameplayTest : public EngineTest {
protected:
    static constexpr int kLevels = GameplayHandlerScript::kLevelCount;

    // Game types are registered before any scene needs them. The build table gives Gameplay the
    // index 1 that load_level() passes on, and each target group defaults to three animals.
    GameplayTest() {
        register_game_types(types);
        BuildTable table;
        table.add({0, "MainMenu", "Care.json"});
        table.add({1, "Gameplay", "Field.json"});
        use_content(engine, std::filesystem::path(YEARLING_TEST_DATA_DIR) / "menu", std::move(table));
        targets.fill(3);
    }

    // Starts `level` ("CurrentLevel" as level selection writes it) and runs the start-up frame.
    void start_level(int level) {
        // One frame is enough for the controller's start-up, so the caller sees the level as its
        // start left it.
        load_level(level);
        frames(1);
    }
    // The scene stands, its controller has not started yet.
    void load_level(int level) {
        // Stored before the scene is replaced, because the controller reads its level from the
        // profile when it starts.
        write(profile(), keys::CurrentLevel, level);
        engine.replace_scene("Gameplay", 1, [&](Scene& s) { build(s.root()); });
    }

    GameplayHandlerScript& handler() { return *node("/GameManager").get_component<GameplayHandlerScript>(); }
    // Levels count from 1 and children from 0. A level of 0 would wrap to a huge index in the
    // cast.
    Node& level_node(int level) { return *node("/Levels").child(static_cast<std::size_t>(level - 1)); }
    // Relies on build() creating Start first and Targets second under each level.
    Node& target_group(int level) { return *level_node(level).child(1); }
    std::string text_of(const char* path) { return node(path).get_component<Text>()->text; }
    float fill_of(const char* path) { return node(path).get_component<Image>()->fill_amount(); }
    int speed_index() { return node("/Player").get_component<AnimalLocomotion>()->speed_index(); }
    bool shown(const char* path) { return node(path).active_self(); }
    ProfileStore& profile() { return engine.profile(); }

    // build() reads this, so a change has to come before load_level(). Entry n - 1 belongs to
    // level n, and with ten entries kLevels must not exceed 10.
    std::array<int, 10> targets{}; // target group size per level

    static Node& hidden(Node& parent, const char* name) {
        Node& child = parent.create_child(name);
        child.set_active(false);
        return child;
    }
    // The player horse's behaviour, with the hidden pick button, fade and jaw items it shows.
    PlayerHandlerScript& add_player_handler() {
        // The scene must already stand, as /Player, /Canvas and the controller are looked up in
        // it. The added nodes start hidden, so one that is shown was shown by the behaviour.
        Node& player = node("/Player");
        Node& canvas = node("/Canvas");
        PlayerHandlerScript& p = player.add_component<PlayerHandlerScript>();
        p.Handler = &handler();
        p.PickBtn = &hidden(canvas, "PickBtn");
        p.BlackImg = &hidden(canvas, "BlackImg");
        p.GhostinJaw = &hidden(player, "GhostinJaw");
        p.PlantinJaw = &hidden(player, "PlantinJaw");
        return p;
    }

private:
    void build(Node& root) {
        Node& manager = root.create_child("GameManager");
        auto& h = manager.add_component<GameplayHandlerScript>();

        Node& cam = root.create_child("Cam");
        h.ManinCamera = cam.add_component<Camera>();
        cam.get_component<Camera>()->isMain = true;
        cam.add_component<OrbitCameraRig>();
        Node& play_cam = root.create_child("PlayCam");
        // The play camera starts off and the main camera on, so a switch between them at level
        // start is visible.
        play_cam.set_active(false);
        h.cam = play_cam;

        Node& envs = root.create_child("Environments");
        for (const char* name : {"Meadow", "Snowfield", "Forest"}) {
            Node& env = envs.create_child(name);
            // All three surroundings start hidden, so the one a level uses must be switched on by
            // its start.
            env.set_active(false);
            h.Env.emplace_back(env);
        }
        h.Mat = {"SkyWinter", "SkyDay"};
        h.SnowParticals = hidden(root, "SnowParticals");

        Node& spawns = root.create_child("SpawnPoints");
        Node& levels = root.create_child("Levels");
        h.LevelsObject = levels;
        for (int n = 1; n <= kLevels; ++n) {
            Node& spawn = spawns.create_child(fmt::format("Spawn{}", n));
            // Every spawn point has its own place and heading, so a wrong index cannot pass: level
            // 3 gets x = 30 and a turn of 27 degrees, level 4 gets x = 40 and 36 degrees.
            spawn.local().position = glm::vec3(10.0f * static_cast<float>(n), 0.0f, -5.0f);
            spawn.local().rotation =
                glm::angleAxis(glm::radians(9.0f * static_cast<float>(n)), glm::vec3(0, 1, 0));
            h.PlayerPos.emplace_back(spawn);
            h.Objectives.push_back(fmt::format("Goal of level {}", n));

            Node& level = levels.create_child(fmt::format("Level{}", n));
            level.set_active(false);
            // The order of the children below is part of the contract: Start 0, Targets 1, Course
            // 2, Scenery 3, Extra 4. Inserting one in between would shift the indexes, including
            // the one target_group() uses.
            level.create_child("Start");
            // As in the real scene: the groups that play start shows begin hidden.
            Node& group = level.create_child("Targets");
            group.set_active(!shows_targets_at_play(n));
            // Markers start off on the group and on each target, so a marker that is on was
            // enabled by the level.
            group.add_component<MinimapMarker>().enabled = false;
            for (int t = 0; t < targets[static_cast<std::size_t>(n - 1)]; ++t) {
                Node& target = group.create_child(fmt::format("T{}", t));
                // The second target starts hidden and the others shown, so a group holds both
                // states whenever it has two or more targets.
                target.set_active(t != 1);
                target.add_component<MinimapMarker>().enabled = false;
                hidden(target, "Child0");
                hidden(target, "Child1");
            }
            level.create_child("Course");
            level.create_child("Scenery");
            hidden(level, "Extra");
        }

        Node& player = root.create_child("Player");
        // The horse is away until the controller brings it in, so its presence after a start is
        // the controller's doing.
        player.set_active(false);
        player.add_component<AnimalLocomotion>();
        h.Player = player;

        Node& canvas = root.create_child("Canvas");
        h.HealthText = text(canvas, "HealthText");
        h.StaminaText = text(canvas, "StaminaText");
        h.ExpereienceText = text(canvas, "ExpereienceText");
        h.TargetCount = text(canvas, "TargetCount");
        h.CashText = text(canvas, "CashText");
        h.DiamondText = text(canvas, "DiamondText");
        h.ObjectiveText = text(canvas, "ObjectiveText");
        h.RankText = text(canvas, "RankText");
        h.RewardText = text(canvas, "RewardText");
        h.AgeText = text(canvas, "AgeText");
        // A text unlike the other labels' "unset", so a test can tell whether the scene's own age
        // line was kept or overwritten.
        h.AgeText.get()->text = "scene age";
        h.HealthBar = bar(canvas, "HealthBar");
        h.StaminaBar = bar(canvas, "StaminaBar");
        h.ExpereinceBar = bar(canvas, "ExpereinceBar");
        h.PauseDialog = hidden(canvas, "PauseDialog");
        h.CompleteDialog = hidden(canvas, "CompleteDialog");
        h.FailDialog = hidden(canvas, "FailDialog");
        // This dialog and the buttons below start shown, while the pause, complete and fail
        // dialogs start hidden.
        h.ObjectiveDialog = canvas.create_child("ObjectiveDialog");
        h.GameplayButtons = canvas.create_child("GameplayButtons");
        h.DamageEffect = hidden(canvas, "DamageEffect");
        Node& intro = hidden(canvas, "Intro");
        text(intro, "Line").get()->text = "scene intro line";
        h.Intro = intro;
        h.Tutorial = hidden(canvas, "Tutorial");

        Node& growth = hidden(root, "UpgradeScene");
        Node& model = growth.create_child("Model");
        // Half size is a known starting scale, against which any growth of the model can be
        // measured.
        model.local().scale = glm::vec3(0.5f);
        model.add_component<UpgradeScript>();
        h.UpgradeScene = growth;

        // The sources are grouped under /Sounds by name, which is how tests look up whether one is
        // playing.
        Node& sounds = root.create_child("Sounds");
        h.GPSound = sound(sounds, "GPSound");
        h.CompleteSound = sound(sounds, "CompleteSound");
        h.FailSound = sound(sounds, "FailSound");
        h.BearAttackSound = sound(sounds, "BearAttackSound");
        h.DeerAttackSound = sound(sounds, "DeerAttackSound");
        h.FoxAttackSound = sound(sounds, "FoxAttackSound");
        h.PigAttackSound = sound(sounds, "PigAttackSound");
    }

    static bool shows_targets_at_play(int level) {
        // These are the levels whose target groups play start shows; the list has to match the
        // controller's, or a group would begin in the state it should end in.
        return level == 1 || level == 2 || level == 6 || level == 7 || level == 9;
    }
    static Handle<Text> text(Node& parent, const char* name) {
        Text& widget = parent.create_child(name).add_component<Text>();
        // A placeholder no real label would hold, so a text the controller failed to write stands
        // out.
        widget.text = "unset";
        return widget;
    }
    static Handle<Image> bar(Node& parent, const char* name) {
        Image& widget = parent.create_child(name).add_component<Image>();
        // An odd fill that a correct start is unlikely to produce, so a bar left untouched is
        // noticed.
        widget.set_fill_amount(0.123f);
        return widget;
    }
    static Handle<AudioSource> sound(Node& parent, const char* name) {
        return parent.create_child(name).add_component<AudioSource>();
    }
};

} // namespace yearling::testing
