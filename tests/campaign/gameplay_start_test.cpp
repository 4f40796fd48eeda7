// The level controller's start of a level, the intro, the start of play and the navigation buttons.
#include <cmath>
#include <fmt/format.h>

#include "campaign/gameplay_scene.hpp"
#include "platform/controls/steering.hpp"
#include "platform/services/analytics.hpp"

namespace yearling::testing {
namespace {

// One expected row per level, compared after start_level. Where the start writes nothing, the row
// carries the scene's own value, such as "scene age" or kKeep, so the table also checks what a
// start must leave alone.
struct LevelLook {
    int level;
    int env; // entry of Env shown; -1 none
    const char* sky;
    bool snow;
    int speed;
    bool intro;
    const char* age;  // after the level start
    float scale;      // the player's, after the level start (the scene gives 1)
    const char* line; // intro line after the level start
    float model;      // the growth model's scale (the scene gives 0.5)
};

// Expected wherever the start writes no intro line: on level 1, which shows the intro with this
// text, and from level 6 on, where the intro stays hidden.
constexpr const char* kKeep = "scene intro line";
constexpr const char* kFamily =
    "Now you have properly grown and learned skills. Now find a mare and grow your own family.";

// Levels 2 to 4 still show the scene's age because theirs is written only when the intro is
// confirmed; the other levels get theirs at the start. The model has the size before the growth:
// 0.6 on level 3 and 0.65 on level 4 are the player scales that confirming levels 2 and 3 gives in
// IntroConfirmationGrowsTheYoungHorse.
const LevelLook kLooks[] = {
    {1, 0, "SkyDay", false, 3, true, "4 Months", 0.6f, kKeep, 0.5f},
    {2, 0, "SkyDay", false, 5, true, "scene age", 1.0f, "After 5 months.", 0.5f},
    {3, 0, "SkyDay", false, 5, true, "scene age", 1.0f, "After 7 months.", 0.6f},
    {4, 1, "SkyWinter", true, 5, true, "scene age", 1.0f, "After 9 months.", 0.65f},
    {5, 1, "SkyWinter", true, 5, true, "1 Year", 1.0f, kFamily, 0.5f},
    {6, 1, "SkyWinter", true, 5, false, "1.2 Year", 1.0f, kKeep, 0.5f},
    {7, 2, "SkyDay", false, 5, false, "1.4 Year", 1.0f, kKeep, 0.5f},
    {8, 2, "SkyDay", false, 5, false, "1.6 Year", 1.0f, kKeep, 0.5f},
    {9, 2, "SkyDay", false, 5, false, "1.8 Year", 1.0f, kKeep, 0.5f},
    {10, 0, "SkyDay", false, 5, false, "2 Year", 1.0f, kKeep, 0.5f},
};

class GameplayStart : public GameplayTest {};

TEST_F(GameplayStart, EachLevelShowsItsEnvironmentSpawnIntroAndHud) {
    for (const LevelLook& c : kLooks) {
        SCOPED_TRACE(c.level);
        // The sky and the time scale are spoiled first, so that the start has to set them. Levels
        // 2 and 3 expect the same sky as level 1 and could otherwise pass on a leftover value.
        engine.render_settings().skybox.clear();
        engine.set_time_scale(0.0f);
        start_level(c.level);
        GameplayHandlerScript& h = handler();
        EXPECT_EQ(engine.time_scale(), 1.0f);
        // All three entries are compared, so a second environment left on fails as well as a
        // missing one.
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(h.Env[static_cast<std::size_t>(e)].get()->active_self(), e == c.env);
        EXPECT_EQ(engine.render_settings().skybox, c.sky);
        EXPECT_EQ(shown("/SnowParticals"), c.snow);
        EXPECT_EQ(h.current_level(), c.level);
        EXPECT_EQ(h.CL.get(), &level_node(c.level));
        for (int n = 1; n <= kLevels; ++n)
            EXPECT_EQ(level_node(n).active_self(), n == c.level);
        EXPECT_EQ(text_of("/Canvas/ObjectiveText"), fmt::format("Goal of level {}", c.level));

        Node& player = node("/Player");
        // Spawn points stand in level order from index 0: level 4 uses child 3.
        const Node& spawn = *node("/SpawnPoints").child(static_cast<std::size_t>(c.level - 1));
        EXPECT_TRUE(player.active_self());
        EXPECT_EQ(player.position(), spawn.position());
        // The expected heading is 9 degrees times the level, 36 on level 4 and 90 on level 10, so
        // taking the rotation of another level's spawn point fails. The tolerance allows for
        // computing the angle back from the rotation.
        EXPECT_NEAR(heading_degrees(player.rotation()), 9.0f * static_cast<float>(c.level), 1e-3f);
        // The camera rig must take over the same heading, or the view would start turned away from
        // the horse's direction.
        EXPECT_NEAR(node("/Cam").get_component<OrbitCameraRig>()->horizontal_axis(),
                    9.0f * static_cast<float>(c.level), 1e-3f);
        EXPECT_EQ(speed_index(), c.speed);
        EXPECT_EQ(player.local().scale, glm::vec3(c.scale));

        EXPECT_EQ(shown("/Canvas/Intro"), c.intro);
        EXPECT_EQ(text_of("/Canvas/Intro/Line"), c.line);
        EXPECT_EQ(text_of("/Canvas/AgeText"), c.age);
        EXPECT_EQ(node("/UpgradeScene/Model").local().scale.x, c.model);
        // The buttons and isGameStart wait for ObjectiveOkBtnClicked, also on levels without an
        // intro.
        EXPECT_FALSE(shown("/Canvas/GameplayButtons"));
        EXPECT_FALSE(h.isGameStart);

        EXPECT_EQ(text_of("/Canvas/HealthText"), "100 / 100");
        EXPECT_EQ(fill_of("/Canvas/HealthBar"), 1.0f);
        EXPECT_EQ(text_of("/Canvas/ExpereienceText"), "0 / 1000");
        EXPECT_EQ(fill_of("/Canvas/ExpereinceBar"), 0.0f);
        EXPECT_EQ(text_of("/Canvas/TargetCount"), "0 / 3");
        EXPECT_EQ(text_of("/Canvas/CashText"), "0");
        // Looking at the last event means that nothing else may be reported after the start event
        // while a level starts.
        EXPECT_EQ(engine.analytics().sent().back(),
                  (AnalyticsEvent{ProgressionStatus::Start, fmt::format("Start Level {}", c.level)}));
    }
}

// The profile is filled before start_level because the controller takes these values over as the
// level starts. The stored health serves as both the current value and the maximum, hence 140 /
// 140.
TEST_F(GameplayStart, HudAndCameraComeFromTheProfile) {
    write(profile(), keys::Cash, 1234);
    write(profile(), keys::Diamond, 56);
    write(profile(), keys::HealthGameplay, 140.0f);
    write(profile(), keys::Experience, 250.0f);
    start_level(7);
    EXPECT_EQ(text_of("/Canvas/CashText"), "1234");
    EXPECT_EQ(text_of("/Canvas/DiamondText"), "56");
    EXPECT_EQ(text_of("/Canvas/HealthText"), "140 / 140");
    EXPECT_EQ(text_of("/Canvas/ExpereienceText"), "250 / 1000");
    EXPECT_EQ(fill_of("/Canvas/ExpereinceBar"), 0.25f);

    // The whole table of 32 layers is compared, so a distance set on a layer outside 6 to 10 fails
    // too.
    std::vector<float> wanted(32, 0.0f);
    wanted[6] = 50.0f;
    wanted[7] = wanted[8] = 300.0f;
    wanted[9] = wanted[10] = 100.0f;
    EXPECT_EQ(handler().ManinCamera.get()->layerCullDistances, wanted);
}

// Completing the last level stores 11: the highest level there is starts instead of an empty world.
TEST_F(GameplayStart, ALevelPastTheLastStartsTheHighestLevel) {
    // Beyond 11, the large values show that the limit holds for any distance past the end, up to
    // the largest int.
    for (const int level : {11, 1000, 2147483647}) {
        SCOPED_TRACE(level);
        start_level(level);
        EXPECT_EQ(handler().current_level(), kLevels);
        EXPECT_EQ(handler().CL.get(), &level_node(kLevels));
        EXPECT_TRUE(shown("/Player"));
        EXPECT_EQ(node("/Player").position(), node("/SpawnPoints").child(kLevels - 1)->position());
        EXPECT_EQ(text_of("/Canvas/AgeText"), "2 Year");
    }
}

TEST_F(GameplayStart, ALevelNumberWithoutContentStartsNothingAndNeverCompletes) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int: its
    // negation would have a wider type, and the list would no longer deduce a single type.
    for (const int level : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(level);
        start_level(level);
        EXPECT_TRUE(engine.log().contains(fmt::format("level {} has no level node", level)));
        EXPECT_EQ(handler().CL.get(), nullptr);
        EXPECT_FALSE(shown("/Player"));
        // Five seconds at 60 frames each, longer than the three-second delay before a completion,
        // so one scheduled by mistake would have shown its dialog by now.
        frames(5 * 60);
        EXPECT_FALSE(shown("/Canvas/CompleteDialog"));
        EXPECT_EQ(read(profile(), keys::Cash), 0);
    }
}

TEST_F(GameplayStart, TheSceneStaminaIsShownAtStart) {
    load_level(4);
    // load_level leaves the controller's start to the next frame, so fields set here count as the
    // scene's values. After start_level this would come too late.
    handler().stamina = 40.0f;
    frames(1);
    EXPECT_EQ(text_of("/Canvas/StaminaText"), "40 / 100");
    EXPECT_FLOAT_EQ(fill_of("/Canvas/StaminaBar"), 0.4f);
}

// The test values must replace the stored ones in the profile, not just be used for this run:
// level 2 is loaded, yet 6 is stored and level 6's age is shown.
TEST_F(GameplayStart, TestingOverridesTheStoredLevelAndMode) {
    load_level(2);
    handler().Testing = true;
    handler().testLevel = 6;
    handler().testMode = 2;
    frames(1);
    EXPECT_EQ(read(profile(), keys::CurrentLevel), 6);
    EXPECT_EQ(read(profile(), keys::SelectedMode), 2);
    EXPECT_EQ(handler().current_level(), 6);
    EXPECT_EQ(text_of("/Canvas/AgeText"), "1.2 Year");
}

TEST_F(GameplayStart, SoundSettingSwitchesTheGameplaySound) {
    // The setting is inverted: 0 plays the gameplay sound and 1 silences it.
    for (const int sound : {0, 1}) {
        write(profile(), keys::Sound, sound);
        start_level(1);
        EXPECT_EQ(shown("/Sounds/GPSound"), sound == 0) << sound;
    }
}

// Age and scale change within the click itself, while the growth scene appears one frame later. On
// levels 1 and 5 the click changes neither, since the level start has already set both, and no
// growth scene follows.
TEST_F(GameplayStart, IntroConfirmationGrowsTheYoungHorse) {
    struct Case {
        int level;
        const char* age;
        float scale;
        bool growth;
    };
    const Case cases[] = {{1, "4 Months", 0.6f, false},
                          {2, "5 Months", 0.6f, true},
                          {3, "7 Months", 0.65f, true},
                          {4, "9 Months", 0.7f, true},
                          {5, "1 Year", 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start_level(c.level);
        // Taken before the click to show that confirming leaves the line as it was.
        const std::string line = text_of("/Canvas/Intro/Line");
        handler().IntroOkBtnClicked();
        EXPECT_EQ(text_of("/Canvas/AgeText"), c.age);
        EXPECT_EQ(node("/Player").local().scale, glm::vec3(c.scale));
        EXPECT_EQ(text_of("/Canvas/Intro/Line"), line);
        EXPECT_FALSE(shown("/UpgradeScene")); // a delayed call of 0 s: the next frame
        frames(1);
        EXPECT_EQ(shown("/UpgradeScene"), c.growth);
    }
}

TEST_F(GameplayStart, ObjectiveConfirmationBeginsEachLevelsPlay) {
    // What the start of play shows, by level: the target group, its markers, and children of its targets.
    struct Case {
        int level;
        bool group;     // target group shown
        bool marker;    // the group's own minimap marker enabled
        bool t_markers; // every target's minimap marker enabled
        bool t1;        // target 1 shown (it starts hidden)
        bool t_child0;  // child 0 of every target shown
        bool t_child1;  // child 1 of every target shown
        bool t0_child1; // child 1 of target 0 shown
        bool tutorial;
    };
    // The flags follow the order of the fields. Level 2, for example, shows the group, its own
    // marker and target 1, and nothing else. Levels 6, 7 and 9 share one pattern, and so do levels
    // 3, 8 and 10.
    const Case cases[] = {
        {1, true, false, false, false, false, false, false, true},
        {2, true, true, false, true, false, false, false, false},
        {3, true, false, false, false, true, false, false, false},
        {4, true, false, false, false, false, false, true, false},
        {5, true, false, false, true, false, false, false, false},
        {6, true, false, true, false, false, true, true, false},
        {7, true, false, true, false, false, true, true, false},
        {8, true, false, false, false, true, false, false, false},
        {9, true, false, true, false, false, true, true, false},
        {10, true, false, false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        start_level(c.level);
        // The objective is confirmed without confirming the intro first, so no growth scene has
        // been requested and /UpgradeScene must stay hidden.
        handler().ObjectiveOkBtnClicked();
        GameplayHandlerScript& h = handler();
        EXPECT_TRUE(h.isGameStart);
        EXPECT_FALSE(shown("/Canvas/ObjectiveDialog"));
        EXPECT_TRUE(shown("/Canvas/GameplayButtons"));
        EXPECT_TRUE(shown("/PlayCam"));
        EXPECT_FALSE(shown("/UpgradeScene"));
        EXPECT_FALSE(level_node(c.level).child(0)->active_self());
        Node& group = target_group(c.level);
        EXPECT_EQ(group.active_self(), c.group);
        EXPECT_EQ(group.get_component<MinimapMarker>()->enabled, c.marker);
        EXPECT_EQ(group.child(1)->active_self(), c.t1);
        EXPECT_EQ(group.child(0)->child(1)->active_self(), c.t0_child1);
        for (const auto& target : group.children()) {
            EXPECT_EQ(target->get_component<MinimapMarker>()->enabled, c.t_markers);
            EXPECT_EQ(target->child(0)->active_self(), c.t_child0);
            // Target 0 is left out because its child 1 has a flag of its own, checked above: on
            // level 4 it is shown while the other targets keep theirs hidden.
            if (target.get() != group.child(0)) {
                EXPECT_EQ(target->child(1)->active_self(), c.t_child1);
            }
        }
        EXPECT_EQ(shown("/Canvas/Tutorial"), c.tutorial);
    }
}

TEST_F(GameplayStart, RunButtonTogglesTheGaitExceptBackToGallopOnLevelOne) {
    struct Case {
        int level;
        int presses;
        int speed;
    };
    // Level 5 starts at speed 5, so the presses give 1, 5, 1. Level 1 starts at 3, drops to 1 with
    // the first press and stays there. Each row starts the level anew, so its presses count from
    // the starting speed.
    const Case cases[] = {{1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {5, 1, 1}, {5, 2, 5}, {5, 3, 1}};
    for (const Case& c : cases) {
        start_level(c.level);
        for (int i = 0; i < c.presses; ++i)
            handler().Run();
        EXPECT_EQ(speed_index(), c.speed) << "level " << c.level << ", " << c.presses << " presses";
    }
}

TEST_F(GameplayStart, PauseStopsTimeAndOffersAnAdResumeGoesOn) {
    start_level(3);
    // Without an ad available, pausing must still stop time and show the dialog.
    ads.set_interstitial_available(false);
    handler().PauseBtnClicked();
    EXPECT_EQ(engine.time_scale(), 0.0f);
    EXPECT_TRUE(shown("/Canvas/PauseDialog"));
    EXPECT_TRUE(ads.shown().empty());
    handler().ResumeBtnClicked();
    EXPECT_EQ(engine.time_scale(), 1.0f);
    EXPECT_FALSE(shown("/Canvas/PauseDialog"));
    ads.set_interstitial_available(true);
    handler().PauseBtnClicked();
    // Exactly one entry: the earlier pause left no request behind that is served now, and resuming
    // showed no ad.
    EXPECT_EQ(ads.shown(), std::vector<AdKind>{AdKind::Interstitial});
}

TEST_F(GameplayStart, RestartReloadsTheLevelUntilTenAreOpenHomeGoesToTheCareScene) {
    struct Case {
        const char* what;
        int total_levels; // as stored when the level is completed; -1: the run failed
        bool home;        // press home instead of restart
        const char* scene;
    };
    // Completing a level raises the stored total before restart looks at it: 8 becomes 9 and the
    // level reloads, while 9 becomes 10 and leads to the menu.
    const Case cases[] = {{"restart after a failure", -1, false, "Gameplay"},
                          {"restart after completing level 8", 8, false, "Gameplay"},
                          {"restart once level 9 opened the tenth", 9, false, "MainMenu"},
                          {"restart after completing level 10", 10, false, "MainMenu"},
                          {"home", -1, true, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Failure rows need no particular total, so they store 1, well below ten, and play level
        // 4.
        write(profile(), keys::totalLevels, c.total_levels < 0 ? 1 : c.total_levels);
        start_level(c.total_levels < 0 ? 4 : c.total_levels);
        if (c.total_levels < 0)
            handler().GameFail();
        else
            handler().GameComplete();
        // Time is stopped as a pause would do, so the button has to set it running again before
        // the next scene.
        engine.set_time_scale(0.0f);
        if (c.home)
            handler().HomeBtnClicked();
        else
            handler().RestartBtnClicked();
        EXPECT_EQ(engine.time_scale(), 1.0f);
        // The button only requests the scene; the change happens in the next frame.
        frames(1);
        EXPECT_EQ(engine.scene().name(), c.scene);
        EXPECT_EQ(engine.find_path("/GameManager"), nullptr); // the scene was replaced
    }
}

TEST_F(GameplayStart, MoveIsRaisedEveryFrameToEachSubscriberInOrder) {
    start_level(6);
    std::vector<std::string> calls;
    Node& a = engine.create_node("A");
    Node& b = engine.create_node("B");
    auto first = GameplayHandlerScript::Move.subscribe(recorder(a), [&] { calls.push_back("a"); });
    auto second = GameplayHandlerScript::Move.subscribe(recorder(b), [&] { calls.push_back("b"); });
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    // Removes this one subscription and leaves the other in place.
    first.disconnect();
    calls.clear();
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
    // The list still holds the "b" of the frame before, so the two entries expected below mean one
    // more call. By the end neither handler can run any more, which matters because Move is static
    // and both capture the local list by reference.
    engine.destroy(b);
    frames(2); // destroyed at the end of the first frame: its handler is never called again
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "b"}));
}

} // namespace
} // namespace yearling::testing
