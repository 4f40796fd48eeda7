// The free run: countdown, armed hurdles, the AI's target, four health points, checkpoints, failure.
#include "campaign/complete_script.hpp"
#include "freerun/free_mode_player_script.hpp"
#include "freerun/free_mode_script.hpp"
#include "menu/mission_scene.hpp"
#include "platform/controls/animal_locomotion.hpp"

namespace yearling::testing {
namespace {

// The nodes are named Hurdle1 to Hurdle8, so hit and armed take numbers from 1, not from 0.
constexpr int kHurdles = 8;

class FreeRun : public MissionTest {
protected:
    // Builds the run below the root that open hands in and wires the scripts' fields to the nodes.
    // The helpers below find everything again by path, so renaming a node here breaks them.
    void open_run() {
        open([](Node& root) {
            Node& run = root.create_child("Run");
            Node& ui = run.create_child("Hud");
            FreeModeScript& mode = ui.add_component<FreeModeScript>();
            // Adds a child of Hud and returns it for wiring. GameStart alone is made active, so
            // that the countdown can be seen to hide it and bring it back.
            auto hidden = [&ui](const char* name, bool active = false) {
                Node& n = ui.create_child(name);
                n.set_active(active);
                return &n;
            };
            mode.countDown = hidden("CountDown");
            mode.GameStart = hidden("GameStart", true);
            mode.JumpBtn = hidden("JumpBtn");
            Node* bar = hidden("Healthbar");
            Image& fill = bar->create_child("Fill").add_component<Image>();
            Node& pose = run.create_child("StartPose");
            pose.local().position = {30.0f, 0.0f, -28.0f};
            pose.local().rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
            mode.playerPosition = &pose;
            Node& target = run.create_child("StartPoint");
            target.local().position = {-38.0f, 0.0f, -28.0f};
            mode.StartPoint = &target;
            mode.Healthbar = bar;

            Node& horse = run.create_child("Runner");
            horse.set_tag("Animal");
            // Away from StartPose, so the placement check fails if freeMode leaves the horse where
            // it stands.
            horse.local().position = {0.0f, 0.0f, 5.0f};
            horse.add_component<BoxCollider>();
            horse.add_component<AnimalLocomotion>().aiControl = true;
            FreeModePlayerScript& player = horse.add_component<FreeModePlayerScript>();
            player.fill = &fill;
            player.failDialogue = hidden("FailDialog");
            player.damageEffect = hidden("DamageFlash");
            AudioSource& ding = run.create_child("Ding").add_component<AudioSource>();
            ding.clip = "coin";
            player.CheckPointSound = &ding;
            mode.player = &horse;

            for (int i = 0; i < kHurdles; ++i) {
                Node& hurdle = run.create_child("Hurdle" + std::to_string(i + 1));
                hurdle.set_tag("Hurdle");
                // With i from 0 and names from 1, Hurdle1, 3, 5 and 7 start enabled and the even
                // ones disabled. That is why the countdown test looks at Hurdle2 before the run
                // begins.
                hurdle.add_component<BoxCollider>().set_enabled(i % 2 == 0); // half left unarmed
            }
            Node& checkpoint = run.create_child("CheckPoint");
            checkpoint.set_tag("CheckPoint");
            checkpoint.add_component<BoxCollider>().set_trigger(true);

            Node& finish = run.create_child("Finish");
            finish.add_component<BoxCollider>();
            CompleteScript& end = finish.add_component<CompleteScript>();
            end.AnimalAI = &horse;
            end.completeDialogue = hidden("Complete");
        });
    }
    FreeModeScript& mode() { return *node("/Run/Hud").get_component<FreeModeScript>(); }
    FreeModePlayerScript& player() { return *node("/Run/Runner").get_component<FreeModePlayerScript>(); }
    AnimalLocomotion& legs() { return *node("/Run/Runner").get_component<AnimalLocomotion>(); }
    // Reports the collision directly with the runner as first argument, without moving any node,
    // so the hurdles need no positions. The finish tests put the finish first instead, because
    // CompleteScript sits there.
    void hit(int hurdle) {
        engine.send_collision_enter(node("/Run/Runner"),
                                    node(("/Run/Hurdle" + std::to_string(hurdle)).c_str()));
    }
    bool armed(int hurdle) {
        return node(("/Run/Hurdle" + std::to_string(hurdle)).c_str()).get_component<BoxCollider>()->enabled();
    }
    // Steps just past the two-second countdown; a hit sent earlier would arrive before the hurdles
    // are armed.
    void start_run() {
        mode().freeMode();
        seconds(2.05);
    }
};

TEST_F(FreeRun, StartsAfterATwoSecondCountdown) {
    open_run();
    EXPECT_FLOAT_EQ(player().health, 4.0f);
    // Opening the scene is enough for this, as freeMode has not been called yet.
    EXPECT_FLOAT_EQ(menu().GpSound.get()->volume(), 0.4f) << "the care scene's gameplay sound is lowered";
    mode().freeMode();
    EXPECT_EQ(node("/Run/Runner").position(), glm::vec3(30.0f, 0.0f, -28.0f));
    // The dot product of two unit quaternions is 1 when they are equal. No absolute value is
    // taken, so the negated quaternion would fail although it is the same rotation.
    EXPECT_NEAR(glm::dot(node("/Run/Runner").local().rotation, node("/Run/StartPose").local().rotation), 1.0f,
                1e-5f);
    EXPECT_TRUE(shown("/Run/Hud/CountDown"));
    EXPECT_FALSE(shown("/Run/Hud/GameStart"));
    // The checks at 1.95 s and 2.05 s bracket the end of the countdown, so a start more than 0.05
    // s early or late is noticed.
    seconds(1.95);
    EXPECT_FALSE(legs().aiTarget) << "the horse waits for the countdown";
    EXPECT_FALSE(armed(2));
    seconds(0.1);
    EXPECT_FALSE(shown("/Run/Hud/CountDown"));
    EXPECT_TRUE(shown("/Run/Hud/GameStart"));
    EXPECT_TRUE(shown("/Run/Hud/Healthbar"));
    EXPECT_TRUE(shown("/Run/Hud/JumpBtn"));
    EXPECT_EQ(legs().aiTarget.get(), &node("/Run/StartPoint"));
    EXPECT_TRUE(legs().aiControl);
    // Eight entries are expected although four hurdles began disabled, so collecting them must not
    // depend on an enabled collider.
    EXPECT_EQ(mode().respawns.size(), static_cast<std::size_t>(kHurdles));
    for (int i = 1; i <= kHurdles; ++i)
        EXPECT_TRUE(armed(i)) << i;
}

TEST_F(FreeRun, FourHitsEmptyTheBarAndFailTheRunOnce) {
    open_run();
    start_run();
    // Health starts at 4 and each hit takes 1, so the fill is 3/4, 2/4, 1/4 and 0.
    const float bar_after[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        hit(i + 1);
        EXPECT_FLOAT_EQ(fill("/Run/Hud/Healthbar/Fill"), bar_after[i]) << "hit " << i + 1;
        EXPECT_TRUE(shown("/Run/Hud/DamageFlash")) << "hit " << i + 1;
        seconds(0.35);
        EXPECT_FALSE(shown("/Run/Hud/DamageFlash")) << "hit " << i + 1;
        if (i < 3) {
            EXPECT_TRUE(shown("/Run/Runner"));
            EXPECT_EQ(failed_runs, 0);
        }
    }
    // The fourth hit (0.35 s ago) hid the horse; the fail sequence runs on the run's controller.
    EXPECT_FALSE(shown("/Run/Runner"));
    EXPECT_TRUE(logged("hvalue...."));
    EXPECT_EQ(failed_runs, 1);
    EXPECT_EQ(lowered, 0);
    // At 0.35 s after the last hit the failure is counted but the dialog is still to come; at 1.05
    // s both the dialog and the lowered count must be there.
    seconds(0.7);
    EXPECT_TRUE(shown("/Run/Hud/FailDialog"));
    EXPECT_EQ(lowered, 1);
}

// The hits come with no frame between them, and the last one deactivates the node that carries the
// player script. Switching the flash off must therefore not depend on that node staying active.
TEST_F(FreeRun, TheFourthHitsFlashOutlivesTheHiddenHorse) {
    open_run();
    start_run();
    for (int i = 1; i <= 4; ++i)
        hit(i);
    seconds(0.35);
    EXPECT_FALSE(shown("/Run/Hud/DamageFlash"));
}

TEST_F(FreeRun, AHurdleCountsOncePerRun) {
    open_run();
    start_run();
    hit(3);
    hit(3);
    // A second count would give 2 here and leave health at 2 instead of 4 - 1 = 3.
    EXPECT_EQ(player().Hvalue, 1);
    EXPECT_FLOAT_EQ(player().currentHealth, 3.0f);
}

TEST_F(FreeRun, AHitAfterTheFailureFailsNothingMore) {
    open_run();
    start_run();
    for (int i = 1; i <= 4; ++i)
        hit(i);
    engine.send_collision_enter(node("/Run/Runner"), node("/Run/Hurdle5")); // reported as it was hidden
    // Long enough for a second fail sequence to finish as well, so a repeated failure would show
    // in both counters.
    seconds(3.0);
    EXPECT_EQ(failed_runs, 1);
    EXPECT_EQ(lowered, 1);
    EXPECT_FLOAT_EQ(fill("/Run/Hud/Healthbar/Fill"), 0.0f);
}

TEST_F(FreeRun, TheFailedHorseIsNotPaidAtTheFinish) {
    open_run();
    start_run();
    for (int i = 1; i <= 4; ++i)
        hit(i);
    // Shown again on purpose: the finish must refuse the horse because the run has failed, not
    // because the node is hidden.
    node("/Run/Runner").set_active(true);
    engine.send_collision_enter(node("/Run/Finish"), node("/Run/Runner"));
    seconds(3.0);
    EXPECT_EQ(cash(), -1);
    EXPECT_FALSE(shown("/Run/Hud/Complete"));
    EXPECT_EQ(lowered, 1) << "the failure's quarter only";
}

TEST_F(FreeRun, ACleanRunIsPaidAtTheFinish) {
    open_run();
    start_run();
    hit(1);
    engine.send_collision_enter(node("/Run/Finish"), node("/Run/Runner"));
    // One hit of four does not cost the reward. The coins arrive at the contact itself, while the
    // dialog is only expected after the two-second wait below.
    EXPECT_EQ(cash(), 100);
    seconds(2.05);
    EXPECT_TRUE(shown("/Run/Hud/Complete"));
    EXPECT_EQ(lowered, 1);
    EXPECT_FALSE(shown("/Run/Hud/FailDialog"));
}

TEST_F(FreeRun, ACheckpointIsHiddenWithASound) {
    open_run();
    start_run();
    engine.send_trigger_enter(node("/Run/Runner"), node("/Run/CheckPoint"));
    EXPECT_FALSE(shown("/Run/CheckPoint"));
    EXPECT_TRUE(logged("checkPoint"));
    EXPECT_TRUE(node("/Run/Ding").get_component<AudioSource>()->is_playing());
    // A checkpoint must not pass for a hurdle: the hit counter and health stay as they were.
    EXPECT_EQ(player().Hvalue, 0);
    EXPECT_FLOAT_EQ(player().currentHealth, 4.0f);
}

TEST_F(FreeRun, ANewRunRearmsTheHurdlesAndGivesBackHealth) {
    open_run();
    start_run();
    hit(1);
    hit(2);
    // The second run starts in the same scene with two hits counted and health at 2, so all that
    // is checked below has to be reset by freeMode and its countdown.
    mode().freeMode();
    seconds(2.05);
    EXPECT_TRUE(armed(1));
    EXPECT_TRUE(armed(2));
    EXPECT_FLOAT_EQ(player().currentHealth, 4.0f);
    EXPECT_EQ(player().Hvalue, 0);
    EXPECT_FLOAT_EQ(fill("/Run/Hud/Healthbar/Fill"), 0.5f) << "the bar keeps its fill until the next hit";
    hit(1);
    // Hurdle1 counts again in the new run. The fill is worked out from the restored health, (4 -
    // 1) / 4, so this hit raises the bar from 0.5 to 0.75.
    EXPECT_FLOAT_EQ(fill("/Run/Hud/Healthbar/Fill"), 0.75f);
}

TEST_F(FreeRun, HomeLeavesAtTimeScaleOne) {
    open_run();
    // Starting from a stopped clock shows that HomeBtnClicked itself sets the scale back to 1.
    engine.set_time_scale(0.0f);
    mode().HomeBtnClicked();
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

} // namespace
} // namespace yearling::testing
