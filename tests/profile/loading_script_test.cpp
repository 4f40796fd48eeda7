// The loading panel: its bar filling while loading, and the message sequence.
#include "platform/engine_fixture.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "profile/loading_script.hpp"

namespace yearling::testing {
namespace {

// Builds a small loading panel and steps the engine to check the bar's growth and the timed
// messages. The tests count in frames of a sixtieth of a second, so 60 frames are one second.
// LoadingScript drives the bar while its isloading flag is set and the panel is active;
// start_sequence runs the messages beside it, and at the end hides the panel and clears the flag.
class LoadingPanel : public EngineTest {
protected:
    // The panel as the scenes lay it out: the bar at child 0 of child 0, the message text beside it.
    void open(bool active, float fill_amount) {
        scene([&](Scene& s) {
            Node& panel = s.root().create_child("Loading");
            panel.set_active(active);
            panel.create_child("Frame").create_child("Bar").add_component<Image>().set_fill_amount(
                fill_amount);
            Node& message = panel.create_child("Message");
            message.add_component<Text>();
            // Added last, when the bar and the text it works on already exist.
            panel.add_component<LoadingScript>().LoadingText = &message;
        });
    }
    LoadingScript& script() { return *node("/Loading").get_component<LoadingScript>(); }
    float fill() { return node("/Loading/Frame/Bar").get_component<Image>()->fill_amount(); }
    const std::string& message() { return node("/Loading/Message").get_component<Text>()->text; }
};

TEST_F(LoadingPanel, EmptyBarFillsAtAFifthPerSecondAndIsFullAfterFiveSeconds) {
    open(true, 0.0f);
    EXPECT_FALSE(script().isloading) << "false until the first run";
    struct Step {
        int frames;
        float fill;
    };
    // Frames add up over the steps: 150 frames are 2.5 s and give 0.5, 300 are 5 s and give 1.0,
    // and a further second adds nothing.
    const Step steps[] = {{1, 0.2f / 60.0f}, {149, 0.5f}, {150, 1.0f}, {60, 1.0f}};
    for (const Step& s : steps) {
        frames(s.frames);
        EXPECT_TRUE(script().isloading);
        EXPECT_NEAR(fill(), s.fill, 1e-5f) << "after " << engine.time() << " s";
    }
    EXPECT_EQ(fill(), 1.0f) << "held at full";
}

TEST_F(LoadingPanel, BarStandsStillWhileNotLoadingOrHiddenAndShowingDoesNotResetIt) {
    open(true, 0.4f);
    // The first run sets isloading, so it has to happen before the flag is cleared below. It also
    // adds one frame's growth, 0.2 / 60.
    frames(1);
    script().isloading = false;
    frames(60);
    EXPECT_NEAR(fill(), 0.4f + 0.2f / 60.0f, 1e-6f);

    script().isloading = true;
    node("/Loading").set_active(false);
    // The flag is on again here, so the bar stands still only because the panel is inactive.
    frames(60);
    const float kept = fill();
    EXPECT_NEAR(kept, 0.4f + 0.2f / 60.0f, 1e-6f);
    node("/Loading").set_active(true);
    // Half a second at 0.2 a second adds 0.1 to the kept value.
    frames(30);
    EXPECT_NEAR(fill(), kept + 0.1f, 1e-5f);
}

TEST_F(LoadingPanel, MessagesChangeEverySecondThenThePanelHidesAndStopsLoading) {
    open(true, 0.0f);
    frames(1);
    ASSERT_TRUE(script().start_sequence("LT"));
    const char* const messages[] = {"Collecting Information...", "Loading Assets...",
                                    "Setting Envoirnment...", "Finalizing Gameplay...", "Load Game..."};
    // The checks then fall at 0.5, 1.5 and so on to 4.5 s, away from the moments when the text
    // changes. The loop ends at 5.5 s, after the fifth message's second is over.
    frames(30); // halfway through each second
    for (const char* expected : messages) {
        EXPECT_EQ(message(), expected);
        EXPECT_TRUE(node("/Loading").active_self());
        EXPECT_TRUE(script().isloading);
        frames(60);
    }
    EXPECT_FALSE(node("/Loading").active_self()) << "hidden after the last second";
    EXPECT_FALSE(script().isloading);
    EXPECT_EQ(message(), "Load Game...");
}

} // namespace
} // namespace yearling::testing
