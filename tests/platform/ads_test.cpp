// The local ads provider's cards: closing and completing on real time, exactly-once callbacks, the console's
// switches, ads off, and the engine's frames driving it.
#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "platform/ads/ads_frame_driver.hpp"
#include "platform/ads/local_ads_provider.hpp"
#include "platform/ads/recording_ads_client.hpp"
#include "platform/services/settings.hpp"

namespace yearling::testing {
namespace {

using Strings = std::vector<std::string>;
using Results = std::vector<bool>;
// Steps ad cards forward in frames of 1/60 s and checks when they may close, what their callbacks
// report and which ads count as shown. The first tests call the provider's advance directly; the
// engine tests leave that to a frame driver and add time scales and scene changes. Most limits are
// tested one frame short and then exactly reached, so 5 s is frame 300 and 10 s is frame 600. The
// last test covers the recording client, which keeps videos waiting until it is told to finish
// them.
constexpr double kFrame = 1.0 / 60.0;

// Sets just the two lengths the cards use, the interstitial's wait first and the rewarded video's
// length second, and leaves the other settings at their defaults.
Settings timings(double close_after, double rewarded_length) {
    Settings settings;
    settings.interstitial_close_after_seconds = close_after;
    settings.rewarded_length_seconds = rewarded_length;
    return settings;
}

// Advances the provider with no engine involved. Inside the engine fixture below, frames(n) is the
// fixture's own method, which runs engine frames.
void frames(LocalAdsProvider& ads, int n) {
    for (int i = 0; i < n; ++i)
        ads.advance(kFrame);
}

TEST(LocalAds, InterstitialClosesOnlyOnceItsWaitIsOver) {
    struct Case {
        const char* what;
        double close_after;
        int frames;
        bool closes;
    };
    // After 299 frames a card has been up for about 4.98 s, after 300 for 5 s. The sum of 300
    // rounded steps may differ slightly from 5, yet frame 300 must already be enough.
    const Case cases[] = {
        {"just shown", 5.0, 0, false},
        {"one frame short of 5 s", 5.0, 299, false},
        {"5 s of 1/60 frames", 5.0, 300, true},
        {"well past", 5.0, 900, true},
        {"a shorter configured wait", 2.0, 119, false},
        {"a shorter configured wait, reached", 2.0, 120, true},
        {"no wait at all", 0.0, 0, true},
    };
    for (const Case& c : cases) {
        Log log;
        LocalAdsProvider ads(timings(c.close_after, 10.0), log);
        ads.show_interstitial();
        frames(ads, c.frames);
        ASSERT_TRUE(ads.card()) << c.what;
        EXPECT_EQ(ads.card()->can_close, c.closes) << c.what;
        // close() tells whether the card went away. A refusal leaves the card up and writes to the
        // log, while a close that works logs nothing.
        EXPECT_EQ(ads.close(), c.closes) << c.what;
        EXPECT_EQ(ads.state(), c.closes ? AdsState::None : AdsState::Interstitial) << c.what;
        EXPECT_EQ(log.lines().empty(), c.closes) << c.what << ": a refused close is logged";
    }
}

TEST(LocalAds, RewardedReportsOnceWhetherItWasWatchedToTheEnd) {
    // What is done once the frames have run. An empty list of results in the table means the video
    // must still be running.
    enum class Then { Nothing, Close, FinishTrue, FinishFalse };
    struct Case {
        const char* what;
        double length;
        int frames;
        Then then;
        Results reported;
    };
    const Case cases[] = {
        {"one frame short of the end", 10.0, 599, Then::Nothing, {}},
        {"watched 10 s", 10.0, 600, Then::Nothing, {true}},
        {"watched far longer", 10.0, 1800, Then::Nothing, {true}},
        {"a shorter configured video", 3.0, 180, Then::Nothing, {true}},
        {"closed half way", 10.0, 300, Then::Close, {false}},
        {"closed at once", 10.0, 0, Then::Close, {false}},
        {"console finishes it completed", 10.0, 60, Then::FinishTrue, {true}},
        {"console finishes it not completed", 10.0, 60, Then::FinishFalse, {false}},
    };
    for (const Case& c : cases) {
        Log log;
        LocalAdsProvider ads(timings(5.0, c.length), log);
        Results reported;
        ads.show_rewarded([&](bool completed) { reported.push_back(completed); });
        frames(ads, c.frames);
        // Starts as true so that the rows which do nothing pass the check after the switch.
        bool ended = true;
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::Close:
            ended = ads.close();
            break;
        case Then::FinishTrue:
            ended = ads.finish(true);
            break;
        case Then::FinishFalse:
            ended = ads.finish(false);
            break;
        }
        EXPECT_TRUE(ended) << c.what;
        EXPECT_EQ(reported, c.reported) << c.what;
        EXPECT_EQ(ads.state(), c.reported.empty() ? AdsState::Rewarded : AdsState::None) << c.what;
        // The unfinished video stops here: the extra frames below would carry it to its end, and
        // it would rightly report.
        if (c.reported.empty()) continue;
        // Once over, nothing reaches the callback again.
        frames(ads, 1200);
        EXPECT_FALSE(ads.close()) << c.what;
        EXPECT_FALSE(ads.finish(true)) << c.what;
        EXPECT_EQ(reported, c.reported) << c.what;
    }
}

TEST(LocalAds, CallbackMayShowTheNextAdAtOnce) {
    enum class End { Watched, Closed, Finished };
    struct Case {
        const char* what;
        End end;
        AdKind next;
        bool first_result;
    };
    const Case cases[] = {
        {"watched, then a rewarded", End::Watched, AdKind::Rewarded, true},
        {"watched, then an interstitial", End::Watched, AdKind::Interstitial, true},
        {"closed early, then a rewarded", End::Closed, AdKind::Rewarded, false},
        {"finished by the console, then a rewarded", End::Finished, AdKind::Rewarded, true},
        {"finished by the console, then an interstitial", End::Finished, AdKind::Interstitial, true},
    };
    for (const Case& c : cases) {
        Log log;
        LocalAdsProvider ads(Settings{}, log);
        Results first;
        Results second;
        // This callback runs while the first video is ending and calls back into the same
        // provider. The first card must be gone before the callback is called: a running video
        // refuses other ads, and clearing the card afterwards would wipe out the new one.
        ads.show_rewarded([&](bool completed) {
            first.push_back(completed);
            if (c.next == AdKind::Rewarded) {
                ads.show_rewarded([&](bool again) { second.push_back(again); });
            } else {
                ads.show_interstitial();
            }
        });
        if (c.end == End::Watched) frames(ads, 600);
        if (c.end == End::Closed) ads.close();
        if (c.end == End::Finished) ads.finish(true);

        EXPECT_EQ(first, Results{c.first_result}) << c.what;
        EXPECT_EQ(ads.shown(), (Strings{"rewarded", std::string(to_text(c.next))})) << c.what;
        ASSERT_TRUE(ads.card()) << c.what;
        EXPECT_EQ(ads.card()->kind, c.next) << c.what;
        // The frame that ends the first video may not pass any of its time on to the next card, so
        // the count is exactly 0.
        EXPECT_EQ(ads.card()->seconds_shown, 0.0) << c.what << ": the new card starts from nothing";
        if (c.next == AdKind::Rewarded) {
            // The second video needs its own full 600 frames. A start even one frame ahead would
            // make it report too early here.
            frames(ads, 599);
            EXPECT_TRUE(second.empty()) << c.what;
            frames(ads, 1);
            EXPECT_EQ(second, Results{true}) << c.what;
        }
        EXPECT_EQ(first, Results{c.first_result}) << c.what << ": the first callback ran once";
    }
}

TEST(LocalAds, SwitchesTurnEachKindOffAndOnAgain) {
    struct Case {
        const char* what;
        bool interstitial_on;
        bool rewarded_on;
    };
    const Case cases[] = {{"both on", true, true},
                          {"interstitial off", false, true},
                          {"rewarded off", true, false},
                          {"both off", false, false}};
    for (const Case& c : cases) {
        Log log;
        LocalAdsProvider ads(Settings{}, log);
        ads.set_interstitial_available(c.interstitial_on);
        ads.set_rewarded_available(c.rewarded_on);
        EXPECT_EQ(ads.interstitial_available(), c.interstitial_on) << c.what;
        EXPECT_EQ(ads.rewarded_available(), c.rewarded_on) << c.what;

        ads.show_interstitial();
        EXPECT_EQ(ads.state(), c.interstitial_on ? AdsState::Interstitial : AdsState::None) << c.what;
        Results reported;
        ads.show_rewarded([&](bool completed) { reported.push_back(completed); });
        // The video is asked for second and replaces an interstitial, so it is the one on screen
        // whenever its switch is on. The interstitial stays up only if the video was refused.
        const AdsState up = c.rewarded_on       ? AdsState::Rewarded
                            : c.interstitial_on ? AdsState::Interstitial
                                                : AdsState::None;
        EXPECT_EQ(ads.state(), up) << c.what;
        Strings expected;
        if (c.interstitial_on) expected.push_back("interstitial");
        if (c.rewarded_on) expected.push_back("rewarded");
        EXPECT_EQ(ads.shown(), expected) << c.what;
        // 600 frames are the whole default length of 10 s, so a video that was accepted has
        // reported by now.
        frames(ads, 600);
        EXPECT_EQ(reported, c.rewarded_on ? Results{true} : Results{})
            << c.what << ": a refused video never reports";

        // The same provider is used again, in one row with an interstitial still up, to show that
        // a switch turned off leaves nothing behind once it is on again.
        ads.set_interstitial_available(true);
        ads.set_rewarded_available(true);
        ads.show_rewarded({});
        EXPECT_EQ(ads.state(), AdsState::Rewarded) << c.what << ", then both on again";
    }
}

TEST(LocalAds, RewardedVideoHoldsTheScreenButReplacesAnInterstitial) {
    Log log;
    LocalAdsProvider ads(Settings{}, log);
    ads.show_interstitial();
    EXPECT_TRUE(ads.rewarded_available()) << "an interstitial card does not block a video";
    Results reported;
    ads.show_rewarded([&](bool completed) { reported.push_back(completed); });
    EXPECT_EQ(ads.state(), AdsState::Rewarded);

    EXPECT_FALSE(ads.interstitial_available());
    EXPECT_FALSE(ads.rewarded_available());
    ads.show_interstitial();
    // This callback pushes the opposite value on purpose. If the refused video were kept and
    // finished along with the first, a false would turn up in the results.
    ads.show_rewarded([&](bool completed) { reported.push_back(!completed); });
    EXPECT_EQ(ads.state(), AdsState::Rewarded);
    EXPECT_EQ(ads.shown(), (Strings{"interstitial", "rewarded"}));
    EXPECT_TRUE(ads.finish(true));
    EXPECT_EQ(reported, Results{true}) << "only the first video reports";
    EXPECT_TRUE(ads.interstitial_available());
}

TEST(LocalAds, AdsOffInTheSettingsShowNothingAtAll) {
    Log log;
    Settings settings;
    settings.ads_enabled = false;
    LocalAdsProvider ads(settings, log);
    ads.initialise();
    // Both switches are turned on although ads are off in the settings, because the setting has to
    // win over them.
    ads.set_interstitial_available(true);
    ads.set_rewarded_available(true);
    ads.show_top_banner();
    ads.show_interstitial();
    Results reported;
    ads.show_rewarded([&](bool completed) { reported.push_back(completed); });
    frames(ads, 1200);

    EXPECT_FALSE(ads.interstitial_available());
    EXPECT_FALSE(ads.rewarded_available());
    EXPECT_FALSE(ads.banner_showing());
    EXPECT_FALSE(ads.card());
    EXPECT_FALSE(ads.finish(true));
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(ads.shown().empty());
}

TEST(LocalAds, ShownListsEveryAdInOrder) {
    Log log;
    LocalAdsProvider ads(Settings{}, log);
    ads.initialise();
    ads.show_top_banner();
    EXPECT_TRUE(ads.banner_showing());
    ads.show_interstitial();
    ads.show_interstitial(); // replaces the first card, and counts as shown again
    ads.show_rewarded({});   // no callback at all is allowed
    // Lets the video run to its end, so no card is left. The banner shown next is not a card,
    // which is why the state at the end is None.
    frames(ads, 600);
    ads.show_top_banner();
    EXPECT_EQ(ads.shown(), (Strings{"banner", "interstitial", "interstitial", "rewarded", "banner"}));
    EXPECT_EQ(ads.state(), AdsState::None);
}

TEST(LocalAds, BadTimingsFromCodeFallBackToTheDefaults) {
    Log log;
    // A negative wait and a length that is not a number are both replaced, so the usual limits
    // apply: 300 frames for the interstitial and 600 for the video.
    LocalAdsProvider ads(timings(-1.0, std::nan("")), log);
    ads.show_interstitial();
    frames(ads, 299);
    EXPECT_FALSE(ads.card()->can_close);
    frames(ads, 1);
    EXPECT_TRUE(ads.close());
    bool done = false;
    ads.show_rewarded([&](bool completed) { done = completed; });
    // A NaN added to the running time would make every later comparison with the length false, and
    // the video would never end. The negative step would push the end back by 50 s. Both must be
    // ignored, so 599 + 1 good frames still finish it.
    ads.advance(std::nan(""));
    ads.advance(-50.0);
    frames(ads, 599);
    EXPECT_FALSE(done) << "bad frame times add nothing";
    frames(ads, 1);
    EXPECT_TRUE(done);
}

// The engine's frames drive the cards through the frame driver.
class AdsOnEngine : public EngineTest {
protected:
    LocalAdsProvider ads{Settings{}, log};
    // Declared after ads because it works on it: members are destroyed in reverse order, so the
    // driver goes first.
    AdsFrameDriver driver{engine, ads};
};

TEST_F(AdsOnEngine, CardsCountRealTimeWhateverTheTimeScale) {
    // At scale 0 game time stands still, yet the cards need the same number of frames as at scale
    // 1. Every round ends with its card closed, so the next one starts with an empty screen.
    for (const float scale : {1.0f, 0.0f, 0.25f}) {
        engine.set_time_scale(scale);
        Results reported;
        ads.show_rewarded([&](bool completed) { reported.push_back(completed); });
        frames(599);
        EXPECT_TRUE(reported.empty()) << scale;
        frames(1);
        EXPECT_EQ(reported, Results{true}) << scale;

        ads.show_interstitial();
        frames(299);
        EXPECT_FALSE(ads.close()) << scale;
        frames(1);
        EXPECT_TRUE(ads.close()) << scale;
    }
}

TEST_F(AdsOnEngine, SceneChangeEndsARewardedVideoUnwatched) {
    Results reported;
    ads.show_rewarded([&](bool completed) { reported.push_back(completed); });
    frames(60);
    // One second of a ten second video has passed. Loading a scene ends it, and its callback hears
    // false instead of being dropped.
    scene([](Scene&) {});
    EXPECT_EQ(reported, Results{false});
    EXPECT_EQ(ads.state(), AdsState::None);

    ads.show_interstitial();
    scene([](Scene&) {});
    EXPECT_EQ(ads.state(), AdsState::Interstitial) << "an interstitial stays up across the load";
    EXPECT_EQ(reported, Results{false});
}

TEST_F(AdsOnEngine, DriverLeavesTheEngineWithItsLifetime) {
    LocalAdsProvider other{Settings{}, log};
    {
        // Goes away at the closing brace after 150 frames. If the engine still called it, the 300
        // frames that follow would bring the time to 450 frames, or would reach a driver that no
        // longer exists.
        AdsFrameDriver scoped{engine, other};
        other.show_interstitial();
        frames(150);
    }
    frames(300);
    EXPECT_NEAR(other.card()->seconds_shown, 150 * kFrame, 1e-9) << "no time after the driver went";
}

TEST(RecordingAds, FinishesWaitingVideosOldestFirstAndOnce) {
    RecordingAdsClient ads;
    ads.set_rewarded_available(false);
    Strings heard;
    ads.show_rewarded([&](bool completed) {
        heard.push_back(std::string("first:") + (completed ? "true" : "false"));
        // Shown from inside the first callback, so this video joins the queue behind the second
        // one, which was already waiting.
        ads.show_rewarded(
            [&](bool again) { heard.push_back(std::string("third:") + (again ? "true" : "false")); });
    });
    ads.show_rewarded(
        [&](bool completed) { heard.push_back(std::string("second:") + (completed ? "true" : "false")); });
    EXPECT_FALSE(ads.rewarded_available());
    // Just two so far, as the third video is not shown until the first one finishes. Being
    // switched off does not make this client refuse them.
    EXPECT_EQ(ads.shown(), (std::vector<AdKind>{AdKind::Rewarded, AdKind::Rewarded}))
        << "kept though unavailable";

    EXPECT_TRUE(ads.finish_rewarded(false));
    EXPECT_TRUE(ads.finish_rewarded(true));
    EXPECT_TRUE(ads.finish_rewarded(true));
    // Three videos were shown and three finished, so this fourth call finds none waiting and
    // returns false.
    EXPECT_FALSE(ads.finish_rewarded(true));
    EXPECT_EQ(heard, (Strings{"first:false", "second:true", "third:true"}));
    EXPECT_EQ(ads.rewarded_waiting(), 0u);
}

} // namespace
} // namespace yearling::testing
