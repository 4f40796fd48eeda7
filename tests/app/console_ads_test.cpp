// The console's ads and analytics on an engine whose frames drive a local ads provider.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/console/console.hpp"
#include "platform/ads/ads_frame_driver.hpp"
#include "platform/ads/local_ads_provider.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/settings.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

// Whole seconds keep the waits below easy to follow: an interstitial can be closed after 1 s,
// which is 60 frames, and a rewarded video runs for 2 s.
Settings short_ads() {
    Settings settings;
    settings.interstitial_close_after_seconds = 1.0;
    settings.rewarded_length_seconds = 2.0;
    return settings;
}

// Members are constructed in the order written: the provider, the engine that takes its address,
// then the driver and the console that use both. Another order would use objects before they are
// constructed.
class AdsConsole : public ::testing::Test, protected StandaloneServices {
protected:
    // A line without a reply counts as a failure but yields a marker text, so the rest of the test
    // still runs.
    std::string reply(const std::string& line) {
        auto answer = console.execute(line);
        EXPECT_TRUE(answer.has_value()) << line;
        return answer.value_or("(no reply)");
    }
    // Shows a rewarded video whose result lands in `rewarded`.
    void show_rewarded() {
        ads.show_rewarded([this](bool completed) { rewarded.push_back(completed); });
    }

    LocalAdsProvider ads{short_ads(), log};
    Engine engine{services({.ads = &ads})};
    AdsFrameDriver driver{engine, ads};
    std::vector<bool> rewarded;
    // Each frame the console runs is a 1/60 s engine step, so "wait 0.5" gives the ads 30 frames.
    Console console{ConsoleContext{engine, clock, 60.0, [this] { engine.step(1.0 / 60.0); }, &ads}};
};

TEST_F(AdsConsole, SwitchesEachKindOfAdOnAndOff) {
    struct Case {
        const char* line;
        bool interstitial;
        bool rewarded;
    };
    // The switches keep their state from row to row, so each row gives both flags. The fourth
    // repeats "on" to show that it is not a toggle.
    const Case cases[] = {
        {"ads interstitial off", false, true}, {"ads rewarded off", false, false},
        {"ads interstitial on", true, false},  {"ads interstitial on", true, false},
        {"ads rewarded on", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reply(c.line), "ok") << c.line;
        EXPECT_EQ(ads.interstitial_available(), c.interstitial) << c.line;
        EXPECT_EQ(ads.rewarded_available(), c.rewarded) << c.line;
    }
    ads.set_interstitial_available(false);
    ads.show_interstitial(); // switched off: not shown
    EXPECT_EQ(reply("ads shown"), "[]");
}

TEST_F(AdsConsole, FinishesAndClosesTheCardThatIsUp) {
    struct Step {
        const char* line;
        const char* reply;
    };
    ads.show_top_banner();
    ads.show_interstitial();
    // Two waits of 0.5 s reach the 1 s limit, and then the interstitial closes. The banner does
    // not count as a card, so the next "ads close" finds nothing to close.
    const Step interstitial[] = {
        {"ads close", "error: the interstitial can be closed after 1 s; 0 s shown"},
        {"wait 0.5", "ok"},
        {"ads close", "error: the interstitial can be closed after 1 s; 0.5 s shown"},
        {"ads finish true", "error: no rewarded video is showing"},
        {"wait 0.5", "ok"},
        {"ads close", "ok"},
        {"ads close", "error: no ad card is up"},
        {"ads shown", R"(["banner","interstitial"])"},
    };
    for (const Step& s : interstitial)
        EXPECT_EQ(reply(s.line), s.reply) << s.line;
    EXPECT_EQ(ads.state(), AdsState::None);

    // Each way a rewarded video ends, and what its callback hears.
    struct Ending {
        std::vector<const char*> lines;
        std::optional<bool> completed; // nothing: still showing
    };
    // Six endings but five videos: the fourth entry leaves its video running and the fifth
    // finishes that one, which is why "rewarded" is listed five times at the end.
    const Ending endings[] = {
        {{"ads finish true"}, true},
        {{"ads finish false"}, false},
        {{"wait 1", "ads close"}, false}, // closed before its end forfeits
        {{"wait 1"}, std::nullopt},
        {{"ads finish true"}, true}, // the video left running above
        {{"wait 2"}, true},          // watched to its end
    };
    for (const Ending& e : endings) {
        if (ads.state() == AdsState::None) show_rewarded();
        // Cleared before the lines run, so the exact comparison below also proves that the
        // callback ran once for this entry.
        rewarded.clear();
        for (const char* line : e.lines)
            EXPECT_EQ(reply(line), "ok") << line;
        if (e.completed)
            EXPECT_EQ(rewarded, std::vector<bool>{*e.completed}) << e.lines.back();
        else
            EXPECT_TRUE(rewarded.empty() && ads.state() == AdsState::Rewarded) << e.lines.back();
    }
    EXPECT_EQ(reply("ads finish false"), "error: no rewarded video is showing");
    EXPECT_EQ(reply("ads shown"),
              R"(["banner","interstitial","rewarded","rewarded","rewarded","rewarded","rewarded"])");
}

