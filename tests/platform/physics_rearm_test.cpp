// A collider's re-arm: at the next physics phase every open trigger contact of its node ends and begins
// again, told to both sides, whether physics or begin_contact opened it; nothing else is told twice.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "contact_log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/setup/standalone_services.hpp"

namespace yearling {
namespace {

// The horse's reach trigger over animals A and B; Far stands apart until a case moves it in.
struct Rig : StandaloneServices {
    Rig() {
        types.add<ContactLog>();
        engine.replace_scene("Rearm", 0, [&](Scene& s) {
            box(s.root(), "Reach", {0.0f, 0.0f, 0.0f}, true);
            box(s.root(), "A", {0.6f, 0.0f, 0.0f}, false);
            box(s.root(), "B", {-0.6f, 0.0f, 0.0f}, false);
            box(s.root(), "Far", {10.0f, 0.0f, 0.0f}, false);
        });
    }

    Journal journal;
    Engine engine{services()};
    PhysicsWorld physics{engine};

    void frame() { engine.step(1.0 / 60.0); }
    Node& at(const char* name) { return *engine.find_path(std::string("/") + name); }
    BoxCollider& collider(const char* name) { return *at(name).get_component<BoxCollider>(); }

private:
    void box(Node& root, const char* name, glm::vec3 position, bool trigger) {
        Node& n = root.create_child(name);
        n.local().position = position;
        n.add_component<BoxCollider>().set_trigger(trigger);
        // Without frames: the cases compare what was heard, in any order. Static boxes make no collisions.
        auto& contacts = n.add_component<ContactLog>();
        contacts.journal = &journal;
        contacts.stamp_frame = false;
    }
};

const Journal kBothAgain = {"Reach.exit:A",  "A.exit:Reach",  "Reach.exit:B",  "B.exit:Reach",
                            "Reach.enter:A", "A.enter:Reach", "Reach.enter:B", "B.enter:Reach"};

struct RearmCase {
    const char* name;
    std::function<void(Rig&)> before;    // then one frame, whose hooks are not looked at
    std::function<void(Rig&)> act;       // then the frame under test
    Journal heard;                       // in any order, each line as often as it is heard
    std::vector<const char*> open_after; // partners of Reach still in contact three frames on
};

const RearmCase kCases[] = {
    {"EveryOverlapEndsAndBeginsAgain",
     [](Rig&) {},
     [](Rig& r) { r.collider("Reach").request_rearm(); },
     kBothAgain,
     {"A", "B"}},
    {"AContactBegunByHandToo",
     [](Rig& r) { r.physics.begin_contact(r.at("Reach"), r.at("Far")); },
     [](Rig& r) { r.collider("Reach").request_rearm(); },
     {"Reach.exit:A", "A.exit:Reach", "Reach.exit:B", "B.exit:Reach", "Reach.exit:Far", "Far.exit:Reach",
      "Reach.enter:A", "A.enter:Reach", "Reach.enter:B", "B.enter:Reach", "Reach.enter:Far",
      "Far.enter:Reach"},
     {"A", "B", "Far"}},
    {"ThePartnerSideCanAskToo",
     [](Rig&) {},
     [](Rig& r) { r.collider("A").request_rearm(); },
     {"Reach.exit:A", "A.exit:Reach", "Reach.enter:A", "A.enter:Reach"},
     {"A", "B"}},
    {"APartnerDisabledMeanwhileOnlyLeaves",
     [](Rig&) {},
     [](Rig& r) {
         r.collider("Reach").request_rearm();
         r.collider("A").set_enabled(false);
     },
     {"Reach.exit:A", "A.exit:Reach", "Reach.exit:B", "B.exit:Reach", "Reach.enter:B", "B.enter:Reach"},
     {"B"}},
    {"ANewOverlapIsToldOnce",
     [](Rig&) {},
     [](Rig& r) {
         r.at("Far").local().position = glm::vec3(0.0f, 0.0f, 0.6f);
         r.collider("Reach").request_rearm();
     },
     {"Reach.exit:A", "A.exit:Reach", "Reach.exit:B", "B.exit:Reach", "Reach.enter:A", "A.enter:Reach",
      "Reach.enter:B", "B.enter:Reach", "Reach.enter:Far", "Far.enter:Reach"},
     {"A", "B", "Far"}},
    {"ADisabledColliderIsNotRearmedLater",
     [](Rig& r) { r.collider("Reach").set_enabled(false); },
     [](Rig& r) {
         r.collider("Reach").request_rearm();
         r.frame(); // the request is dropped in this phase
         r.collider("Reach").set_enabled(true);
     },
     {"Reach.enter:A", "A.enter:Reach", "Reach.enter:B", "B.enter:Reach"},
     {"A", "B"}},
    {"AHiddenColliderIsNotRearmedLater",
     [](Rig& r) { r.at("Reach").set_active(false); },
     [](Rig& r) {
         r.collider("Reach").request_rearm();
         r.frame();
         r.at("Reach").set_active(true);
     },
     {"Reach.enter:A", "A.enter:Reach", "Reach.enter:B", "B.enter:Reach"},
     {"A", "B"}},
};

TEST(PhysicsRearm, EndsAndBeginsEachOpenTriggerContactOnce) {
    for (const RearmCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.frame(); // the overlaps open
        c.before(rig);
        rig.frame();
        rig.journal.clear();
        c.act(rig);
        rig.frame();
        EXPECT_THAT(rig.journal, ::testing::UnorderedElementsAreArray(c.heard));
        // A side hears a pair end before it hears it begin again.
        for (std::size_t i = 0; i < rig.journal.size(); ++i) {
            std::string exit = rig.journal[i];
            const auto hook = exit.find(".enter:");
            if (hook == std::string::npos) continue;
            exit.replace(hook, 7, ".exit:");
            for (std::size_t later = i + 1; later < rig.journal.size(); ++later)
                EXPECT_NE(rig.journal[later], exit) << "exit after enter";
        }
        EXPECT_FALSE(rig.collider("Reach").rearm_requested());
        rig.journal.clear();
        for (int i = 0; i < 3; ++i)
            rig.frame();
        EXPECT_THAT(rig.journal, ::testing::IsEmpty()) << "a re-armed contact was told again";
        for (const char* partner : {"A", "B", "Far"}) {
            const bool open = std::find_if(c.open_after.begin(), c.open_after.end(), [&](const char* p) {
                                  return std::string(p) == partner;
                              }) != c.open_after.end();
            EXPECT_EQ(rig.physics.in_contact(rig.at("Reach"), rig.at(partner)), open) << partner;
        }
    }
}

} // namespace
} // namespace yearling
