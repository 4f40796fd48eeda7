#pragma once
// A quest board built in code: four days of five task rows (caption, pending mark, progress text, done
// mark, collect control), the day timer text, and a disabled scene controller whose coin and diamond texts
// the reward refreshes. Marks start in the state a broken set-up would leave alone, so each check can fail.
#include <string>

#include "campaign/gameplay_handler_script.hpp"
#include "menu/main_menu_script.hpp"
#include "platform/ads/recording_ads_client.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/engine_fixture.hpp"
#include "profile/profile_keys.hpp"
#include "quests/daily_quest_script.hpp"
#include "quests/quest_days.hpp"

namespace yearling::testing {

// Row parts by child index.
enum RowPart : std::size_t { kCaption = 0, kPending = 1, kProgress = 2, kDone = 3, kCollect = 4 };

// How much of the board the scene supplies: day nodes, rows per day and parts per row.
struct BoardShape {
    std::size_t days = 4;
    std::size_t rows = 5;
    std::size_t parts = 5;
};

class QuestBoardTest : public EngineTest {
protected:
    static constexpr std::uint64_t kNow = 638'000'000'000'000'000ULL;
    static constexpr int kCareScene = 0;
    static constexpr int kGameplayScene = 1;

    QuestBoardTest() {
        clock.fix(kNow);
        types.add<DailyQuestScript>();
        OnScreenJoystick::drag_flag = false;
    }
    ~QuestBoardTest() override { OnScreenJoystick::drag_flag = false; }

    using Shape = BoardShape;

    // Builds the scene; the board's start and first update run in the first frame.
    void open_board(int build_index = kCareScene, Shape shape = {}) {
        engine.replace_scene("Test", build_index, [&](Scene& s) { build(s.root(), build_index, shape); });
        frames(1);
    }
    void fresh_profile() { store = MemoryProfileStore{}; } // the engine keeps its reference to the store
    // A profile whose day timer started just now, on the given day, before any of the day's kills.
    void day_started_now(int day) {
        write(store, keys::DayNo, day);
        write(store, keys::LastChestOpen, std::to_string(kNow));
        if (const QuestDay* row = quest_day(day))
            for (const IntKey* counter : {row->task1_counter, row->task3_counter, &keys::AnimalsKilled})
                write(store, keys::quest_start(*counter), 0);
    }

    DailyQuestScript& board() { return *node("/Board").get_component<DailyQuestScript>(); }
    Node* part(int day, int task, std::size_t index) {
        Node* row = engine.find_path("/Board/Day" + std::to_string(day) + "/Task" + std::to_string(task));
        return row ? row->child(index) : nullptr;
    }
    bool shown(int day, int task, std::size_t index) {
        Node* found = part(day, task, index);
        EXPECT_NE(found, nullptr) << "day " << day << " task " << task << " part " << index;
        return found && found->active_self();
    }
    std::string progress(int day, int task) {
        Node* found = part(day, task, kProgress);
        return found ? found->get_component<Text>()->text : "(no progress text)";
    }
    const std::string& text_at(const char* path) { return node(path).get_component<Text>()->text; }
    std::int32_t pref(const IntKey& key) { return read(store, key); }
    float pref(const FloatKey& key) { return read(store, key); }

private:
    static Text& text_child(Node& parent, const char* name) {
        Text& made = parent.create_child(name).add_component<Text>();
        made.text = "unset";
        return made;
    }

    void build(Node& root, int build_index, const Shape& shape) {
        Node& board_node = root.create_child("Board");
        DailyQuestScript& q = board_node.add_component<DailyQuestScript>();
        q.chestTimer = &text_child(board_node, "Timer");
        for (std::size_t d = 1; d <= shape.days; ++d) {
            Node& day = board_node.create_child("Day" + std::to_string(d));
            for (std::size_t t = 1; t <= shape.rows; ++t) {
                Node& row = day.create_child("Task" + std::to_string(t));
                const char* names[] = {"Caption", "Pending", "Progress", "Done", "Collect"};
                for (std::size_t p = 0; p < shape.parts && p < 5; ++p) {
                    Node& made = row.create_child(names[p]);
                    if (p == kProgress) made.add_component<Text>().text = "unset";
                    made.set_active(p == kDone || p == kCollect); // the opposite of a fresh task
                }
            }
            q.TotalDays.push_back(&day);
        }
        Node& hud = root.create_child("Hud");
        if (build_index == kCareScene) {
            MainMenuScript& menu = hud.add_component<MainMenuScript>();
            menu.set_enabled(false); // only its texts are wanted
            menu.CashText = &text_child(hud, "CashText");
            menu.CashTextShop = &text_child(hud, "CashTextShop");
            menu.Diamondtext = &text_child(hud, "Diamondtext");
            menu.DiamondTextShop = &text_child(hud, "DiamondTextShop");
        } else {
            GameplayHandlerScript& gameplay = hud.add_component<GameplayHandlerScript>();
            gameplay.set_enabled(false);
            gameplay.CashText = &text_child(hud, "CashText");
            gameplay.DiamondText = &text_child(hud, "DiamondText");
        }
    }
};

} // namespace yearling::testing
