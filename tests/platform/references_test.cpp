// Handles, deferred destroy, template copies and static events.
#include "engine_fixture.hpp"
#include "platform/core/static_event.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using References = EngineTest;

TEST_F(References, DestroyIsDeferredToTheEndOfTheFrameThenHandlesReadAsGone) {
    scene([&](Scene& s) { recorder(s.root().create_child("A").create_child("Child")); });
    Handle<Node> a = &node("/A");
    Handle<Recorder> child = &recorder_at("/A/Child");
    // Lets the child's start pass before the journal is cleared, so that only the last frame's
    // entries are compared below.
    frames(1);
    child.get()->record_updates = true;
    journal.clear();
    engine.destroy(*a.get());
    EXPECT_TRUE(a) << "still there until the frame ends";
    frames(1);
    // The doomed child still gets its update and late update in this frame; disable and destroy
    // follow after them. Only A was named in the call, so the child goes with its parent.
    EXPECT_THAT(journal, ElementsAre("Child.update", "Child.late", "Child.disable", "Child.destroy"));
    EXPECT_FALSE(a);
    EXPECT_FALSE(child);
    EXPECT_EQ(engine.find_path("/A"), nullptr);
}

TEST_F(References, DelayedDestroyWaitsItsGameTime) {
    Handle<Node> a = &engine.create_node("A");
    engine.destroy(*a.get(), 0.5);
    // The counts fit frames of a sixtieth of a second: 29 come to about 0.483, short of 0.5, and
    // the thirtieth reaches it.
    frames(29);
    EXPECT_TRUE(a);
    frames(1);
    EXPECT_FALSE(a);
}

TEST_F(References, GoneHandleReadsAsNullAndItsUseIsLogged) {
    Handle<Node> never;
    // A handle that was never set also reads as null, but using it is no error and logs nothing.
    // The text passed to use() only names the reference in the log.
    EXPECT_EQ(never.use("never set"), nullptr);
    EXPECT_FALSE(log.contains("reference to a destroyed object used: never set"));

    Handle<Node> a = &engine.create_node("A");
    engine.destroy(*a.get());
    frames(1);
    EXPECT_EQ(a.use("TempItem"), nullptr);
    EXPECT_TRUE(log.contains("reference to a destroyed object used: TempItem"));
    // A new object in the same slot is not the old one.
    Node& fresh = engine.create_node("B");
    // The handle must know more than its slot, or it would now read as B.
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_NE(a, Handle<Node>(&fresh));
}

TEST_F(References, DestroyingAComponentLeavesItsNode) {
    scene([&](Scene& s) { recorder(s.root().create_child("A")); });
    Handle<Recorder> r = &recorder_at("/A");
    journal.clear();
    engine.destroy(*r.get());
    frames(1);
    // No frame had run since the scene was made, so the component still gets its start in the
    // frame that destroys it.
    EXPECT_THAT(journal, ElementsAre("A.start", "A.disable", "A.destroy"));
    EXPECT_FALSE(r);
    EXPECT_EQ(node("/A").get_component<Recorder>(), nullptr);
}

TEST_F(References, TemplateCopyCopiesTheSubtreeAndPointsInnerReferencesAtTheCopies) {
    scene([&](Scene& s) {
        Node& outside = s.root().create_child("Outside");
        Node& tmpl = s.root().create_child("Template");
        tmpl.local().position = {1, 2, 3};
        Node& part = tmpl.create_child("Part");
        Node& off = tmpl.create_child("Off");
        off.set_active(false);
        recorder(off);
        Recorder& r = recorder(tmpl);
        // The references cover three cases: down to a child (target), back up to the template's
        // root (peer) and out of the subtree (Outside). Only the first two may be redirected in
        // the copy.
        r.target = &part;
        r.count = 7;
        Recorder& p = recorder(part);
        p.target = &outside;
        p.peer = &r;
    });
    journal.clear();
    Node& copy = engine.instantiate(node("/Template"));
    EXPECT_THAT(journal, ElementsAre("Template.awake", "Template.enable", "Part.awake", "Part.enable"))
        << "awoken inside the copy call; the inactive child waits";
    // Children keep their order: child(0) is the copy of Part and child(1) that of Off.
    ASSERT_EQ(copy.child_count(), 2u);
    EXPECT_EQ(copy.local().position, glm::vec3(1, 2, 3));
    EXPECT_FALSE(copy.child(1)->active_self());
    auto* r = copy.get_component<Recorder>();
    auto* p = copy.child(0)->get_component<Recorder>();
    EXPECT_EQ(r->count, 7);
    EXPECT_EQ(r->target.get(), copy.child(0)) << "inner reference points at the copy";
    EXPECT_EQ(p->peer.get(), r);
    EXPECT_EQ(p->target.get(), &node("/Outside")) << "outer reference stays";
    EXPECT_EQ(recorder_at("/Template").target.get(), node("/Template").child(0)) << "original untouched";
}

