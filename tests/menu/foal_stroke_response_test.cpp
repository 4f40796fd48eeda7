// The stroked foal turns its head while strokes go on and nickers now and then, not on every frame.
#include "menu/grooming_scene.hpp"

namespace yearling::testing {
namespace {

class StrokeAnswer : public GroomingTest {
protected:
    void answer_on_foal() {
        open_care();
        Node& foal = node("/Foal");
        AudioSource& voice = foal.create_child("Voice").add_component<AudioSource>();
        voice.clip = "nicker";
        foal.add_component<FoalStrokeResponse>().nickerSound = &voice;
    }
    bool head_turned() { return node("/Foal").get_component<Animator>()->get_bool("Stroke"); }
};

TEST_F(StrokeAnswer, TheHeadTurnsWhileStrokedAndBackAMomentAfterTheLastStroke) {
    answer_on_foal();
    EXPECT_FALSE(head_turned());
    for (int i = 0; i < 30; ++i) {
        stroke();
        frames(1);
        EXPECT_TRUE(head_turned()) << "frame " << i;
    }
    seconds(0.3);
    EXPECT_TRUE(head_turned());
    seconds(0.15);
    EXPECT_FALSE(head_turned());
}

TEST_F(StrokeAnswer, ItNickersAtTheFirstStrokeAndThenAtMostOnceInTwoAndAHalfSeconds) {
    answer_on_foal();
    for (int i = 0; i < 6 * 60; ++i) { // six seconds of steady stroking
        stroke();
        frames(1);
    }
    EXPECT_EQ(plays_of("nicker"), 3); // at 0, 2.5 and 5 s
}

TEST_F(StrokeAnswer, AFoalWithoutTheStrokeParameterStillAnswersWithItsVoice) {
    answer_on_foal();
    node("/Foal").get_component<Animator>()->parameters = {"Food"};
    stroke();
    frames(1);
    EXPECT_EQ(plays_of("nicker"), 1);
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("has no parameter"), std::string::npos) << line;
}

} // namespace
} // namespace yearling::testing
