/*
 * Runs the quest board from day to day: sets up the stored day, sums distance while the stick is
 * dragged and moves on when the timer expires. start() and each day change go through HideAllDays,
 * which binds the day's node and texts and passes to SetQuestTaskDayWaise; that ends in
 * fresh_set_up or carry_over_view. Both fill the fields with load_day, which reads the profile.
 * Since the methods pass state to each other largely through the profile, new values have to be
 * written there before the next method runs.
 */
#include "quests/daily_quest_script.hpp"

#include <cmath>

#include "platform/controls/on_screen_joystick.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/number_text.hpp"
#include "platform/services/local_clock.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"
#include "profile/tick_stamps.hpp"
#include "quests/quest_days.hpp"
#include "quests/quest_time_text.hpp"

namespace yearling {

namespace {

constexpr std::size_t kPendingMark = 1;
constexpr std::size_t kProgressText = 2;
constexpr std::size_t kDoneMark = 3;
constexpr std::size_t kCollect = 4;

} // namespace

void DailyQuestScript::describe(TypeBuilder<DailyQuestScript>& type) {
    using Q = DailyQuestScript;
    type.field("chestTimer", &Q::chestTimer)
        .field("TimeInMintues", &Q::TimeInMintues)
        // 64-bit ticks do not fit the reflected number kinds: shown as decimal text, set only by the game.
        .property<std::string>(
            "lastChestOpen", [](const Q& q) { return tick_text(q.lastChestOpen); },
            [](Q&, const std::string&) { throw ValueError("lastChestOpen is read-only"); })
        .field("TotalDays", &Q::TotalDays)
        .field("DayNo", &Q::DayNo)
        .field("CompleteQuestNo", &Q::CompleteQuestNo)
        .field("TotalCompleteQuest", &Q::TotalCompleteQuest)
        .field("CurrentDay", &Q::CurrentDay)
        .field("Cash", &Q::Cash)
        .field("Diamond", &Q::Diamond)
        .field("TargertText1", &Q::TargertText1)
        .field("TargertText2", &Q::TargertText2)
        .field("TargertText3", &Q::TargertText3)
        .field("TargertText4", &Q::TargertText4)
        .field("TargertText5", &Q::TargertText5)
        .field("Task1Completed", &Q::Task1Completed)
        .field("Task2Completed", &Q::Task2Completed)
        .field("Task3Completed", &Q::Task3Completed)
        .field("Task4Completed", &Q::Task4Completed)
        .field("Task5Completed", &Q::Task5Completed)
        .field("Task1Target", &Q::Task1Target)
        .field("Task3Target", &Q::Task3Target)
        .field("Task4Target", &Q::Task4Target)
        .field("CurrentTask1", &Q::CurrentTask1)
        .field("CurrentTask3", &Q::CurrentTask3)
        .field("CurrentTask4", &Q::CurrentTask4)
        .field("CurrentTask2", &Q::CurrentTask2)
        .field("CurrentTask5", &Q::CurrentTask5)
        .field("Task2Target", &Q::Task2Target)
        .field("Task5Target", &Q::Task5Target)
        .field("RewardCoinsTask1", &Q::RewardCoinsTask1)
        .field("RewardCoinsTask2", &Q::RewardCoinsTask2)
        .field("RewardCoinsTask3", &Q::RewardCoinsTask3)
        .field("RewardCoinsTask4", &Q::RewardCoinsTask4)
        .field("RewardCoinsTask5", &Q::RewardCoinsTask5)
        .field("RewardDiamondTask1", &Q::RewardDiamondTask1)
        .field("RewardDiamondTask2", &Q::RewardDiamondTask2)
        .field("RewardDiamondTask3", &Q::RewardDiamondTask3)
        .field("RewardDiamondTask4", &Q::RewardDiamondTask4)
        .field("RewardDiamondTask5", &Q::RewardDiamondTask5);
    // isChestReady reads like a query, yet calling it by name can pay rewards and change the day.
    type.operation("UpdateTaskWithKills", &Q::UpdateTaskWithKills)
        .operation("CollectBtnTrue", &Q::CollectBtnTrue)
        .operation("GetReward", &Q::GetReward)
        .operation("HideAllDays", &Q::HideAllDays)
        .operation("SetQuestTaskDayWaise", &Q::SetQuestTaskDayWaise)
        .operation("isChestReady", &Q::isChestReady);
}

void DailyQuestScript::start() {
    lastChestOpen = stored_ticks(profile(), keys::LastChestOpen, log());
    HideAllDays();
}

// The board counts kills while it is in the active scene, enabled or not.
void DailyQuestScript::awake() {
    kills_ = GameEvents::of(engine()).animal_killed.subscribe(*this, [this](const AnimalKilled&) {
        if (node().active_in_hierarchy()) UpdateTaskWithKills();
    });
}

void DailyQuestScript::on_destroy() {
    // The callback captures this board, so the connection must end before the board does.
    kills_.disconnect();
}

void DailyQuestScript::update() {
    if (OnScreenJoystick::drag_flag) {
        // A dt of 0.02 adds 0.1 units, so the 3000 units of day 1 take 600 seconds of dragging.
        const double run = engine().dt() * static_cast<double>(kUnitsPerDragSecond);
        if (Task2Completed == 0) CurrentTask2 = static_cast<float>(run2_ += run);
        if (Task5Completed == 0) CurrentTask5 = static_cast<float>(run5_ += run);
        show_distance_texts();
        // Written before UpdateTaskWithKills, whose load_day takes the distance from the profile;
        // otherwise sync_distance would put the sum back to the last stored value and the run
        // would not grow.
        write(profile(), keys::Distance2, CurrentTask2);
        write(profile(), keys::Distance5, CurrentTask5);
        GameEvents& events = GameEvents::of(engine());
        if (Task2Completed == 0) events.distance_run.raise({2, CurrentTask2});
        if (Task5Completed == 0) events.distance_run.raise({5, CurrentTask5});
        UpdateTaskWithKills();
    }
    if (isChestReady()) return;
    if (Text* timer = chestTimer.get()) timer->text = time_left_text(seconds_left());
}

void DailyQuestScript::HideAllDays() {
    for (const Handle<Node>& day : TotalDays)
        if (Node* node = day.get()) node->set_active(false);
    DayNo = read(profile(), keys::DayNo);
    const bool listed = DayNo >= 1 && static_cast<std::size_t>(DayNo) <= TotalDays.size();
    // Day 3 is entry 2. An unlisted day leaves an empty handle, and row() then returns nullptr, so
    // the steps below touch no row nodes.
    CurrentDay = listed ? TotalDays[static_cast<std::size_t>(DayNo - 1)] : Handle<Node>{};
    if (Node* day = CurrentDay.get()) {
        day->set_active(true);
    } else {
        log().write("DailyQuestScript: no node for quest day " + number_text(DayNo));
    }
    // Texts are bound to the new day's rows before SetQuestTaskDayWaise writes progress into them;
    // a missing row clears its handle instead of keeping the previous day's text.
    for (int task = 1; task <= kTaskCount; ++task) {
        Node* progress = row_part(task, kProgressText);
        text_of(task) = progress ? progress->get_component<Text>() : nullptr;
    }
    SetQuestTaskDayWaise(DayNo);
}

// A non-zero total means at least one task of this day is completed. day selects the table row
// while the nodes come from CurrentDay, so callers pass DayNo to keep the two in step.
void DailyQuestScript::SetQuestTaskDayWaise(int day) {
    TotalCompleteQuest = read(profile(), keys::TotalCompleteQuest);
    if (TotalCompleteQuest != 0.0f) {
        carry_over_view(day);
    } else {
        fresh_set_up(day);
    }
}

// Flags and rewards are loaded first, since show_finished needs the flags and GetReward pays from
// the reward fields. With a total of 1 to 4 this redraws just the completed rows; at 5 it redraws
// all of them.
void DailyQuestScript::carry_over_view(int day) {
    CompleteQuestNo = read(profile(), keys::CompleteQuestNo);
    read_task_flags();
    // The day's rewards are loaded here too, so a task completed in an earlier scene still pays its own.
    if (const QuestDay* row_of_day = quest_day(day)) load_day(*row_of_day, true);
    const float total = TotalCompleteQuest;
    if (total == 1.0f || total == 2.0f || total == 3.0f || total == 4.0f) {
        for (int task = 1; task <= kTaskCount; ++task) {
            if (flag_of(task) != 1) continue;
            log().write("Task" + number_text(task));
            show_finished(task);
        }
    } else if (total == 5.0f) {
        for (int task = 1; task <= kTaskCount; ++task)
            show_finished(task);
    }
    UpdateTaskWithKills();
}

// load_day runs first so the texts show this day's figures. No target check happens here: a task
// already at its target completes on the next kill or dragged frame.
void DailyQuestScript::fresh_set_up(int day) {
    if (const QuestDay* row_of_day = quest_day(day)) load_day(*row_of_day, true);
    show_progress_texts();
    for (int task = 1; task <= kTaskCount; ++task) {
        set_row_part(task, kPendingMark, true);
        set_row_part(task, kDoneMark, false);
        // A new day opens its tasks afresh: a collect control left from the last round of days goes.
        set_row_part(task, kCollect, false);
    }
    CompleteQuestNo = 0;
    write(profile(), keys::CompleteQuestNo, 0);
    write(profile(), keys::TotalCompleteQuest, 0.0f);
}

namespace {
// The stored distance wins unless it is the one the sum already holds.
void sync_distance(double& sum, float& shown, float stored) {
    // Near 3000 a float steps by about 0.00024, so a sum of 3000.0001 is stored as 3000.0; keeping
    // the double saves that fraction. A different stored value, such as one read into a new board,
    // replaces the sum.
    if (static_cast<float>(sum) != stored) sum = stored;
    shown = stored;
}
} // namespace

void DailyQuestScript::load_day(const QuestDay& day, bool with_rewards) {
    const ProfileStore& store = profile();
    CurrentTask1 = kills_since_day_began(*day.task1_counter);
    CurrentTask3 = kills_since_day_began(*day.task3_counter);
    CurrentTask4 = kills_since_day_began(keys::AnimalsKilled);
    sync_distance(run2_, CurrentTask2, read(store, keys::Distance2));
    sync_distance(run5_, CurrentTask5, read(store, keys::Distance5));
    Task1Target = day.task1_target;
    Task2Target = day.task2_target;
    Task3Target = day.task3_target;
    Task4Target = day.task4_target;
    Task5Target = day.task5_target;
    if (!with_rewards) return;
    int* coins[] = {&RewardCoinsTask1, &RewardCoinsTask2, &RewardCoinsTask3, &RewardCoinsTask4,
                    &RewardCoinsTask5};
    int* diamonds[] = {&RewardDiamondTask1, &RewardDiamondTask2, &RewardDiamondTask3, &RewardDiamondTask4,
                       &RewardDiamondTask5};
    // The pointer arrays have five entries, so a day row may hold at most five coin amounts and
    // needs as many diamonds.
    for (std::size_t i = 0; i < day.coins.size(); ++i) {
        *coins[i] = day.coins[i];
        *diamonds[i] = day.diamonds[i];
    }
}

float DailyQuestScript::seconds_left() const {
    const float elapsed = elapsed_milliseconds(tick_text(lastChestOpen), engine().clock().now_ticks());
    // 1440 minutes are 86,400,000 ms; with 86,401,000 elapsed the result is -1.
    return (TimeInMintues * 60000.0f - elapsed) / 1000.0f;
}

// The order matters: unclaimed rewards are paid before start_new_day clears the flags they depend
// on, and DayNo, the zeroed total and the baselines are stored before HideAllDays reads them back.
// One call moves one day however long the board was away, because the timer restarts from now.
bool DailyQuestScript::isChestReady() {
    // Exactly 0 is not yet expired, and the negated test also keeps the day if the value is NaN.
    if (!(seconds_left() < 0.0f)) return false;
    const std::int32_t stored = read(profile(), keys::DayNo);
    pay_unclaimed(stored);
    DayNo = stored >= kQuestDays ? 1 : stored + 1;
    write(profile(), keys::DayNo, DayNo);
    start_new_day();
    if (const QuestDay* day = quest_day(DayNo)) take_baselines(*day);
    HideAllDays();
    lastChestOpen = engine().clock().now_ticks();
    write(profile(), keys::LastChestOpen, tick_text(lastChestOpen));
    return true;
}

void DailyQuestScript::start_new_day() {
    ProfileStore& store = profile();
    for (int task = 1; task <= kTaskCount; ++task) {
        write(store, keys::task_completed(task), 0);
        // A collected flag left at 1 would stop the new day's task from being paid.
        write(store, keys::task_collected(task), 0);
        flag_of(task) = 0;
    }
    write(store, keys::TotalCompleteQuest, 0.0f);
    write(store, keys::CompleteQuestNo, 0);
    write(store, keys::Distance2, 0.0f);
    write(store, keys::Distance5, 0.0f);
    TotalCompleteQuest = 0.0f;
    CompleteQuestNo = 0;
    CurrentTask2 = 0.0f;
    CurrentTask5 = 0.0f;
    run2_ = run5_ = 0.0;
}

// Takes amounts from the table row of the finished day. Day 1 with tasks 1 and 2 completed and
// only task 1 collected pays 120 coins and 20 diamonds. A day outside the table pays nothing.
void DailyQuestScript::pay_unclaimed(int finished_day) {
    const QuestDay* day = quest_day(finished_day);
    if (!day) return;
    ProfileStore& store = profile();
    int coins = 0;
    int diamonds = 0;
    for (int task = 1; task <= kTaskCount; ++task) {
        if (read(store, keys::task_completed(task)) != 1 || read(store, keys::task_collected(task)) == 1)
            continue;
        coins = add_held(coins, day->coins[static_cast<std::size_t>(task - 1)]);
        diamonds = add_held(diamonds, day->diamonds[static_cast<std::size_t>(task - 1)]);
        write(store, keys::task_collected(task), 1); // paid: a second day change finds nothing
    }
    if (coins == 0 && diamonds == 0) return;
    // Holdings are read afresh because the Cash and Diamond fields may lag behind the profile.
    Cash = add_held(read(store, keys::Cash), coins);
    Diamond = add_held(read(store, keys::Diamond), diamonds);
    write(store, keys::Cash, Cash);
    write(store, keys::Diamond, Diamond);
    GameEvents& events = GameEvents::of(engine());
    events.currency_changed.raise({Cash, Diamond, kAllCurrencyTexts});
    events.quest_rewards_paid.raise({coins, diamonds});
}

void DailyQuestScript::take_baselines(const QuestDay& day) {
    ProfileStore& store = profile();
    // These must be the same three counters load_day reads. With RabbitsKilled at 37 the day
    // starts at 0, and at 47 it shows 10.
    for (const IntKey* counter : {day.task1_counter, day.task3_counter, &keys::AnimalsKilled}) {
        write(store, keys::quest_start(*counter), read(store, *counter));
    }
}

int DailyQuestScript::kills_since_day_began(const IntKey& counter) {
    const std::int32_t now = read(profile(), counter);
    std::int32_t start = read(profile(), keys::quest_start(counter));
    if (start < 0) { // a fresh profile, or one from before baselines: the day counts from here
        start = now;
        write(profile(), keys::quest_start(counter), now);
    }
    // A counter below its baseline shows 0 rather than a negative count.
    return now > start ? now - start : 0;
}

Node* DailyQuestScript::row(int task) const {
    Node* day = CurrentDay.get();
    if (!day || task < 1 || task > kTaskCount) return nullptr;
    return day->child(static_cast<std::size_t>(task - 1));
}

Node* DailyQuestScript::row_part(int task, std::size_t part) const {
    Node* task_row = row(task);
    return task_row ? task_row->child(part) : nullptr;
}

void DailyQuestScript::set_row_part(int task, std::size_t part, bool shown) {
    if (Node* node = row_part(task, part)) node->set_active(shown);
}

// task must be 1 to 5, which the callers' loops ensure; the reference lets them set the field
// itself.
int& DailyQuestScript::flag_of(int task) {
    int* flags[] = {&Task1Completed, &Task2Completed, &Task3Completed, &Task4Completed, &Task5Completed};
    return *flags[task - 1];
}

Handle<Text>& DailyQuestScript::text_of(int task) {
    Handle<Text>* texts[] = {&TargertText1, &TargertText2, &TargertText3, &TargertText4, &TargertText5};
    return *texts[task - 1];
}

} // namespace yearling