TEST_F(AdsConsole, AnalyticsListsTheEventsSentInOrder) {
    EXPECT_EQ(reply("analytics"), "[]");
    engine.analytics().progression(ProgressionStatus::Start, "MainMenu Screen 1");
    engine.analytics().progression(ProgressionStatus::Complete, "Level 2");
    engine.analytics().progression(ProgressionStatus::Fail, "Level \"3\"");
    EXPECT_EQ(reply("analytics"), R"([{"status":"Start","text":"MainMenu Screen 1"},)"
                                  R"({"status":"Complete","text":"Level 2"},)"
                                  R"({"status":"Fail","text":"Level \"3\""}])");
    EXPECT_EQ(reply("analytics"), reply("analytics")) << "reading does not use the events up";
}

TEST_F(AdsConsole, EachBadLineIsAnErrorAndTheRunGoesOn) {
    struct Case {
        const char* line;
        const char* reply;
    };
    const char* usage =
        "error: usage: ads interstitial|rewarded on|off | ads finish true|false | ads shown | ads close";
    // The words are checked before the state of the ads: "ads finish 1" complains about the 1
    // although no video is showing, while the well-formed "ads finish true" gets as far as that.
    const Case cases[] = {
        {"ads", usage},
        {"ads interstitial", usage},
        {"ads shown all", usage},
        {"ads close now", usage},
        {"ads banner on", "error: expected interstitial, rewarded, finish, shown or close, got banner"},
        {"ads interstitial maybe", "error: expected on or off, got maybe"},
        {"ads rewarded on off", "error: expected on or off, got on off"},
        {"ads finish", usage},
        {"ads finish 1", "error: expected true or false, got 1"},
        {"ads finish true", "error: no rewarded video is showing"},
        {"ads close", "error: no ad card is up"},
        {"analytics all", "error: usage: analytics"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reply(c.line), c.reply) << c.line;
        EXPECT_EQ(reply("ads shown"), "[]") << "after " << c.line;
    }
    // Refused switch lines leave both kinds available, and the failures stay recorded despite the
    // good replies in between.
    EXPECT_TRUE(ads.interstitial_available() && ads.rewarded_available());
    EXPECT_TRUE(console.any_failed());
}

TEST_F(AdsConsole, AdsNeedAProviderButAnalyticsDoesNot) {
    // This console gets no ads pointer although the engine it shares has a provider, so the ads
    // commands fail while analytics still answers from the engine.
    Console bare{ConsoleContext{engine, clock, 60.0, [] {}}};
    engine.analytics().progression(ProgressionStatus::Start, "Level 1");
    EXPECT_EQ(bare.execute("ads shown"), "error: ads are not available in this run");
    EXPECT_EQ(bare.execute("ads rewarded off"), "error: ads are not available in this run");
    EXPECT_EQ(bare.execute("analytics"), R"([{"status":"Start","text":"Level 1"}])");
    // The refused "off" must not have reached the engine's provider.
    EXPECT_TRUE(ads.rewarded_available());
}

} // namespace
} // namespace yearling
