// DailyQuestScript: progress checks, the collect controls and the rewards.
#include <cmath>

#include "platform/ads/ads_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/widget_helpers.hpp"
#include "profile/game_events.hpp"
#include "profile/held_total.hpp"
#include "profile/profile_keys.hpp"
#include "quests/daily_quest_script.hpp"
#include "quests/quest_days.hpp"

namespace yearling {

namespace {

// Child positions within a task row; daily_quest_script.cpp keeps its own copy of these values,
// and the two must change together.
constexpr std::size_t kPendingMark = 1;
constexpr std::size_t kDoneMark = 3;
constexpr std::size_t kCollect = 4;

constexpr int kCareScene = 0;
constexpr int kGameplayScene = 1;

// Distances show in whole units, truncated toward zero; "+ 0" keeps a -0 from showing its sign.
std::string whole_units(float distance) {
    // A run of 2999.7 shows as 2999, and with whole targets the text reaches 3000 only when the
    // task does too.
    return number_text(std::trunc(distance) + 0.0f);
}

} // namespace

void DailyQuestScript::read_task_flags() {
    for (int task = 1; task <= kTaskCount; ++task)
        flag_of(task) = read(profile(), keys::task_completed(task));
}

// Refreshes the fields from the profile, then completes each task that has reached its target and
// whose flag is still 0. update() calls it on dragged frames, the kill subscription on kills and
// carry_over_view at its end, which is why repeated calls must not complete a task twice.
void DailyQuestScript::UpdateTaskWithKills() {
    const ProfileStore& store = profile();
    DayNo = read(store, keys::DayNo);
    CompleteQuestNo = read(store, keys::CompleteQuestNo);
    TotalCompleteQuest = read(store, keys::TotalCompleteQuest);
    read_task_flags();
    // Passing false leaves the reward fields alone: progress checks need only counters and
    // targets.
    if (const QuestDay* day = quest_day(DayNo)) load_day(*day, false);
    const bool reached[] = {CurrentTask1 >= Task1Target, CurrentTask2 >= Task2Target,
                            CurrentTask3 >= Task3Target, CurrentTask4 >= Task4Target,
                            CurrentTask5 >= Task5Target};
    // When tasks 1 and 3 are reached together, 3 is handled last and CompleteQuestNo ends at 3;
    // each still gets its own collect control along the way.
    for (int task = 1; task <= kTaskCount; ++task)
        if (reached[task - 1] && flag_of(task) == 0) complete_task(task);
    show_progress_texts();
}

// Profile writes come before the event and CollectBtnTrue, which reads the total and the task
// number back from the profile; with older values there it would reveal the wrong row or none.
void DailyQuestScript::complete_task(int task) {
    ProfileStore& store = profile();
    CompleteQuestNo = task;
    write(store, keys::CompleteQuestNo, task);
    TotalCompleteQuest += 1.0f;
    write(store, keys::TotalCompleteQuest, TotalCompleteQuest);
    write(store, keys::task_completed(task), 1);
    flag_of(task) = 1;
    GameEvents::of(engine()).quest_task_completed.raise({task, DayNo});
    CollectBtnTrue();
}

void DailyQuestScript::CollectBtnTrue() {
    const ProfileStore& store = profile();
    TotalCompleteQuest = read(store, keys::TotalCompleteQuest);
    CompleteQuestNo = read(store, keys::CompleteQuestNo);
    const float total = TotalCompleteQuest;
    // Adding 1 at a time keeps small whole floats exact, so these equality tests hold; a total of
    // 0 means there is nothing to collect.
    const bool any_done = total == 1.0f || total == 2.0f || total == 3.0f || total == 4.0f || total == 5.0f;
    const int task = CompleteQuestNo;
    // A collected task returns here, which keeps its collect control from coming back.
    if (!any_done || task < 1 || task > kTaskCount || collected(task)) return;
    set_row_part(task, kPendingMark, false);
    set_row_part(task, kDoneMark, false);
    set_row_part(task, kCollect, true);
}

void DailyQuestScript::GetReward(int val) {
    ProfileStore& store = profile();
    Cash = read(store, keys::Cash);
    Diamond = read(store, keys::Diamond);
    // A task pays once, and only once it is completed: a second press finds it collected.
    const bool payable =
        val >= 1 && val <= kTaskCount && read(store, keys::task_completed(val)) == 1 && !collected(val);
    if (payable) {
        const int coins[] = {RewardCoinsTask1, RewardCoinsTask2, RewardCoinsTask3, RewardCoinsTask4,
                             RewardCoinsTask5};
        const int diamonds[] = {RewardDiamondTask1, RewardDiamondTask2, RewardDiamondTask3,
                                RewardDiamondTask4, RewardDiamondTask5};
        // payable has already limited val to 1 to 5; task 3 takes index 2.
        Cash = add_held(Cash, coins[val - 1]);
        Diamond = add_held(Diamond, diamonds[val - 1]);
        // Marked before SetQuestTaskDayWaise below redraws the rows, because show_finished picks
        // the done mark from this flag.
        write(store, keys::task_collected(val), 1);
        set_row_part(val, kCollect, false);
    }
    refresh_currency_texts();
    // Runs for an unpaid press too, putting back the amounts just read.
    write(store, keys::Cash, Cash);
    write(store, keys::Diamond, Diamond);
    SetQuestTaskDayWaise(DayNo);
    if (engine().ads().interstitial_available()) engine().ads().show_interstitial();
}

void DailyQuestScript::refresh_currency_texts() {
    GameEvents::of(engine()).currency_changed.raise({Cash, Diamond, kAllCurrencyTexts});
}

void DailyQuestScript::show_finished(int task) {
    const bool paid = flag_of(task) != 1 || collected(task); // nothing to collect: shown done
    set_row_part(task, kPendingMark, false);
    set_row_part(task, kDoneMark, paid);
    set_row_part(task, kCollect, !paid);
}

bool DailyQuestScript::collected(int task) const {
    return read(profile(), keys::task_collected(task)) == 1;
}

void DailyQuestScript::show_progress_texts() {
    show_text(TargertText1, number_text(CurrentTask1) + " / " + number_text(Task1Target));
    show_text(TargertText3, number_text(CurrentTask3) + " / " + number_text(Task3Target));
    show_text(TargertText4, number_text(CurrentTask4) + " / " + number_text(Task4Target));
    show_distance_texts();
}

void DailyQuestScript::show_distance_texts() {
    show_text(TargertText2, whole_units(CurrentTask2) + " / " + whole_units(Task2Target));
    show_text(TargertText5, whole_units(CurrentTask5) + " / " + whole_units(Task5Target));
}

} // namespace yearling
