// The care scene's finish points: the family mission's countdown and arrival, and the solid finish.
#include "campaign/complete_script.hpp"
#include "campaign/family_complete_script.hpp"
#include "menu/mission_scene.hpp"

namespace yearling::testing {
namespace {

// One second is added before the fraction is dropped: 29.5 becomes 30.5 and shows 00:30, and 125
// becomes 126 and shows 02:06. Exactly 0 therefore still reads 00:01, and only a value below zero,
// such as -0.01, reads 00:00.
TEST(CountdownText, ShowsTheSecondsLeftPlusOne) {
    struct Case {
        float left;
        const char* shown;
    };
    const Case cases[] = {{29.5f, "00:30"}, {29.99f, "00:30"}, {0.2f, "00:01"},   {-0.01f, "00:00"},
                          {59.5f, "01:00"}, {0.0f, "00:01"},   {125.0f, "02:06"}, {8.0f, "00:09"}};
    for (const Case& c : cases)
        EXPECT_EQ(countdown_text(c.left), c.shown) << c.left;
}

// Builds a timed course around a trigger finish. The tests drive it in the order of the real
// entry: open_course() leaves it hidden and closed, enter() shows and arms it, arrive() reports a
// contact.
class FamilyFinish : public MissionTest {
protected:
    void open_course() {
        open([](Node& root) {
            Node& course = root.create_child("Course");
            course.set_active(false); // shown by the mission's entry control
            Node& finish = course.create_child("FinishPoint");
            BoxCollider& box = finish.add_component<BoxCollider>();
            box.set_trigger(true);
            // The finish starts closed and is opened only by enter(), so the later checks that it
            // is closed again say something about the script.
            box.set_enabled(false);
            familyCompleteScript& point = finish.add_component<familyCompleteScript>();
            point.completeDialogue = &course.create_child("Complete");
            // Both dialogs start hidden, so one that is seen later was shown by the script.
            point.completeDialogue.get()->set_active(false);
            point.FailedDialogueBOx = &course.create_child("Failed");
            point.FailedDialogueBOx.get()->set_active(false);
            point.timeText = &course.create_child("Timer").add_component<Text>();
            point.CashText = &course.create_child("Coins").add_component<Text>();
            Node& horse = course.create_child("Horse");
            horse.set_tag("Animal");
            horse.add_component<BoxCollider>();
            // The dog has a collider like the horse and differs only in its tag, which isolates
            // the tag check.
            Node& dog = course.create_child("Dog");
            dog.set_tag("Dog");
            dog.add_component<BoxCollider>();
        });
    }
    // The entry control: the course shown, the finish armed.
    void enter() {
        // The course is shown before its finish is armed; showing it is what starts the countdown.
        node("/Course").set_active(true);
        node("/Course/FinishPoint").get_component<BoxCollider>()->set_enabled(true);
    }
    familyCompleteScript& point() {
        return *node("/Course/FinishPoint").get_component<familyCompleteScript>();
    }
    void arrive(const char* who = "/Course/Horse") {
        engine.send_trigger_enter(node("/Course/FinishPoint"), node(who));
    }
    const std::string& timer() { return node("/Course/Timer").get_component<Text>()->text; }
};

// Five seconds under a hidden course must leave the full 30. The game is then paused with a time
// scale of 0, and showing the course has to set it back to 1, or the countdown would stand still.
TEST_F(FamilyFinish, TheCountdownStartsWhenTheCourseIsShown) {
    open_course();
    seconds(5.0);
    EXPECT_FALSE(point().timerIsRunning);
    EXPECT_FLOAT_EQ(point().timeRemaining, 30.0f);
    engine.set_time_scale(0.0f);
    enter();
    frames(1);
    EXPECT_TRUE(point().timerIsRunning);
    EXPECT_EQ(engine.time_scale(), 1.0f);
    frames(1);
    // A full 30 would read 00:31, so 00:30 also shows that some time has already been taken off.
    EXPECT_EQ(timer(), "00:30");
}

// At 29 s about one second is left, which shows as 00:02; 1.1 s more takes it past zero.
TEST_F(FamilyFinish, RunningOutOfTimeFailsOnceAndClosesTheFinish) {
    open_course();
    enter();
    seconds(29.0);
    EXPECT_EQ(timer(), "00:02");
    EXPECT_FALSE(shown("/Course/Failed"));
    seconds(1.1);
    EXPECT_EQ(timer(), "00:00");
    EXPECT_TRUE(shown("/Course/Failed"));
    EXPECT_TRUE(logged("Time has run out!"));
    EXPECT_FALSE(point().timerIsRunning);
    // The remaining time is stored as 0, for which countdown_text() would give 00:01, so the 00:00
    // on screen does not come from this stored value.
    EXPECT_FLOAT_EQ(point().timeRemaining, 0.0f);
    EXPECT_EQ(lowered, 1);
    arrive(); // too late
    seconds(3.0);
    EXPECT_FALSE(shown("/Course/Complete")) << "one outcome per run";
    // cash() reads -1 here because no amount was stored before the run and none was paid in it.
    EXPECT_EQ(cash(), -1);
    EXPECT_EQ(lowered, 1);
}

// The payment of 100 and the sound come at once, while the dialog follows two seconds later. The
// second contact and the long wait at the end check that neither another payment nor a failure can
// follow.
TEST_F(FamilyFinish, ArrivingInTimePaysOnceAndStopsTheCountdown) {
    store.set_int("Cash", 250);
    open_course();
    enter();
    seconds(10.0);
    arrive("/Course/Dog");
    EXPECT_EQ(cash(), 250) << "only an animal counts";
    arrive();
    EXPECT_EQ(cash(), 350);
    EXPECT_EQ(point().Cash, 350);
    EXPECT_EQ(node("/Course/Coins").get_component<Text>()->text, "350");
    EXPECT_EQ(hud("CashText"), "350") << "the HUD shows it too";
    EXPECT_EQ(successes_heard(), 1) << "the care scene's success sound, at once";
    EXPECT_TRUE(logged("coliderEnter..."));
    EXPECT_FALSE(node("/Course/FinishPoint").get_component<BoxCollider>()->enabled());
    EXPECT_FALSE(point().timerIsRunning);
    arrive(); // a second contact
    EXPECT_EQ(cash(), 350);
    // 1.95 s and then 0.1 s more bracket the two-second delay. The lowered count has to change
    // together with the dialog, not at the arrival.
    seconds(1.95);
    EXPECT_FALSE(shown("/Course/Complete"));
    EXPECT_EQ(lowered, 0);
    seconds(0.1);
    EXPECT_TRUE(shown("/Course/Complete"));
    EXPECT_EQ(lowered, 1);
    // About 20 s were left at the arrival, so a countdown still running would have failed by now.
    seconds(30.0);
    EXPECT_FALSE(shown("/Course/Failed")) << "the arrival stopped the countdown";
    EXPECT_EQ(lowered, 1);
}

// This finish has a solid collider, so arrivals come as collisions instead of trigger contacts.
// The post is an untagged obstacle that must not count.
class SolidFinish : public MissionTest {
protected:
    void open_finish() {
        open([](Node& root) {
            Node& finish = root.create_child("RunFinish");
            finish.add_component<BoxCollider>();
            CompleteScript& point = finish.add_component<CompleteScript>();
            Node& runner = root.create_child("Runner");
            runner.set_tag("Animal");
            runner.add_component<BoxCollider>();
            // The runner is both the animal that arrives and the node the script hides.
            point.AnimalAI = &runner;
            point.completeDialogue = &root.create_child("Complete");
            point.completeDialogue.get()->set_active(false);
            point.CashText = &root.create_child("Coins").add_component<Text>();
            Node& post = root.create_child("Post");
            post.add_component<BoxCollider>();
        });
    }
    void collide(const char* who) { engine.send_collision_enter(node("/RunFinish"), node(who)); }
};

TEST_F(SolidFinish, AnAnimalArrivingIsPaidOnceAndTheDialogFollows) {
    open_finish();
    collide("/Post");
    EXPECT_EQ(cash(), -1);
    EXPECT_TRUE(shown("/Runner"));
    collide("/Runner");
    EXPECT_EQ(cash(), 100);
    EXPECT_EQ(node("/Coins").get_component<Text>()->text, "100");
    EXPECT_FALSE(shown("/Runner")) << "its AnimalAI is hidden at arrival";
    EXPECT_FALSE(node("/RunFinish").get_component<BoxCollider>()->enabled());
    EXPECT_EQ(successes_heard(), 1);
    collide("/Post");
    EXPECT_EQ(cash(), 100);
    seconds(2.05);
    EXPECT_TRUE(shown("/Complete"));
    EXPECT_EQ(lowered, 1);
}

// The failure event has to hide the runner and close the finish for good, even to an animal that
// reaches it afterwards.
TEST_F(SolidFinish, AFailedRunIsNotPaid) {
    open_finish();
    GameEvents::of(engine).free_run_failed.raise();
    EXPECT_FALSE(shown("/Runner"));
    node("/Runner").set_active(true); // whatever brings it back, the finish stays closed
    collide("/Runner");
    // Longer than the two-second dialog delay, so a completion that had been scheduled would have
    // shown by now.
    seconds(3.0);
    EXPECT_EQ(cash(), -1);
    EXPECT_FALSE(shown("/Complete"));
    EXPECT_EQ(lowered, 0);
}

} // namespace
} // namespace yearling::testing
