// Static events under churn: connections that move, lists that close up behind disconnects, disconnects
// during a raise, and an event that goes before its connections.
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "platform/core/static_event.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class StaticEvents : public EngineTest {
protected:
    Recorder& owner() { return recorder(engine.create_node("Owner")); }
};

TEST_F(StaticEvents, DisconnectsInAnyOrderLeaveTheOthersInSubscriptionOrder) {
    // Dropping every other subscriber, then more from the back, closes the list up several times over.
    Recorder& r = owner();
    StaticEvent<> event;
    std::vector<int> heard;
    std::vector<StaticEvent<>::Connection> connections; // grows, so connections move as they are made
    for (int i = 0; i < 40; ++i)
        connections.push_back(event.subscribe(r, [&heard, i] { heard.push_back(i); }));
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 0 || i >= 30) {
            connections[static_cast<std::size_t>(i)].disconnect();
        } else {
            expected.push_back(i);
        }
    }
    event.raise();
    EXPECT_THAT(heard, ElementsAreArray(expected));
    EXPECT_EQ(event.subscriber_count(), expected.size());

    // The survivors' connections still drop exactly their own subscriber after the list closed up.
    connections[15].disconnect();
    connections[1].disconnect();
    std::erase(expected, 15);
    std::erase(expected, 1);
    heard.clear();
    event.raise();
    EXPECT_THAT(heard, ElementsAreArray(expected));
}

TEST_F(StaticEvents, DroppingFromEitherEndThenSubscribingMoreKeepsEveryConnectionToItsOwn) {
    Recorder& r = owner();
    Node& doomed = engine.create_node("Doomed");
    Recorder& goes = recorder(doomed);
    StaticEvent<> event;
    std::vector<int> heard;
    std::vector<StaticEvent<>::Connection> connections;
    const auto add = [&](Recorder& who, int i) {
        connections.push_back(event.subscribe(who, [&heard, i] { heard.push_back(i); }));
    };
    add(goes, 0);
    for (int i = 1; i < 10; ++i)
        add(r, i);
    engine.destroy(doomed);
    engine.step(kFrame);
    for (int i : {1, 2, 9, 8}) // the front in order (behind a gone owner's), then the back last first
        connections[static_cast<std::size_t>(i)].disconnect();
    event.raise();
    EXPECT_THAT(heard, ElementsAre(3, 4, 5, 6, 7));
    EXPECT_FALSE(connections[0].connected()) << "its owner is gone and the list closed up past it";

    for (int i = 10; i < 13; ++i)
        add(r, i);
    connections[5].disconnect();
    connections[11].disconnect();
    connections[3].disconnect();
    heard.clear();
    event.raise();
    EXPECT_THAT(heard, ElementsAre(4, 6, 7, 10, 12));
    EXPECT_EQ(event.subscriber_count(), 5u);
    for (int i : {4, 6, 7, 10, 12})
        connections[static_cast<std::size_t>(i)].disconnect();
    EXPECT_EQ(event.subscriber_count(), 0u);
    add(r, 13);
    heard.clear();
    event.raise();
    EXPECT_THAT(heard, ElementsAre(13));
}

TEST_F(StaticEvents, AMovedConnectionStillOwnsItsSubscriber) {
    Recorder& r = owner();
    StaticEvent<int> event;
    std::vector<std::string> heard;
    auto a = event.subscribe(r, [&](int) { heard.push_back("a"); });
    auto b = event.subscribe(r, [&](int) { heard.push_back("b"); });
    StaticEvent<int>::Connection moved = std::move(a);
    EXPECT_FALSE(a.connected());
    a.disconnect();       // the moved-from one has nothing to drop
    b = std::move(moved); // b's own subscriber goes; b now holds a's
    event.raise(1);
    EXPECT_THAT(heard, ElementsAre("a"));
    b.disconnect();
    heard.clear();
    event.raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(event.subscriber_count(), 0u);
}

TEST_F(StaticEvents, DisconnectingDuringARaiseSkipsThoseNotYetCalled) {
    Recorder& r = owner();
    StaticEvent<> event;
    std::vector<std::string> heard;
    StaticEvent<>::Connection second;
    auto first = event.subscribe(r, [&] {
        heard.push_back("first");
        second.disconnect();
    });
    second = event.subscribe(r, [&] { heard.push_back("second"); });
    auto third = event.subscribe(r, [&] { heard.push_back("third"); });
    event.raise();
    event.raise();
    EXPECT_THAT(heard, ElementsAre("first", "third", "first", "third"));
}

TEST_F(StaticEvents, AGoneOwnersConnectionReadsDisconnectedOnceTheListClosesUp) {
    Recorder& stays = owner();
    Node& doomed = engine.create_node("Doomed");
    Recorder& goes = recorder(doomed);
    StaticEvent<> event;
    int calls = 0;
    auto kept = event.subscribe(stays, [&] { ++calls; });
    auto lost = event.subscribe(goes, [&] { ++calls; });
    engine.destroy(doomed);
    engine.step(kFrame);
    event.raise(); // finds the owner gone
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(lost.connected());
    lost.disconnect();
    EXPECT_TRUE(kept.connected());
    EXPECT_EQ(event.subscriber_count(), 1u);
}

TEST_F(StaticEvents, ConnectionsOutlivingTheirEventDisconnectSafely) {
    Recorder& r = owner();
    StaticEvent<>::Connection outlives;
    {
        auto event = std::make_unique<StaticEvent<>>();
        outlives = event->subscribe(r, [] {});
    }
    EXPECT_FALSE(outlives.connected());
    outlives.disconnect();
}

} // namespace
} // namespace yearling::testing
