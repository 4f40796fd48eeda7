// The level selection panel: locks from "totalLevels" each time it opens, its analytics event, and a level
// press that stores the level and loads the gameplay scene 5 s of game time later.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "campaign/level_selection_script.hpp"
#include "game_registry.hpp"
#include "platform/engine_fixture.hpp"
#include "platform/scene_files/scene_content.hpp"
#include "platform/services/analytics.hpp"
#include "profile/profile_keys.hpp"

namespace yearling::testing {
namespace {

// Checks a level selection panel built in a small scene of its own: opening it reads the stored
// level total, sets the lock nodes and sends one analytics event. A test writes the profile store
// first, then opens or reopens the panel and compares the locks with a computed row. Presses are
// followed through their delay by counting frames, 60 to a second, until the engine reports the
// gameplay scene. build() can be called again inside a test for a fresh panel.
const AnalyticsEvent kOpened{ProgressionStatus::Start, "LevelSelection Screen 3"};

class LevelSelection : public EngineTest {
protected:
    LevelSelection() {
        register_game_types(types);
        BuildTable table;
        table.add({0, "MainMenu", "Care.json"});
        table.add({1, "Gameplay", "Field.json"});
        use_content(engine, std::filesystem::path(YEARLING_TEST_DATA_DIR) / "menu", std::move(table));
        build(LevelSelectionScript::kLevelCount);
    }

