// The quest notices: a completed task shows over the HUD for a while; rewards paid at a day change show
// over the HUD and stay on the board.
#include <gtest/gtest.h>

#include "platform/engine_fixture.hpp"
#include "profile/game_events.hpp"
#include "quests/quest_notice.hpp"

namespace yearling::testing {
namespace {

class QuestNoticeTest : public EngineTest {
protected:
    QuestNoticeTest() {
        types.add<QuestNotice>();
        scene([&](Scene& s) {
            Node& board = s.root().create_child("Board");
            QuestNotice& notice = board.add_component<QuestNotice>();
            Node& hud = board.create_child("Hud");
            hud.set_active(false);
            notice.HudNotice = &hud.add_component<Text>();
            Node& line = board.create_child("BoardLine");
            line.set_active(false);
            notice.BoardNotice = &line.add_component<Text>();
            notice.ShowSeconds = 2.0f;
        });
    }
    Node& hud() { return node("/Board/Hud"); }
    const std::string& hud_text() { return hud().get_component<Text>()->text; }
};

TEST_F(QuestNoticeTest, ACompletedTaskShowsOverTheHudForItsTimeAndALaterOneStartsItAgain) {
    GameEvents::of(engine).quest_task_completed.raise({3, 2});
    EXPECT_TRUE(hud().active_self());
    EXPECT_EQ(hud_text(), "Daily quest 3 complete! Collect it on the quest board.");
    frames(60); // 1 s
    GameEvents::of(engine).quest_task_completed.raise({5, 2});
    frames(90); // 1.5 s after the second: the first one's hide was replaced
    EXPECT_TRUE(hud().active_self());
    frames(31);
    EXPECT_FALSE(hud().active_self());
    EXPECT_FALSE(node("/Board/BoardLine").active_self()) << "a completion is not a payment";
}

TEST_F(QuestNoticeTest, RewardsPaidAtTheDayChangeShowOnTheHudAndStayOnTheBoard) {
    GameEvents::of(engine).quest_rewards_paid.raise({400, 90});
    EXPECT_EQ(hud_text(), "Yesterday's quests: +400 coins, +90 diamonds");
    Node& line = node("/Board/BoardLine");
    EXPECT_TRUE(line.active_self());
    EXPECT_EQ(line.get_component<Text>()->text, "Yesterday's quests: +400 coins, +90 diamonds");
    frames(180);
    EXPECT_FALSE(hud().active_self());
    EXPECT_TRUE(line.active_self());
}

} // namespace
} // namespace yearling::testing