TEST_F(References, CopyOfAnInactiveTemplateStaysInactiveAndAsleep) {
    scene([&](Scene& s) {
        Node& tmpl = s.root().create_child("Template");
        recorder(tmpl);
        tmpl.set_active(false);
    });
    Node& copy = engine.instantiate(node("/Template"), &engine.create_node("Holder"));
    EXPECT_FALSE(copy.active_self());
    // The journal was not cleared after the scene was built, so this also shows that the template
    // itself never awoke: it was made inactive before the builder returned. The active Holder does
    // not wake the copy either.
    EXPECT_THAT(journal, IsEmpty());
    copy.set_active(true);
    EXPECT_THAT(journal, ElementsAre("Template.awake", "Template.enable"));
    EXPECT_EQ(copy.parent(), &node("/Holder"));
}

// Subscribes in on_enable and leaves in on_disable, as the game's subscribers do.
class Listener : public BehaviourOf<Listener> {
public:
    static constexpr const char* type_name = "Listener";
    static void describe(TypeBuilder<Listener>&) {}
    // One event shared by all Listeners and living as long as the program, so a subscription left
    // behind would reach into later scenes and tests.
    static inline StaticEvent<int> Ping;
    int heard = 0;

protected:
    void on_enable() override {
        // The callback holds a bare this, so it must be disconnected before the Listener is gone;
        // on_disable does that, and a later enable subscribes anew.
        connection_ = Ping.subscribe(*this, [this](int n) { heard += n; });
    }
    void on_disable() override { connection_.disconnect(); }

private:
    StaticEvent<int>::Connection connection_;
};

TEST_F(References, StaticEventOutlivesScenesAndSubscribersLeaveOnDisable) {
    scene([&](Scene& s) { s.root().create_child("L").add_component<Listener>(); });
    Listener& first = *node("/L").get_component<Listener>();
    Listener::Ping.raise(2);
    EXPECT_EQ(first.heard, 2);
    node("/L").set_active(false);
    Listener::Ping.raise(5);
    EXPECT_EQ(first.heard, 2);
    EXPECT_EQ(Listener::Ping.subscriber_count(), 0u);

    // Subscribed again, so that replacing the scene has a live subscriber to remove. From the next
    // line on, first refers to a destroyed component and must not be used.
    node("/L").set_active(true);
    scene([&](Scene& s) { s.root().create_child("L2").add_component<Listener>(); });
    EXPECT_EQ(Listener::Ping.subscriber_count(), 1u) << "the old scene's subscriber left at teardown";
    Listener::Ping.raise(3);
    EXPECT_EQ(node("/L2").get_component<Listener>()->heard, 3);
}

TEST(StaticEventAlone, SubscriberAddedDuringARaiseWaitsForTheNextAndAGoneOwnerIsSkipped) {
    StandaloneServices services;
    Engine engine{services.services()};
    Node& n = engine.create_node("N");
    auto& owner = n.add_component<Listener>();
    auto& doomed = engine.create_node("D").add_component<Listener>();
    StaticEvent<> event;
    std::vector<std::string> calls;
    StaticEvent<>::Connection late;
    auto first = event.subscribe(owner, [&] {
        calls.push_back("first");
        // The check keeps the second raise from subscribing late once more. late is declared
        // outside the callback because the connection has to last from one raise to the next.
        if (!late.connected()) late = event.subscribe(owner, [&] { calls.push_back("late"); });
    });
    auto gone = event.subscribe(doomed, [&] { calls.push_back("gone"); });
    // The connection in gone is left alone, so the callback stays out only because its owner is
    // destroyed; the step below carries out the deferred destroy before the first raise.
    engine.destroy(doomed.node());
    engine.step(1.0 / 60);
    event.raise();
    event.raise();
    // The first raise calls "first" alone, though late is subscribed during it; the second calls
    // both, in the order they were subscribed.
    EXPECT_THAT(calls, ElementsAre("first", "first", "late"));
}

} // namespace
} // namespace yearling::testing
