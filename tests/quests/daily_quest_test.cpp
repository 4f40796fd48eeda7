// The daily quest board: day changes, progress from kills and dragging, the collect controls and rewards.
#include <cmath>
#include <limits>

#include "platform/ads/ad_card.hpp"
#include "platform/services/local_clock.hpp"
#include "profile/profile_keys.hpp"
#include "quest_board_scene.hpp"
#include "quests/quest_time_text.hpp"

namespace yearling::testing {
namespace {

using QuestBoard = QuestBoardTest;

// Drives the daily quest board as the game does: a test seeds the profile with counters, marks and
// a day stamp, opens the board, then runs frames, drags the stick or calls the board, and reads
// back the profile, the rows and the ads shown. The profile is the shared state, so it has to be
// seeded before open_board, which works from what it finds there. Tests with several cases start
// each one with fresh_profile. Kill counters are written first and checked on UpdateTaskWithKills;
// distances grow by themselves while the stick is dragged.
std::size_t interstitials(const RecordingAdsClient& ads) {
    std::size_t count = 0;
    for (AdKind kind : ads.shown())
        count += kind == AdKind::Interstitial ? 1u : 0u;
    return count;
}

// With no stamp stored the day timer counts as run out, so the first frame moves on a day and
// stamps the present time.
TEST_F(QuestBoard, FreshProfileMovesToDayTwoAtItsFirstFrameWithDayTwoTasksAtZero) {
    open_board();
    EXPECT_EQ(pref(keys::DayNo), 2);
    EXPECT_EQ(store.get_text("LastChestOpen", ""), tick_text(kNow));
    EXPECT_EQ(board().last_chest_open(), kNow);
    EXPECT_FALSE(node("/Board/Day1").active_self());
    EXPECT_TRUE(node("/Board/Day2").active_self());
    // In task order 1 to 5. Tasks 2 and 5 are distances, the others are kill counts.
    const char* expected[] = {"0 / 10", "0 / 2500", "0 / 10", "0 / 30", "0 / 5000"};
    for (int task = 1; task <= 5; ++task) {
        EXPECT_EQ(progress(2, task), expected[task - 1]) << "task " << task;
        EXPECT_TRUE(shown(2, task, kPending)) << task;
        EXPECT_FALSE(shown(2, task, kDone)) << task;
        EXPECT_FALSE(shown(2, task, kCollect)) << task;
    }
    EXPECT_EQ(board().RewardCoinsTask5, 300);
    EXPECT_EQ(board().RewardDiamondTask4, 40);
    // A second frame shows that the new stamp holds: the timer is full and the day doesn't step
    // again.
    frames(1);
    EXPECT_EQ(text_at("/Board/Timer"), "24:00:00") << "a new day timer of 24 hours";
    EXPECT_EQ(pref(keys::DayNo), 2) << "one step per run-out timer";
}

TEST_F(QuestBoard, DayChangesWhenTheTimerRunsOutOrTheClockIsSetBack) {
    struct Case {
        const char* name;
        int stored_day;
        std::int64_t shift_seconds; // clock moved from the stamp
        int day_after;
    };
    // A day is 86400 seconds, so the first two cases lie one second on either side of its end. A
    // clock set before the stamp also ends the day, as that stamp can't be used to measure time.
    const Case cases[] = {{"a second left", 2, 86399, 2},
                          {"timer run out", 2, 86401, 3},
                          {"after day 4 comes day 1", 4, 86401, 1},
                          {"clock set back before the stamp", 3, -60, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.fix(kNow);
        day_started_now(c.stored_day);
        open_board();
        // Stops here if opening alone changed the day, since the clock move below has to be the
        // cause.
        ASSERT_EQ(pref(keys::DayNo), c.stored_day);
        // A negative shift wraps when it is made unsigned, and the product and the sum wrap with
        // it, so -60 still gives kNow less 60 seconds of ticks.
        const std::uint64_t moved = kNow + static_cast<std::uint64_t>(c.shift_seconds) * kTicksPerSecond;
        clock.fix(moved);
        frames(1);
        EXPECT_EQ(pref(keys::DayNo), c.day_after);
        const bool changed = c.day_after != c.stored_day;
        // A day change stamps the moment it was noticed; with no change the old stamp stays, so
        // the timer keeps running.
        EXPECT_EQ(store.get_text("LastChestOpen", ""), tick_text(changed ? moved : kNow));
        EXPECT_TRUE(node(("/Board/Day" + std::to_string(c.day_after)).c_str()).active_self());
    }
}

TEST_F(QuestBoard, DayTwoFoxTaskCompletesOnAKillAndShowsItsCollectControl) {
    day_started_now(2);
    write(store, keys::FoxKilled, 9);
    open_board();
    EXPECT_EQ(progress(2, 1), "9 / 10");
    write(store, keys::FoxKilled, 10); // the enemy writes the counter, then calls the board
    board().UpdateTaskWithKills();
    // CompleteQuestNo is the number of the task last completed, while TotalCompleteQuest counts
    // the completed ones. They agree here only because task 1 came first.
    EXPECT_EQ(pref(keys::CompleteQuestNo), 1);
    EXPECT_FLOAT_EQ(pref(keys::TotalCompleteQuest), 1.0f);
    EXPECT_EQ(pref(keys::task_completed(1)), 1);
    EXPECT_EQ(progress(2, 1), "10 / 10");
    EXPECT_TRUE(shown(2, 1, kCollect));
    EXPECT_FALSE(shown(2, 1, kPending));
    EXPECT_FALSE(shown(2, 1, kDone));
    EXPECT_EQ(pref(keys::task_completed(2)), 0);
    EXPECT_FALSE(shown(2, 2, kCollect)) << "only the task that completed";
}

TEST_F(QuestBoard, TasksReachedAtOneCheckCompleteInOrderEachShowingItsCollectControl) {
    struct Case {
        const char* name;
        bool met[5]; // which of day 2's five counts start at their targets
        int last;    // CompleteQuestNo after the check
    };
    // Tasks are checked in rising order, so last is the highest task met, not how many: the two
    // distances end at 5 with a total of 2.
    const Case cases[] = {{"all five", {true, true, true, true, true}, 5},
                          {"kills only", {true, false, true, true, false}, 4},
                          {"the two distances", {false, true, false, false, true}, 5},
                          {"tasks 1 and 2", {true, true, false, false, false}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_profile();
        day_started_now(2);
        write(store, keys::FoxKilled, c.met[0] ? 10 : 9);
        // Half a unit short of the target. It has to stay open, and its text has to read 2499 and
        // not round up to a finished-looking 2500.
        write(store, keys::Distance2, c.met[1] ? 2500.0f : 2499.5f);
        // 12 is past the target of 10, so the check has to accept more than the exact count.
        write(store, keys::IbexKilled, c.met[2] ? 12 : 0);
        write(store, keys::AnimalsKilled, c.met[3] ? 30 : 29);
        write(store, keys::Distance5, c.met[4] ? 5000.0f : 10.0f);
        open_board();
        EXPECT_EQ(pref(keys::CompleteQuestNo), 0) << "the fresh set-up itself does not check";
        board().UpdateTaskWithKills();
        int total = 0;
        for (int task = 1; task <= 5; ++task) {
            total += c.met[task - 1] ? 1 : 0;
            EXPECT_EQ(pref(keys::task_completed(task)), c.met[task - 1] ? 1 : 0) << task;
            EXPECT_EQ(shown(2, task, kCollect), c.met[task - 1]) << task;
        }
        EXPECT_EQ(pref(keys::CompleteQuestNo), c.last);
        EXPECT_FLOAT_EQ(pref(keys::TotalCompleteQuest), static_cast<float>(total));
        EXPECT_EQ(progress(2, 2), c.met[1] ? "2500 / 2500" : "2499 / 2500") << "truncated toward zero";
    }
}

// Runs the same purchase of effects in both scenes, because the money labels differ between them
// while the profile keys don't.
TEST_F(QuestBoard, CollectingPaysOnceInEitherSceneAndShowsAnInterstitial) {
    for (int scene : {kCareScene, kGameplayScene}) {
        SCOPED_TRACE(scene == kCareScene ? "care scene" : "gameplay scene");
        fresh_profile();
        day_started_now(2);
        // Task 1 of day 2 pays 150 coins and 30 diamonds, so 40 and 5 become 190 and 35.
        write(store, keys::Cash, 40);
        write(store, keys::Diamond, 5);
        write(store, keys::FoxKilled, 10);
        open_board(scene);
        board().UpdateTaskWithKills();
        // The ads client keeps its record over both passes of the loop, so the test compares with
        // the count before collecting.
        const std::size_t ads_before = interstitials(ads);
        board().GetReward(1);
        EXPECT_EQ(pref(keys::Cash), 190);
        EXPECT_EQ(pref(keys::Diamond), 35);
        EXPECT_EQ(text_at("/Hud/CashText"), "190");
        // The two scenes spell this label's node differently, and nodes are found by their exact
        // name.
        EXPECT_EQ(text_at(scene == kCareScene ? "/Hud/Diamondtext" : "/Hud/DiamondText"), "35");
        if (scene == kCareScene) {
            EXPECT_EQ(text_at("/Hud/CashTextShop"), "190");
            EXPECT_EQ(text_at("/Hud/DiamondTextShop"), "35");
        }
        EXPECT_EQ(interstitials(ads), ads_before + 1);
        EXPECT_FALSE(shown(2, 1, kCollect)) << "collecting hides the collect control";
        EXPECT_TRUE(shown(2, 1, kDone));
        EXPECT_EQ(pref(keys::task_collected(1)), 1);
        EXPECT_EQ(keys::task_collected(1).text, "Task1Collected");

        // Three ways that could bring the reward or its control back: collecting again, another
        // kill check, and the call that shows the collect controls.
        board().GetReward(1);
        board().UpdateTaskWithKills();
        board().CollectBtnTrue();
        EXPECT_EQ(pref(keys::Cash), 190) << "a second collect pays nothing";
        EXPECT_EQ(pref(keys::Diamond), 35);
        EXPECT_FALSE(shown(2, 1, kCollect)) << "and the control stays hidden";
    }
}

TEST_F(QuestBoard, RewardArgumentsThatAreNotACompletedTaskPayNothing) {
    day_started_now(2);
    write(store, keys::Cash, 7);
    write(store, keys::FoxKilled, 10);
    open_board();
    board().UpdateTaskWithKills(); // task 1 completed; the others open
    ads.set_interstitial_available(false);
    // 0, 6, -1 and the largest int are no tasks; 2 and 5 are tasks but still open. Task 1, the one
    // that could pay, is left out and so stays uncollected.
    for (int val : {0, 2, 5, 6, -1, std::numeric_limits<int>::max()}) {
        board().GetReward(val);
        EXPECT_EQ(pref(keys::Cash), 7) << val;
    }
    EXPECT_EQ(interstitials(ads), 0u) << "no interstitial while none is available";
    EXPECT_EQ(pref(keys::task_collected(1)), 0);
}

TEST_F(QuestBoard, DraggingTheStickRunsOpenDistanceTasksFiveUnitsASecond) {
    struct Case {
        const char* name;
        int task2_completed;
        int task5_completed;
    };
    const Case cases[] = {{"both open", 0, 0}, {"task 2 completed", 1, 0}, {"task 5 completed", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_profile();
        day_started_now(2);
        write(store, keys::Distance2, 100.0f);
        write(store, keys::Distance5, 200.0f);
        write(store, keys::task_completed(2), c.task2_completed);
        write(store, keys::task_completed(5), c.task5_completed);
        const int done = c.task2_completed + c.task5_completed;
        // The total and the last task number are seeded to agree with the completed marks, so the
        // board meets a profile it could have written itself.
        write(store, keys::TotalCompleteQuest, static_cast<float>(done));
        write(store, keys::CompleteQuestNo, c.task5_completed ? 5 : (c.task2_completed ? 2 : 0));
        open_board();
        // The flag is static and outlives the board, so it is switched off again below; left on,
        // it would go on adding distance in later cases.
        OnScreenJoystick::drag_flag = true;
        // Ten seconds at five units a second add 50 to each open distance: 100 becomes 150 and 200
        // becomes 250.
        frames(600); // 10 s
        OnScreenJoystick::drag_flag = false;
        frames(60); // released: nothing more
        EXPECT_NEAR(pref(keys::Distance2), c.task2_completed ? 100.0f : 150.0f, 0.01f);
        EXPECT_NEAR(pref(keys::Distance5), c.task5_completed ? 200.0f : 250.0f, 0.01f);
        // Worked out from the stored value, because a sum a hair under 250 would rightly show as
        // 249.
        const int shown_distance = static_cast<int>(pref(keys::Distance5)); // whole units, truncated
        EXPECT_EQ(progress(2, 5), std::to_string(shown_distance) + " / 5000");
    }
}

// Shows that the distance check runs with the frames: no call to UpdateTaskWithKills is needed.
TEST_F(QuestBoard, DraggingToTheTargetCompletesTheDistanceTask) {
    day_started_now(4);
    write(store, keys::Distance2, 1999.0f);
    open_board();
    OnScreenJoystick::drag_flag = true;
    frames(30); // 0.5 s: 2.5 units
    EXPECT_EQ(pref(keys::task_completed(2)), 1);
    EXPECT_EQ(pref(keys::CompleteQuestNo), 2);
    EXPECT_TRUE(shown(4, 2, kCollect));
    // The value may lie past the target, as each frame adds a whole step, so the test takes what
    // is stored now and checks that it no longer moves.
    const float at_completion = pref(keys::Distance2);
    frames(30);
    EXPECT_FLOAT_EQ(pref(keys::Distance2), at_completion) << "a completed distance task stops growing";
}

TEST(QuestTimeText, HoursMinutesAndRoundedSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Hours and minutes are cut down but seconds are rounded with no carry, so 59.5 gives 0:00:60
    // and 86399.8 gives 23:59:60. Hours are neither padded nor wrapped at 24: 360000 seconds are
    // 100 hours. Negative time and NaN show as zero.
    const Case cases[] = {{3725.4f, "1:02:05"},    {86399.8f, "23:59:60"},
                          {86400.0f, "24:00:00"},  {59.4f, "0:00:59"},
                          {59.5f, "0:00:60"},      {0.0f, "0:00:00"},
                          {-3.0f, "0:00:00"},      {std::numeric_limits<float>::quiet_NaN(), "0:00:00"},
                          {360000.0f, "100:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(time_left_text(c.seconds), c.text) << c.seconds;
    // Infinity has no sensible text; the test asks only that the call returns something.
    EXPECT_FALSE(time_left_text(std::numeric_limits<float>::infinity()).empty());
}

TEST_F(QuestBoard, DayTimerShowsTheTimeLeft) {
    day_started_now(1);
    open_board();
    // Leaves 3725.4 seconds of the day, which is 1 hour, 2 minutes and 5.4 seconds; the text
    // rounds this to 05 while seconds_left keeps the fraction.
    clock.advance_seconds(86400.0 - 3725.4);
    frames(1);
    EXPECT_EQ(text_at("/Board/Timer"), "1:02:05");
    EXPECT_FLOAT_EQ(board().seconds_left(), 3725.4f);
}

TEST_F(QuestBoard, TaskCompletedInAnEarlierSceneCanStillBeCollectedForTheDaysReward) {
    struct Case {
        const char* name;
        int collected; // the task's mark as stored
        int coins_after;
    };
    // With 1000 coins stored, the uncollected task adds day 3's 150; the one already marked as
    // collected adds nothing.
    const Case cases[] = {{"not yet collected", 0, 1150}, {"already collected", 1, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_profile();
        day_started_now(3);
        write(store, keys::Cash, 1000);
        write(store, keys::DeerKilled, 15);
        // The completed mark is in the profile before the board opens, so no check in this scene
        // completes the task. The board has to rebuild its view from the marks alone.
        write(store, keys::task_completed(3), 1);
        write(store, keys::task_collected(3), c.collected);
        write(store, keys::TotalCompleteQuest, 1.0f);
        write(store, keys::CompleteQuestNo, 3);
        open_board(); // a new scene life: the carry-over view
        EXPECT_TRUE(log.contains("Task3"));
        EXPECT_EQ(shown(3, 3, kCollect), c.collected == 0);
        EXPECT_EQ(shown(3, 3, kDone), c.collected == 1);
        EXPECT_FALSE(shown(3, 3, kPending));
        EXPECT_EQ(board().RewardCoinsTask3, 150) << "the carry-over view loads the day's rewards";
        EXPECT_EQ(board().Task3Target, 15);
        EXPECT_EQ(progress(3, 3), "15 / 15");
        board().GetReward(3);
        EXPECT_EQ(pref(keys::Cash), c.coins_after);
        EXPECT_EQ(pref(keys::Diamond), c.collected ? 0 : 30);
        EXPECT_FALSE(shown(3, 3, kCollect));
        EXPECT_TRUE(shown(3, 3, kDone));
    }
}

// At a day change the board first pays completed tasks that were not collected, at the old day's
// rates, then clears the marks and distances for the new day.
TEST_F(QuestBoard, NewQuestDayPaysWhatNobodyCollectedOnceAndOpensItsTasksAfresh) {
    write(store, keys::DayNo, 2);
    write(store, keys::LastChestOpen, "0"); // run out
    for (int task = 1; task <= 5; ++task) {
        write(store, keys::task_completed(task), 1);
        // The remainder marks the odd tasks 1, 3 and 5 as collected.
        write(store, keys::task_collected(task), task % 2); // 2 and 4 were never collected
    }
    write(store, keys::TotalCompleteQuest, 5.0f);
    write(store, keys::CompleteQuestNo, 5);
    write(store, keys::Distance2, 2600.0f);
    write(store, keys::Distance5, 5200.0f);
    write(store, keys::Cash, 1000);
    write(store, keys::FoxKilled, 40);
    write(store, keys::AnimalsKilled, 39);
    open_board();
    EXPECT_EQ(pref(keys::DayNo), 3);
    // The amounts belong to day 2 even though the day already reads 3, so the payment can't use
    // the new day's rewards.
    EXPECT_EQ(pref(keys::Cash), 1000 + 200 + 200) << "day 2's rewards of tasks 2 and 4";
    EXPECT_EQ(pref(keys::Diamond), 50 + 40);
    EXPECT_EQ(text_at("/Hud/CashText"), "1400");
    for (int task = 1; task <= 5; ++task) {
        EXPECT_EQ(pref(keys::task_completed(task)), 0) << task;
        EXPECT_EQ(pref(keys::task_collected(task)), 0) << task;
        EXPECT_TRUE(shown(3, task, kPending)) << task;
        EXPECT_FALSE(shown(3, task, kDone)) << task;
        EXPECT_FALSE(shown(3, task, kCollect)) << task;
    }
    EXPECT_FLOAT_EQ(pref(keys::TotalCompleteQuest), 0.0f);
    EXPECT_FLOAT_EQ(pref(keys::Distance2), 0.0f);
    EXPECT_EQ(pref(keys::FoxKilled), 40) << "kill counters stay all-time";
    // Progress is the all-time counter less its value when the day began: 40 less 40 here, and 41
    // less 40 after the next kill.
    EXPECT_EQ(progress(3, 1), "0 / 12") << "the day counts the kills made since it began";
    EXPECT_EQ(progress(3, 4), "0 / 40");

    write(store, keys::FoxKilled, 41);
    // The all-time count now equals day 3's target of 40. The task must stay open, since only one
    // of those kills was made today.
    write(store, keys::AnimalsKilled, 40);
    board().UpdateTaskWithKills();
    EXPECT_EQ(progress(3, 1), "1 / 12");
    EXPECT_EQ(progress(3, 4), "1 / 40");
    EXPECT_EQ(pref(keys::task_completed(1)), 0);
    EXPECT_EQ(pref(keys::task_completed(4)), 0);

    // Neither new task was completed, and the earlier payment left no marks behind, so the cash
    // stays at 1400.
    clock.advance_seconds(86401.0); // the next day change finds nothing left to pay
    frames(1);
    EXPECT_EQ(pref(keys::DayNo), 4);
    EXPECT_EQ(pref(keys::Cash), 1400);
}

TEST_F(QuestBoard, AProfileWithoutDayBaselinesCountsFromTheKillsOnRecord) {
    day_started_now(3);
    // -1 stands for a baseline that was never stored. Zero would not do, because it is a valid
    // start for a new profile.
    for (const char* counter : {"QuestStartFoxKilled", "QuestStartDeerKilled", "QuestStartAnimalsKilled"})
        store.set_int(counter, -1); // as written before the board kept baselines
    write(store, keys::FoxKilled, 40);
    write(store, keys::AnimalsKilled, 45);
    open_board();
    EXPECT_EQ(progress(3, 1), "0 / 12");
    EXPECT_EQ(progress(3, 4), "0 / 40");
    // The board fills in the missing baseline from the present counter when it opens. Without
    // that, 40 old kills would at once pass the target of 12.
    EXPECT_EQ(pref(keys::quest_start(keys::FoxKilled)), 40);
    EXPECT_EQ(pref(keys::task_completed(1)), 0) << "no task completes on old kills";
    write(store, keys::FoxKilled, 41);
    board().UpdateTaskWithKills();
    EXPECT_EQ(progress(3, 1), "1 / 12");
}

// The frame length must not show in the result: 600 steps of 1/60 s and 300 of 1/30 s both have to
// give 50.
TEST_F(QuestBoard, TenSecondsOfDraggingAddExactlyFiftyAtAnyFrameRate) {
    for (int fps : {60, 30}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        fresh_profile();
        day_started_now(2);
        open_board();
        OnScreenJoystick::drag_flag = true;
        for (int frame = 0; frame < 10 * fps; ++frame)
            engine.step(1.0 / fps);
        OnScreenJoystick::drag_flag = false;
        // Compared exactly on purpose. Neither step length is exact in binary, and a sum that
        // drifted just below 50 would show as 49 in the truncated text below.
        EXPECT_EQ(pref(keys::Distance2), 50.0f);
        EXPECT_EQ(pref(keys::Distance5), 50.0f);
        EXPECT_EQ(progress(2, 2), "50 / 2500");
    }
}

TEST_F(QuestBoard, MissingDaysRowsAndRowPartsAreSkipped) {
    struct Case {
        const char* name;
        // The three numbers are the day nodes, the rows in each day and the parts in each row.
        Shape shape;
        int stored_day;
        const char* task1_text; // nullptr: the row has no progress text
        bool day_missing;       // logged
        int coins_after;
    };
    // Missing nodes cost only their display: task 1 still completes with 12 kills and pays 150.
    // Day 9 has nodes missing and no table entry either, so its task is marked completed but pays
    // nothing.
    const Case cases[] = {{"rows without collect controls", {4, 5, 3}, 2, "12 / 10", false, 150},
                          {"two rows a day", {4, 2, 5}, 2, "12 / 10", false, 150},
                          {"rows without progress texts", {4, 5, 2}, 2, nullptr, false, 150},
                          {"empty rows", {4, 5, 0}, 2, nullptr, false, 150},
                          {"two day nodes", {2, 5, 5}, 3, nullptr, true, 150},
                          {"no day nodes", {0, 5, 5}, 2, nullptr, true, 150},
                          {"a day beyond the table: no targets, no rewards", {4, 5, 5}, 9, nullptr, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_profile();
        day_started_now(c.stored_day);
        write(store, keys::FoxKilled, 12);
        open_board(kCareScene, c.shape);
        DailyQuestScript& q = board();
        q.UpdateTaskWithKills();
        // Goes one or two past each end of 1 to 5, so that numbers with no row or no task are
        // tried against every shape.
        for (int task = -1; task <= 6; ++task)
            q.GetReward(task);
        q.CollectBtnTrue();
        frames(2);
        EXPECT_EQ(pref(keys::task_completed(1)), 1);
        EXPECT_EQ(pref(keys::Cash), c.coins_after);
        if (c.task1_text) {
            ASSERT_NE(q.TargertText1.get(), nullptr);
            EXPECT_EQ(q.TargertText1.get()->text, c.task1_text);
        } else {
            EXPECT_EQ(q.TargertText1.get(), nullptr);
        }
        // Compared both ways: the message has to appear when the day's node is missing and stay
        // away when only rows or their parts are.
        EXPECT_EQ(log.contains("DailyQuestScript: no node for quest day " + std::to_string(c.stored_day)),
                  c.day_missing);
    }
}

TEST_F(QuestBoard, ReflectsEveryFieldAndKeepsTheTickStampReadOnly) {
    // The list fixes the order as well as the spelling. Fields are reached by these exact strings,
    // odd spellings included, so renaming or moving one changes what reflection offers.
    const char* names[] = {"chestTimer",
                           "TimeInMintues",
                           "lastChestOpen",
                           "TotalDays",
                           "DayNo",
                           "CompleteQuestNo",
                           "TotalCompleteQuest",
                           "CurrentDay",
                           "Cash",
                           "Diamond",
                           "TargertText1",
                           "TargertText2",
                           "TargertText3",
                           "TargertText4",
                           "TargertText5",
                           "Task1Completed",
                           "Task2Completed",
                           "Task3Completed",
                           "Task4Completed",
                           "Task5Completed",
                           "Task1Target",
                           "Task3Target",
                           "Task4Target",
                           "CurrentTask1",
                           "CurrentTask3",
                           "CurrentTask4",
                           "CurrentTask2",
                           "CurrentTask5",
                           "Task2Target",
                           "Task5Target",
                           "RewardCoinsTask1",
                           "RewardCoinsTask2",
                           "RewardCoinsTask3",
                           "RewardCoinsTask4",
                           "RewardCoinsTask5",
                           "RewardDiamondTask1",
                           "RewardDiamondTask2",
                           "RewardDiamondTask3",
                           "RewardDiamondTask4",
                           "RewardDiamondTask5"};
    const TypeInfo& type = type_of<DailyQuestScript>();
    // Stops on a different count, because the loop below indexes both lists together.
    ASSERT_EQ(type.fields.size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(type.fields[i].name, names[i]);

    open_board();
    const FieldInfo* stamp = type.find_field("lastChestOpen");
    ASSERT_NE(stamp, nullptr);
    // The stamp is offered as decimal text, not as a number, in the same form that the profile
    // stores.
    EXPECT_EQ(*stamp->get(board()).as<std::string>(), tick_text(kNow));
    // Writing through reflection throws, so the day timer can't be moved by setting this field by
    // name.
    EXPECT_THROW(stamp->set(board(), Value(std::string("5"))), ValueError);
    // These are looked up by name at run time, so a renamed method would still compile and be
    // missed only here.
    for (const char* op : {"UpdateTaskWithKills", "CollectBtnTrue", "GetReward", "HideAllDays",
                           "SetQuestTaskDayWaise", "isChestReady"})
        EXPECT_NE(type.find_operation(op), nullptr) << op;
}

} // namespace
} // namespace yearling::testing
