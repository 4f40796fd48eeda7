#pragma once
// DailyQuestScript: the daily quest board. Four quest days of five tasks each (kills for tasks 1, 3 and 4,
// distance run with the stick dragged for tasks 2 and 5); the day moves on when the day timer runs out, and
// after day 4 comes day 1. All lasting state is in the profile; the fields are working copies. Each kill of a
// counted kind (the "animal killed" event) runs UpdateTaskWithKills, so an active board in the gameplay scene
// counts kills and distance; a board in the care scene shows and pays the tasks.
//
// Scene shape: each TotalDays node holds five task rows (child i is task i+1); a row's child 1 is the
// pending mark, child 2 the progress text, child 3 the done mark, child 4 the collect control (GetReward n).
// Missing days, rows or row parts are skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"
#include "platform/core/static_event.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

struct QuestDay;
struct AnimalKilled;
template <class T> struct ProfileKey;
using IntKey = ProfileKey<std::int32_t>;

class DailyQuestScript final : public BehaviourOf<DailyQuestScript> {
public:
    static constexpr const char* type_name = "DailyQuestScript";
    static void describe(TypeBuilder<DailyQuestScript>& type);

    static constexpr int kTaskCount = 5;
    static constexpr float kUnitsPerDragSecond = 5.0f;

    // --- filled by the scene (names as the scene files spell them), then working copies
    Handle<Text> chestTimer;             // time left until the next quest day
    float TimeInMintues = 1440.0f;       // length of a quest day
    std::vector<Handle<Node>> TotalDays; // entry d-1 is day d
    int DayNo = 0;
    int CompleteQuestNo = 0;
    float TotalCompleteQuest = 0.0f;
    Handle<Node> CurrentDay;
    int Cash = 0;
    int Diamond = 0;
    Handle<Text> TargertText1;
    Handle<Text> TargertText2;
    Handle<Text> TargertText3;
    Handle<Text> TargertText4;
    Handle<Text> TargertText5;
    int Task1Completed = 0;
    int Task2Completed = 0;
    int Task3Completed = 0;
    int Task4Completed = 0;
    int Task5Completed = 0;
    int Task1Target = 0;
    int Task3Target = 0;
    int Task4Target = 0;
    int CurrentTask1 = 0;
    int CurrentTask3 = 0;
    int CurrentTask4 = 0;
    float CurrentTask2 = 0.0f;
    float CurrentTask5 = 0.0f;
    float Task2Target = 0.0f;
    float Task5Target = 0.0f;
    int RewardCoinsTask1 = 0;
    int RewardCoinsTask2 = 0;
    int RewardCoinsTask3 = 0;
    int RewardCoinsTask4 = 0;
    int RewardCoinsTask5 = 0;
    int RewardDiamondTask1 = 0;
    int RewardDiamondTask2 = 0;
    int RewardDiamondTask3 = 0;
    int RewardDiamondTask4 = 0;
    int RewardDiamondTask5 = 0;

    // --- operations
    void UpdateTaskWithKills();           // re-reads progress, completes reached tasks in order 1..5, texts
    void CollectBtnTrue();                // the collect control of the task completed last
    void GetReward(int val);              // pays task val once (completed, not yet collected); then ad
    void HideAllDays();                   // shows only the stored day's node and sets it up
    void SetQuestTaskDayWaise(int DayNo); // fresh set-up, or the carry-over view once a task completed
    bool isChestReady();                  // moves to the next day when the day timer has run out

    std::uint64_t last_chest_open() const { return lastChestOpen; } // ticks of the last day change
    float seconds_left() const; // of the day timer; below 0 once it has run out

protected:
    void awake() override;
    void on_destroy() override;
    void start() override;
    void update() override;

private:
    void load_day(const QuestDay& day, bool with_rewards); // counters from the profile, targets, rewards
    void read_task_flags();
    void carry_over_view(int day);
    void fresh_set_up(int day);
    void complete_task(int task);
    void start_new_day();                 // clears the finished day's progress in the profile and the fields
    void pay_unclaimed(int finished_day); // completed tasks nobody collected, from that day's row
    void take_baselines(const QuestDay& day); // the day's kill tasks count from the counters as they are now
    int kills_since_day_began(const IntKey& counter);
    void show_progress_texts();
    void show_distance_texts();
    void refresh_currency_texts();
    void show_finished(int task); // collect control while completed and unpaid, else the done mark

    Node* row(int task) const; // task row of CurrentDay; nullptr when missing
    Node* row_part(int task, std::size_t part) const;
    void set_row_part(int task, std::size_t part, bool shown);
    int& flag_of(int task);
    Handle<Text>& text_of(int task);
    bool collected(int task) const;

    std::uint64_t lastChestOpen = 0; // parsed from "LastChestOpen"
    StaticEvent<const AnimalKilled&>::Connection kills_;
    double run2_ = 0.0; // the distances, summed in double so that many small frames add up exactly
    double run5_ = 0.0;
};

} // namespace yearling
