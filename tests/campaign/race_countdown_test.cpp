// A race starts from a count of 3: neither the rival nor the player's horse moves before "Go!"; other levels
// have no count, but their horse too stands still until play begins.
#include <string>
#include <vector>

#include "campaign/hud_scene.hpp"

namespace yearling::testing {
namespace {

class RaceCountdownTest : public HudTest {
protected:
    std::string count_text() { return text_of("/Canvas/HUD/Countdown"); }
    bool count_shown() { return shown("/Canvas/HUD/Countdown"); }
};

TEST_F(RaceCountdownTest, NeitherHorseMovesBeforeGo) {
    for (const int level : {3, 8, 10}) {
        SCOPED_TRACE(level);
        open(level);
        Node& ai = rival(level);
        Node& player = node("/Player");
        const glm::vec3 rival_start = ai.position();
        const glm::vec3 player_start = player.position();
        engine.input().set_key(Key::Up, true);
        frames(30); // behind the objective dialog the horse is held too
        EXPECT_EQ(player.position(), player_start);
        play();
        locomotion().Jump(); // the jump button while held: no jump now, none stored for "Go!"
        struct Moment {
            int frames; // run before looking
            const char* text;
        };
        // Each number stands for a second (within a frame or two of the count's own start).
        const Moment moments[] = {{1, "3"}, {57, "3"}, {4, "2"}, {56, "2"}, {4, "1"}, {56, "1"}};
        for (const Moment& m : moments) {
            frames(m.frames);
            EXPECT_TRUE(count_shown());
            EXPECT_EQ(count_text(), m.text);
            EXPECT_FALSE(countdown().released());
            EXPECT_EQ(ai.position(), rival_start);
            EXPECT_EQ(player.position(), player_start);
        }
        frames(4); // three seconds after play began
        EXPECT_EQ(count_text(), "Go!");
        EXPECT_TRUE(countdown().released());
        frames(10);
        EXPECT_FLOAT_EQ(player.position().y, player_start.y);
        EXPECT_GT(glm::distance(ai.position(), rival_start), 0.5f);
        EXPECT_GT(glm::distance(player.position(), player_start), 0.5f);
        frames(60); // "Go!" fades after a moment
        EXPECT_FALSE(count_shown());
        engine.input().set_key(Key::Up, false);
    }
}

TEST_F(RaceCountdownTest, APauseHoldsTheCount) {
    open(8);
    play();
    frames(30);
    engine.set_time_scale(0.0f);
    frames(600);
    EXPECT_EQ(count_text(), "3");
    EXPECT_FALSE(countdown().released());
    engine.set_time_scale(1.0f);
    frames(160);
    EXPECT_TRUE(countdown().released());
}

TEST_F(RaceCountdownTest, OtherLevelsHoldTheHorseBehindTheDialogsAndStartAtOnce) {
    for (const int level : {1, 4, 6}) {
        SCOPED_TRACE(level);
        open(level);
        Node& player = node("/Player");
        const glm::vec3 start = player.position();
        engine.input().set_key(Key::Up, true);
        frames(30); // keys behind the objective dialog move nothing
        EXPECT_EQ(player.position(), start);
        EXPECT_FALSE(countdown().released());
        play();
        frames(10);
        engine.input().set_key(Key::Up, false);
        EXPECT_TRUE(countdown().released());
        EXPECT_FALSE(count_shown());
        EXPECT_GT(glm::distance(player.position(), start), 0.3f);
    }
}

TEST_F(RaceCountdownTest, WithoutACountdownTheRivalRunsWhenPlayBegins) {
    open(8);
    RivalRunner& runner = *rival(8).get_component<RivalRunner>();
    runner.countdown = Handle<RaceCountdown>();
    const glm::vec3 start = rival(8).position();
    play();
    frames(10);
    EXPECT_TRUE(runner.running());
    EXPECT_GT(glm::distance(rival(8).position(), start), 0.5f);
}

} // namespace
} // namespace yearling::testing