    // The panel starts hidden, as in the care scene; its locks start in the state opposite to the one the
    // default profile asks for, so a refresh that skips an entry shows.
    void build(int lock_count) {
        scene([&](Scene& s) {
            Node& panel = s.root().create_child("Panel");
            // Hidden before the script is added, so the opening work waits for open(), when the
            // locks and the loading node are already assigned.
            panel.set_active(false);
            LevelSelectionScript& script = panel.add_component<LevelSelectionScript>();
            for (int k = 1; k <= lock_count; ++k) {
                Node& lock = panel.create_child("Lock" + std::to_string(k));
                lock.set_active(k == 1);
                script.locks.emplace_back(lock);
            }
            Node& loading = s.root().create_child("Loading");
            loading.set_active(false);
            script.Loading = loading;
        });
    }
    Node& panel() { return node("/Panel"); }
    LevelSelectionScript& script() { return *panel().get_component<LevelSelectionScript>(); }
    void open() { panel().set_active(true); }
    void reopen() {
        panel().set_active(false);
        panel().set_active(true);
    }
    // Follows each of the script's handles unchecked, so it suits lists whose nodes are all alive.
    // Element 0 is level 1.
    std::vector<bool> locked() {
        std::vector<bool> out;
        for (const Handle<Node>& lock : script().locks)
            out.push_back(lock.get()->active_self());
        return out;
    }
    long opened_events() {
        const std::vector<AnalyticsEvent> sent = engine.analytics().sent();
        return std::count(sent.begin(), sent.end(), kOpened);
    }
};

// Builds the expected row, true meaning locked: locked_above(4) gives four false entries, then
// true up to kLevelCount. Zero locks the whole row; a number at or past kLevelCount locks nothing.
std::vector<bool> locked_above(int open) {
    std::vector<bool> out;
    for (int k = 1; k <= LevelSelectionScript::kLevelCount; ++k)
        out.push_back(k > open);
    return out;
}

TEST_F(LevelSelection, OpeningLocksEveryLevelAboveTotalLevels) {
    struct Case {
        std::optional<int> total_levels; // nullopt: never written
        std::vector<bool> locked;
    };
    // The unset case comes before the first write to the key, as the loop does not remove a value
    // once written. A negative total has to lock the whole row just as 0 does.
    const Case cases[] = {
        {std::nullopt, locked_above(1)},
        {0, locked_above(0)},
        {-3, locked_above(0)},
        {1, locked_above(1)},
        {4, locked_above(4)},
        {10, locked_above(10)},
        {11, locked_above(10)},
    };
    for (const Case& c : cases) {
        const std::string name = c.total_levels ? std::to_string(*c.total_levels) : "unset";
        build(LevelSelectionScript::kLevelCount);
        if (c.total_levels) write(store, keys::totalLevels, *c.total_levels);
        open();
        EXPECT_EQ(locked(), c.locked) << "totalLevels " << name;
    }
}

TEST_F(LevelSelection, ReopeningAppliesTheLocksAgainFromTheProfile) {
    open();
    EXPECT_EQ(locked(), locked_above(1));
    write(store, keys::totalLevels, 6);
    EXPECT_EQ(locked(), locked_above(1)) << "nothing changes while the panel stays open";
    reopen();
    EXPECT_EQ(locked(), locked_above(6));
}

TEST_F(LevelSelection, EachOpeningSendsTheEventOnce) {
    EXPECT_EQ(opened_events(), 0) << "the hidden panel sends nothing";
    open();
    frames(3);
    EXPECT_EQ(opened_events(), 1);
    reopen();
    EXPECT_EQ(opened_events(), 2);
    EXPECT_EQ(engine.analytics().sent().size(), 2u);
}

TEST_F(LevelSelection, OpeningRestoresNormalSpeed) {
    engine.set_time_scale(0.0f);
    // No frame runs before the check, so the speed has to be restored during activation itself.
    open();
    EXPECT_EQ(engine.time_scale(), 1.0f);
}

TEST_F(LevelSelection, ShortOrGappedLockListsDoNoHarm) {
    struct Case {
        int lock_count;
        int total_levels;
    };
    const Case cases[] = {{0, 1}, {3, 1}, {3, 2}, {3, 11}, {9, 0}};
    for (const Case& c : cases) {
        build(c.lock_count);
        write(store, keys::totalLevels, c.total_levels);
        open();
        const std::vector<bool> all = locked_above(c.total_levels);
        // The row is cut to the number of locks: 3 locks with a total of 2 give false, false,
        // true. lock_count must not exceed kLevelCount, or the cut would run past the row.
        EXPECT_EQ(locked(), std::vector<bool>(all.begin(), all.begin() + c.lock_count))
            << c.lock_count << " locks, totalLevels " << c.total_levels;
    }
    // An entry whose node is gone is skipped; the others still follow the profile.
    build(LevelSelectionScript::kLevelCount);
    // With Lock3 gone, the checks below look up its neighbours by path instead of calling
    // locked(). Lock6 starts inactive, so finding it active shows that the refresh went on past
    // the gap.
    engine.destroy(node("/Panel/Lock3"));
    frames(1);
    write(store, keys::totalLevels, 5);
    open();
    EXPECT_FALSE(node("/Panel/Lock4").active_self());
    EXPECT_TRUE(node("/Panel/Lock6").active_self());
}

TEST_F(LevelSelection, ALevelPressStoresItAtOnceAndLoadsTheGameplaySceneFiveSecondsLater) {
    open();
    frames(1);
    script().LevelButtonClicked(3);
    EXPECT_EQ(read(store, keys::CurrentLevel), 3);
    EXPECT_TRUE(node("/Loading").active_self());
    frames(299); // 4.98 s
    EXPECT_EQ(engine.scene().name(), "Test");
    EXPECT_FALSE(engine.load_pending()) << "requested before 5 s";
    frames(2); // past 5.0 s, and the frame that performs the load
    EXPECT_EQ(engine.scene().name(), "Gameplay");
    EXPECT_EQ(engine.scene().build_index(), 1);
}

TEST_F(LevelSelection, ASecondPressWithinTheDelayLeavesTheLastLevelForTheGameplayScene) {
    open();
    script().LevelButtonClicked(3);
    frames(120);
    script().LevelButtonClicked(7);
    EXPECT_EQ(read(store, keys::CurrentLevel), 7);
    // 120 + 181 frames make 5.02 s since the first press but 3.02 s since the second, so the first
    // press brings the load, with level 7 already stored.
    frames(181); // the first call's 5 s
    EXPECT_EQ(engine.scene().name(), "Gameplay");
    EXPECT_EQ(read(store, keys::CurrentLevel), 7);
}

TEST_F(LevelSelection, LoadLevelLeavesAPausedSceneAtNormalSpeed) {
    engine.set_time_scale(0.0f);
    script().LoadLevel();
    EXPECT_EQ(engine.time_scale(), 1.0f);
    // One frame is enough, as LoadLevel has no five-second wait of its own.
    frames(1);
    EXPECT_EQ(engine.scene().name(), "Gameplay");
}

TEST_F(LevelSelection, APressWithoutALoadingPanelStillLoads) {
    script().Loading.reset();
    open();
    script().LevelButtonClicked(4);
    EXPECT_EQ(read(store, keys::CurrentLevel), 4);
    frames(301);
    EXPECT_EQ(engine.scene().name(), "Gameplay");
}

} // namespace
} // namespace yearling::testing
