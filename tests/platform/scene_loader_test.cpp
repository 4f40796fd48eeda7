/*
 * Builds scenes from JSON through SceneLoader on a real engine and checks the node tree, field
 * values, references, button bindings, hook order and error texts. Probe and Recorder are the
 * components the files place: Probe stores what was loaded or called on it, and Recorder turns
 * hooks into log lines. A Rig joins the services, a type registry and an engine to a content
 * folder, which is either the checked-in scenes or a TempDir filled by the test. Loads run either
 * through the engine, where hooks fire, or into a separate Scene that is inspected without going
 * live. The later tests compare replayed loads with first reads, then go through a table of faults
 * and the builder's limits.
 */
#include "platform/scene_files/scene_content.hpp"
#include "platform/scene_files/scene_loader.hpp"
#include "platform/setup/standalone_services.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/behaviour.hpp"
#include "platform/core/build_table.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reflection.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/scene_files/scene_builder.hpp"
#include "platform/scene_files/scene_recording.hpp"
#include "platform/scene_files/scene_values.hpp"
#include "platform/scene_snapshot.hpp"
#include "platform/services/local_clock.hpp"
#include "platform/services/profile_store.hpp"
#include "platform/services/random_source.hpp"
#include "platform/ui/button.hpp"

namespace yearling {
namespace {

// Holds a field of every kind a scene file can write, and operations for bindings to call.
class Probe final : public BehaviourOf<Probe> {
public:
    // Scene files give this name as a component's "type" and bindings give it as their "class".
    // Rig::component prints it as well when a node lacks the component.
    static constexpr const char* type_name = "Probe";
    // The strings here are the keys that scene files and bindings use, so renaming one breaks the
    // JSON in these tests and in the data folder. The hits list is left out on purpose of the
    // table: it fills through calls to Hit, not from a file.
    static void describe(TypeBuilder<Probe>& type) {
        type.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("small", &Probe::small)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("turn", &Probe::turn)
            .field("target", &Probe::target)
            .field("partner", &Probe::partner)
            .field("waypoints", &Probe::waypoints)
            .field("team", &Probe::team)
            .field("weights", &Probe::weights)
            .field("names", &Probe::names)
            .operation("Hit", &Probe::Hit)
            .operation("Bump", &Probe::Bump)
            .operation("Point", &Probe::Point);
    }

    // One recorded call of Hit. The defaulted comparison lets a test compare whole lists of calls
    // in order, and the node is kept as a plain pointer so that equality means the same node, not
    // a similar one.
    struct HitCall {
        int amount;
        float scale;
        std::string word;
        bool loud;
        Node* at;
        friend bool operator==(const HitCall&, const HitCall&) = default;
    };

    // Takes a whole number, a float, a text, a bool and a node, so one binding exercises five
    // kinds of argument. The fault table relies on this signature: it expects "takes 5
    // argument(s)" and points at arguments by index, with the node at args/4. The handle is
    // resolved at the moment of the call.
    void Hit(int amount, float scale, std::string word, bool loud, Handle<Node> at) {
        hits.push_back({amount, scale, std::move(word), loud, at.get()});
    }
    // Takes no arguments, so a binding to it can leave out "args". The button test reads count to
    // see that it ran once.
    void Bump() { ++count; }
    // A vector parameter is one that a binding cannot pass. The binding_unpassable_parameter case
    // binds to this operation to get that error, so it has to stay in describe.
    void Point(glm::vec3 where) { offset = where; }

    bool flag = false;
    int count = 0;
    // One byte wide so that the range check can be seen: -128 must load as the lowest value that
    // fits, while 300, a good int, must be refused.
    std::int8_t small = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    // The constructor takes w first, so this is the identity. Scene files write w last: there [0,
    // 0, 0, 1] is the identity.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Handle<Node> target;
    Handle<Probe> partner;
    std::vector<Handle<Node>> waypoints;
    std::vector<Handle<Probe>> team;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<HitCall> hits;
};

// Writes each hook it hears to the engine's log; awake also shows where its reference points.
class Recorder final : public BehaviourOf<Recorder> {
public:
    static constexpr const char* type_name = "Recorder";
    // Both fields are set from the file before the first hook, which is why say can print note and
    // awake can print watch.
    static void describe(TypeBuilder<Recorder>& type) {
        type.field("note", &Recorder::note).field("watch", &Recorder::watch);
    }

    std::string note;
    Handle<Node> watch;

protected:
    // Resolves watch inside the hook, not later, so the logged path shows whether references were
    // already in place when awake ran. An empty reference prints "none" and is not followed.
    void awake() override {
        say("awake", " watch=" + (watch.get() ? watch.get()->path() : std::string("none")));
    }
    void on_enable() override { say("enable"); }
    void start() override { say("start"); }
    void update() override { say("update"); }
    void on_disable() override { say("disable"); }
    void on_destroy() override { say("destroy"); }

private:
    // Makes lines of the form hook, path, note, extra, such as "awake /A first watch=/C". The
    // lifecycle tests compare whole lines, so a changed space or order here breaks them. The path
    // is read at the time of the hook, not stored.
    void say(const std::string& hook, const std::string& extra = "") {
        log().write(hook + " " + node().path() + " " + note + extra);
    }
};

// The build has to define YEARLING_TEST_DATA_DIR. Tests that expect a file path in a message build
// it from this same function, so both sides spell the folder alike.
std::filesystem::path test_scenes() {
    return std::filesystem::path(YEARLING_TEST_DATA_DIR) / "scenes";
}

// Returns a new registry on each call, so rigs share no registrations. A class that is missing
// here makes a file naming it fail with "unknown class", which the fault tests provoke with
// "Nope".
TypeRegistry test_types() {
    TypeRegistry types;
    register_platform_types(types);
    types.add<Probe>();
    types.add<Recorder>();
    return types;
}

// An engine over a content folder.
struct Rig : StandaloneServices {
    // The engine member is already constructed when this body runs; the registry is moved into the
    // services next, and then the content folder and build table are attached. The default table
    // is empty, which is enough for tests that load by file and not by scene name.
    explicit Rig(const std::filesystem::path& content, TypeRegistry registry = test_types(),
                 BuildTable table = {}) {
        types = std::move(registry);
        use_content(engine, content, std::move(table));
    }

    // Loads a scene file (relative to the content folder) now, as a scene load would.
    void load(const std::filesystem::path& file) {
        // The scene is named after the file's stem, so "Kinds.json" becomes "Kinds". The callback
        // fills the scene it is handed, since build_scene refuses one that is already running. It
        // borrows file by reference and so has to run before load returns.
        engine.replace_scene(file.stem().string(), 0,
                             [&](Scene& scene) { SceneLoader(engine).build_scene(scene, file); });
    }
    // Throws when the path leads nowhere, so a wrong path ends the test with the path in the
    // message and callers can use the reference without a null check.
    Node& node(std::string_view path) const {
        Node* found = engine.find_path(path);
        if (!found) throw std::logic_error("no node at " + std::string(path));
        return *found;
    }
    // Finds the node first, so a missing node and a missing component give different messages. The
    // returned reference belongs to the scene and dangles once another load replaces it.
    template <class T> T& component(std::string_view path) const {
        T* found = node(path).get_component<T>();
        if (!found) throw std::logic_error(std::string("no ") + T::type_name + " at " + std::string(path));
        return *found;
    }

    // Built from the services in the base class. C++ constructs the base before this member and
    // destroys it after, so the services outlive the engine that uses them.
    Engine engine{services()};
};

// A folder of its own under the system's temp folder, removed with everything in it.
class TempDir {
public:
    // mkdtemp replaces the six X characters in place, which is why it gets the string's own
    // writable buffer and why the string afterwards holds the real folder name. If it fails, the
    // constructor throws and the destructor does not run, so nothing is removed.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yearling-scenes-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        path_ = pattern;
    }
    // The overload with an error code reports a failed removal through that code and not by an
    // exception, because an exception leaving a destructor would end the program.
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // folder under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Makes the parent folders first, so "prefabs/A.json" works in an empty folder. Binary mode
    // keeps the text byte for byte. The stream is a temporary, so the file is flushed and closed
    // at the end of the statement, before a loader opens it.
    void write(const std::filesystem::path& relative, const std::string& text) const {
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

// Compares component by component with an absolute tolerance. Both vectors share N, so comparing a
// vec3 with a vec4 does not compile. The loop does not stop at the first difference, because the
// failure text shows the whole of both vectors. A NaN fails, since its comparison is false.
template <int N>
testing::AssertionResult near(glm::vec<N, float> a, glm::vec<N, float> b, float tolerance = 1e-5f) {
    bool same = true;
    std::ostringstream text;
    for (int i = 0; i < N; ++i) {
        same = same && std::fabs(a[i] - b[i]) <= tolerance;
        text << (i ? ", " : "(") << a[i];
    }
    if (same) return testing::AssertionSuccess();
    text << ") is not";
    for (int i = 0; i < N; ++i)
        text << (i ? ", " : " (") << b[i];
    return testing::AssertionFailure() << text.str() << ")";
}

// A quaternion and its negative describe the same turn, hence the absolute value. A dot product of
// 1 - 1e-5 allows about half a degree: 2 * acos(0.99999) is roughly 0.009 radians. Both inputs
// should be unit length, since a longer one can push the product past the threshold for a
// different rotation.
testing::AssertionResult same_rotation(glm::quat a, glm::quat b) {
    if (std::fabs(glm::dot(a, b)) >= 1.0f - 1e-5f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ (dot " << glm::dot(a, b) << ")";
}

// angleAxis expects radians and a unit axis; the callers pass plain coordinate axes, so the axis
// is not normalised here.
glm::quat degrees_about(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// An empty handle becomes a null pointer and keeps its place, so a test can compare a list index
// by index, gaps included.
std::vector<Node*> nodes_of(const std::vector<Handle<Node>>& handles) {
    std::vector<Node*> out;
    for (const auto& h : handles)
        out.push_back(h.get());
    return out;
}

// Turns component handles into addresses, so that a comparison checks which Probe is meant; two
// Probes with equal fields still count as different.
std::vector<Probe*> probes_of(const std::vector<Handle<Probe>>& handles) {
    std::vector<Probe*> out;
    for (const auto& h : handles)
        out.push_back(h.get());
    return out;
}

// --- positive loads
// ------------------------------------------------------------------------------------------

TEST(SceneLoaderFields, EveryKindLandsInItsField) {
    Rig rig(test_scenes());
    rig.load("Kinds.json");
    const Probe& hub = rig.component<Probe>("/Hub");
    // The file may set "enabled" on a Probe although describe does not list it. Far, checked
    // further down, is enabled, so the two together show both states.
    EXPECT_FALSE(hub.enabled());
    EXPECT_TRUE(hub.flag);
    EXPECT_EQ(hub.count, -42);
    // The lowest value of a signed byte, which shows that the lower bound of the range check is
    // inclusive.
    EXPECT_EQ(hub.small, -128);
    EXPECT_FLOAT_EQ(hub.speed, 2.5f);
    EXPECT_EQ(hub.label, "hub");
    EXPECT_TRUE(near(hub.offset, glm::vec3(0.5f, -1.0f, 4.0f)));
    // A channel of 128 out of 255 is about 0.502, which is what the hex pair 80 stands for (8 * 16
    // = 128). Alpha is scaled in the same way as the colour channels.
    EXPECT_TRUE(near(hub.tint, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f)));
    EXPECT_TRUE(same_rotation(hub.turn, degrees_about(90.0f, {1.0f, 0.0f, 0.0f})));
    EXPECT_EQ(hub.weights, (std::vector<float>{1.0f, 0.25f, -3.0f}));
    // The empty text in the middle must survive as an element; dropping it would leave two names
    // and shift "c" forward.
    EXPECT_EQ(hub.names, (std::vector<std::string>{"a", "", "c"}));

    const Probe& far = rig.component<Probe>("/Far");
    EXPECT_TRUE(far.enabled());
    EXPECT_EQ(far.count, 7);
    EXPECT_TRUE(near(far.tint, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f))) << "alpha defaults to 1";
    EXPECT_FALSE(far.target.is_set()) << "null leaves the reference empty";
}

TEST(SceneLoaderFields, ReferencesResolveForwardToTheRightObjects) {
    Rig rig(test_scenes());
    rig.load("Kinds.json");
    // Hub stands before Far in the file, so the nodes it refers to do not exist yet when its own
    // fields are read. These checks hold only if paths are resolved after the whole tree is built.
    const Probe& hub = rig.component<Probe>("/Hub");
    Node& far = rig.node("/Far");
    // Fetched by index and not by path, because the path is the very thing under test: it could
    // not tell the two children of the same name apart.
    Node& first_deep = *far.child(0);
    ASSERT_EQ(far.child_count(), 2u);
    // Two children share the name: a path takes the first.
    EXPECT_EQ(hub.target.get(), &first_deep);
    EXPECT_EQ(first_deep.tag(), "Untagged");
    // "/Far" holds a Recorder before its Probe: a Probe reference takes the Probe.
    EXPECT_EQ(hub.partner.get(), far.get_component<Probe>());
    // The null in the middle is an empty reference inside a list. It holds its slot, so the third
    // waypoint stays third.
    EXPECT_EQ(nodes_of(hub.waypoints), (std::vector<Node*>{&first_deep, nullptr, &rig.node("/Hub/Spoke")}));
    // The second entry is Hub's own Probe, so a component may refer to itself through a path from
    // the top.
    EXPECT_EQ(probes_of(hub.team),
              (std::vector<Probe*>{far.get_component<Probe>(), &rig.component<Probe>("/Hub")}));
}

TEST(SceneLoaderNodes, NodeKeysAndTransforms) {
    Rig rig(test_scenes());
    rig.load("Kinds.json");
    Node& hub = rig.node("/Hub");
    EXPECT_EQ(hub.tag(), "Centre");
    EXPECT_EQ(hub.layer(), 3);
    EXPECT_TRUE(near(hub.local().position, glm::vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_TRUE(near(hub.local().scale, glm::vec3(2.0f)));
    EXPECT_TRUE(same_rotation(hub.local().rotation, degrees_about(90.0f, {0.0f, 1.0f, 0.0f})));

    Node& spoke = rig.node("/Hub/Spoke");
    // The file turns off Spoke itself. Being inactive in the hierarchy follows from that, and the
    // check on Hub below shows that it does not spread upwards to the parent.
    EXPECT_FALSE(spoke.active_self());
    EXPECT_FALSE(spoke.active_in_hierarchy());
    EXPECT_TRUE(hub.active_in_hierarchy());
    // (0, 0, 1) under Hub: scaled to 2, turned a quarter about y onto +x, moved by Hub's position.
    EXPECT_TRUE(near(spoke.position(), glm::vec3(3.0f, 2.0f, 3.0f)));
    // [0, 0, 1, 1] is not unit length; it is read as the quarter turn about z it points at.
    EXPECT_TRUE(same_rotation(spoke.local().rotation, degrees_about(90.0f, {0.0f, 0.0f, 1.0f})));
    // same_rotation alone would not notice a rotation left at length 1.414, the length of [0, 0,
    // 1, 1], because the larger dot product still passes. The length is therefore checked
    // separately.
    EXPECT_NEAR(glm::length(spoke.local().rotation), 1.0f, 1e-6f);

    // euler [90, 90, 0]: pitch first, then heading; the other order would face +x.
    const glm::quat tilted = rig.node("/Hub/Tilted").local().rotation;
    // Pitching by 90 takes forward (0, 0, 1) to (0, -1, 0). That lies on the y axis, so the
    // heading turn that follows leaves it where it is.
    EXPECT_TRUE(near(tilted * glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, -1.0f, 0.0f)));

    // The scene's top keeps the file's order.
    const Node& root = rig.engine.scene().root();
    // An ASSERT, so that a wrong count ends the test before the children are read by index.
    ASSERT_EQ(root.child_count(), 2u);
    EXPECT_EQ(root.child(0)->name(), "Hub");
    EXPECT_EQ(root.child(1)->name(), "Far");
}

TEST(EulerDegrees, TurnsZThenXThenY) {
    // One row: the angles in degrees about x, y and z, a vector to turn, and where it should end
    // up.
    struct Case {
        glm::vec3 degrees;
        glm::vec3 in;
        glm::vec3 out;
    };
    // The rows with two angles pick a vector for which the order matters. For {90, 0, 90} the
    // vector (1, 0, 0) first turns about z to (0, 1, 0) and then about x to (0, 0, 1); taking x
    // first would leave it alone and end at (0, 1, 0). The row with 450 is 360 + 90 and must match
    // a plain 90.
    const Case cases[] = {
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // heading: forward turns to +x
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch: forward tips down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right turns up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // x before y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z before y
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{0, 450, 0}, {0, 0, 1}, {1, 0, 0}}, // whole turns fall away
    };
    for (const Case& c : cases) {
        // Multiplying a quaternion by a vector rotates the vector. The angles go into the message
        // because the loop's failures share one source line.
        EXPECT_TRUE(near(euler_degrees(c.degrees) * c.in, c.out))
            << "euler " << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z;
    }
}

TEST(SceneLoaderPrefabs, EachPlacementIsAnIndependentCopy) {
    Rig rig(test_scenes());
    rig.load("Gates.json");
    Node& west = rig.node("/WestGate");
    Node& east = rig.node("/EastGate");
    ASSERT_NE(&west, &east);

    // Holds what differs between the two gates. What the loop body checks without reading this
    // struct must hold for both copies alike.
    struct Placement {
        Node* gate;
        float x;
        const char* tag;
        std::vector<std::string> children;
    };
    for (const Placement& p : {Placement{&west, -5.0f, "Untagged", {"Lamp", "Bulb"}},
                               Placement{&east, 5.0f, "East", {"Lamp", "Bulb", "Flag"}}}) {
        // Adds the gate's name to failures inside the loop, which would otherwise not say which
        // copy was wrong.
        SCOPED_TRACE(p.gate->name());
        Node& gate = *p.gate;
        Node* lamp = gate.find("Lamp");
        Node* bulb = gate.find("Bulb");
        Node* glow = gate.find("Bulb/Glow");
        // The pointers are dereferenced below, and find gives null for a child that is not there,
        // so the test stops here in that case.
        ASSERT_TRUE(lamp && bulb && glow);
        // Direct children, in order. Glow sits below Bulb and so does not belong in this list.
        std::vector<std::string> names;
        for (const auto& child : gate.children())
            names.push_back(child->name());
        EXPECT_EQ(names, p.children) << "extra children come after the prefab's own";

        // The placement's keys win; what it leaves out stays as the prefab has it.
        EXPECT_EQ(gate.tag(), p.tag);
        EXPECT_TRUE(near(gate.local().position, glm::vec3(p.x, 0.0f, 0.0f)));
        EXPECT_TRUE(near(gate.local().scale, glm::vec3(1.0f, 3.0f, 1.0f)));
        EXPECT_TRUE(near(bulb->local().position, glm::vec3(0.0f, 1.0f, 0.0f)));

        // Paths inside the prefab point into this copy; "/" is the copy's own root.
        const Probe* probe = gate.get_component<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->label, "gate");
        // Compared with the Lamp found under this gate. If the copies shared nodes or references,
        // one of the two passes through the loop would see the other gate's Lamp.
        EXPECT_EQ(probe->target.get(), lamp);
        // A component reference to "/" finds the Probe on the copy's root, which is the Probe that
        // holds the reference.
        EXPECT_EQ(probe->partner.get(), probe);
        EXPECT_EQ(nodes_of(probe->waypoints), (std::vector<Node*>{&gate, lamp, glow}));
        EXPECT_EQ(lamp->get_component<Probe>()->target.get(), &gate);
        // The nested prefab's paths start from its own root.
        EXPECT_EQ(bulb->get_component<Probe>()->target.get(), glow);
        // Glow and Bulb point at each other, so references inside the nested prefab resolve both
        // down the tree and back up to its root.
        EXPECT_EQ(glow->get_component<Probe>()->target.get(), bulb);
    }

    // Extra children are written in the scene file, so their paths start from the scene's top.
    const Probe& flag = rig.component<Probe>("/EastGate/Flag");
    // EastGate has a Lamp of its own, so landing on WestGate's shows that the path was read from
    // the scene's top and that it can reach into another placement.
    EXPECT_EQ(flag.target.get(), &rig.node("/WestGate/Lamp"));
    EXPECT_EQ(flag.partner.get(), east.get_component<Probe>());
    const Probe& watcher = rig.component<Probe>("/Watcher");
    // The path crosses a placed prefab and the prefab nested in it, so outer files can address
    // nodes that came from inner ones.
    EXPECT_EQ(watcher.target.get(), &rig.node("/EastGate/Bulb/Glow"));
    EXPECT_EQ(probes_of(watcher.team),
              (std::vector<Probe*>{west.get_component<Probe>(), east.get_component<Probe>()}));
}

TEST(SceneLoaderButtons, ClickCallsTheBoundOperationsWithTheirArguments) {
    Rig rig(test_scenes());
    rig.load("Buttons.json");
    Button& go = rig.component<Button>("/Canvas/Go");
    Probe& board = rig.component<Probe>("/Board");
    Node& lamp = rig.node("/Lamp");
    // The checks after the click look for the effects of these bindings: two recorded hits, the
    // lamp switched off and one Bump.
    ASSERT_EQ(go.onClick.size(), 4u);

    EXPECT_TRUE(go.click());
    // Bound in order; a whole number passed to a float parameter arrives as that number.
    EXPECT_EQ(board.hits, (std::vector<Probe::HitCall>{{3, 2.0f, "hay", true, &go.node()},
                                                       {-1, 0.5f, "", false, &lamp}}));
    // Switching the lamp off does not remove it, so the pointer recorded by the second hit still
    // compares equal to it.
    EXPECT_FALSE(lamp.active_self());
    EXPECT_EQ(board.count, 1);
    // Goes through the whole log, from the load as well as the click, so a complaint about a
    // binding is caught even when the effects above look right.
    for (const std::string& line : rig.log.lines())
        EXPECT_EQ(line.find("button binding"), std::string::npos) << line;
}

// --- the lifecycle through the engine
// ------------------------------------------------------------------------

class SceneLoaderThroughEngine : public testing::Test {
protected:
    // Gives the engine scenes that can be requested by name. Broken must be listed too: its
    // failure has to come from reading the file, not from a lookup that finds no such scene.
    static BuildTable table() {
        BuildTable t;
        t.add({0, "Lifecycle", "Lifecycle.json"});
        t.add({1, "Broken", "Broken.json"});
        return t;
    }
    // The framework makes a new fixture object for each test, so the engine, log and recordings
    // start fresh. table() is static and needs no finished object, so it can be called in this
    // initialiser.
    Rig rig{test_scenes(), test_types(), table()};
};

TEST_F(SceneLoaderThroughEngine, AwakeAndEnableRunInTreeOrderBeforeAnyStart) {
    // The request reports whether it was accepted; the scene is in place after the step below.
    // That one step covers the whole first frame: awake and enable, then start, then update.
    ASSERT_TRUE(rig.engine.request_load("Lifecycle"));
    rig.engine.step(1.0 / 60.0);
    EXPECT_EQ(rig.engine.scene().name(), "Lifecycle");
    // Fields and references are in place by awake; a disabled behaviour wakes but neither enables nor starts;
    // an inactive node stays asleep.
    EXPECT_EQ(rig.log.take_unread(), (std::vector<std::string>{
                                         "awake /A first watch=/C",
                                         "enable /A first",
                                         "awake /A/B second watch=none",
                                         "enable /A/B second",
                                         "awake /A/B off watch=none",
                                         "awake /C last watch=/A/B",
                                         "enable /C last",
                                         "start /A first",
                                         "start /A/B second",
                                         "start /C last",
                                         "update /A first",
                                         "update /A/B second",
                                         "update /C last",
                                     }));
    // Waking happens inside this call, with no step in between. There is no "start" line in the
    // log yet, since activation alone does not run it.
    rig.node("/Sleeper").set_active(true);
    EXPECT_EQ(rig.log.take_unread(),
              (std::vector<std::string>{"awake /Sleeper asleep watch=none", "enable /Sleeper asleep"}));
}

TEST_F(SceneLoaderThroughEngine, FailedLoadKeepsTheOldSceneRunning) {
    rig.engine.request_load("Lifecycle");
    rig.engine.step(1.0 / 60.0);
    // Throws away the lines of the successful first frame, so that the next read holds the failing
    // frame alone.
    rig.log.take_unread();

    // The request succeeds although the file is bad, because the file is read during the step. The
    // failure therefore shows up in the log and not in this result.
    ASSERT_TRUE(rig.engine.request_load("Broken"));
    rig.engine.step(1.0 / 60.0);
    EXPECT_EQ(rig.engine.scene().name(), "Lifecycle");
    const std::vector<std::string> lines = rig.log.take_unread();
    // One error line and three updates. Being an ASSERT, it also protects lines[0] and the range
    // that starts at the second line.
    ASSERT_EQ(lines.size(), 4u);
    // The message runs from the scene's name to the file's path and then to a pointer to the
    // faulty value, here the "type" of the second component on the second node.
    const std::string expected_start =
        "scene Broken did not load: " + (test_scenes() / "Broken.json").string() +
        ": /nodes/1/components/1/type: ";
    // rfind limited to position 0 can match only at the very start, so this is a "starts with"
    // check.
    EXPECT_EQ(lines[0].rfind(expected_start, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("unknown class \"Nope\""), std::string::npos) << lines[0];
    // Nothing of the broken file woke, and the old scene was neither disabled nor torn down.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"update /A first", "update /A/B second", "update /C last"}));
}

TEST_F(SceneLoaderThroughEngine, ASceneLoadedAgainFromItsRecordingWakesAndStartsInTheSameOrder) {
    // Loads the scene and returns the hook lines of its first frame. From the second call on, the
    // previous scene's "disable" and "destroy" lines are mixed in and have to be filtered out, or
    // the lists could not be equal.
    const auto first_frame = [&] {
        rig.engine.request_load("Lifecycle");
        rig.engine.step(1.0 / 60.0);
        std::vector<std::string> lines;
        for (std::string& line : rig.log.take_unread()) // the scene before is torn down meanwhile
            if (line.rfind("disable ", 0) != 0 && line.rfind("destroy ", 0) != 0)
                lines.push_back(std::move(line));
        return lines;
    };
    const std::vector<std::string> read = first_frame();
    // Four awake, three enable, three start and three update lines. Fixing the count keeps the
    // comparisons below from passing on two equally empty lists.
    ASSERT_EQ(read.size(), 13u);
    EXPECT_EQ(first_frame(), read);
    EXPECT_EQ(first_frame(), read);
    // The first load reads the file and the other two replay its recording. Without this count,
    // the equal lists above could come from reading the file three times.
    EXPECT_EQ(scene_recordings(rig.engine).replays(), 2u);
}

// --- loads from the recording of an earlier load
// -------------------------------------------------------------------------------

// Builds a file into a scene of its own, as a load does before the scene goes live, and writes it out.
std::string built(Rig& rig, const std::filesystem::path& file) {
    // A local scene, not the engine's current one, so build_scene accepts it. It is destroyed on
    // return, which is why the result is text and not pointers into the scene.
    Scene scene(rig.engine, "built", -1);
    // A new loader each time, but the same engine: the recording is reached through the engine, so
    // a later call can replay what an earlier one read.
    SceneLoader(rig.engine).build_scene(scene, file);
    return snapshot::of(scene);
}

TEST(SceneLoaderRecording, ALoadFromTheRecordingBuildsExactlyWhatTheReadBuilt) {
    // Every kind of field and reference, bindings, hooks, and prefabs placed with their keys overridden.
    for (const char* file : {"Kinds.json", "Buttons.json", "Lifecycle.json", "Gates.json"}) {
        // A new rig for each file starts the replay count at zero, which the exact numbers below
        // depend on.
        Rig rig(test_scenes());
        const std::string read = built(rig, file);
        // Still zero after one build, which shows that the text used as the reference came from
        // reading the file.
        EXPECT_EQ(scene_recordings(rig.engine).replays(), 0u) << file;
        EXPECT_TRUE(snapshot::same(built(rig, file), read)) << file;
        EXPECT_TRUE(snapshot::same(built(rig, file), read)) << file << ", the second time from the recording";
        EXPECT_EQ(scene_recordings(rig.engine).replays(), 2u) << file;
    }
}

TEST(SceneLoaderRecording, WhatTheRunningSceneChangedDoesNotReachTheNextLoad) {
    Rig rig(test_scenes());
    // Taken before a scene is running, so this text shows the file's content without the edits
    // made below.
    const std::string read = built(rig, "Kinds.json");
    rig.load("Kinds.json");
    Probe& hub = rig.component<Probe>("/Hub");
    hub.label = "changed";
    hub.weights.push_back(9.0f);
    // Looks up "/Hub" by path, so it must come before the rename on the next line; afterwards that
    // path no longer leads to this node.
    hub.target = Handle<Node>(&rig.node("/Hub"));
    rig.node("/Hub").set_name("Moved");
    // The edits cover a text, a list, a reference, a node's name and its position. If the
    // recording shared storage with the running scene, one of these would show in the next build.
    rig.node("/Far").local().position.x = 50.0f;
    EXPECT_TRUE(snapshot::same(built(rig, "Kinds.json"), read));
}

// --- faults
// ---------------------------------------------------------------------------------------------------

struct ErrorCase {
    // Also becomes the name of the test, so it must be unique in the table and made of letters,
    // digits and underscores.
    std::string name;
    std::optional<std::string> scene;                         // scenes/row.json; none: no file at all
    std::vector<std::pair<std::string, std::string>> prefabs; // prefabs/<name>.json
    std::string where;                                        // the file (in the content folder) and pointer
    std::string reason;                                       // a piece of the reason
};

// The test framework finds this by argument type and uses it to print a parameter. Without it, a
// failing case would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// A Probe on /A with the given fields, beside /Bare (no components) and /Lamp.
std::string probe_scene(const std::string& fields) {
    // The Probe is the first component of the first node, which is the position kField spells out.
    // The fields are pasted in as raw JSON members after "type", so they need commas between them
    // but none at the end.
    return R"({"nodes": [{"name": "A", "components": [{"type": "Probe", )" + fields +
           R"(}]}, {"name": "Bare"}, {"name": "Lamp"}]})";
}

// A Button on /Go with the given bindings, beside /Board (a Probe) and /Lamp.
std::string button_scene(const std::string& bindings) {
    // The bindings are pasted into the "onClick" list as raw JSON, so the first one sits at the
    // pointer in kBinding. Board and Lamp come after the button, so a good target is a forward
    // reference.
    return R"({"nodes": [{"name": "Go", "components": [{"type": "Button", "onClick": [)" + bindings +
           R"(]}]}, {"name": "Board", "components": [{"type": "Probe"}]}, {"name": "Lamp"}]})";
}

// The arguments are raw JSON text, brackets included, so that a case can pass something that is
// not a list at all. The target is put between quotes as it stands, without escaping.
std::string hit(const std::string& target, const std::string& args) {
    return R"({"target": ")" + target + R"(", "class": "Probe", "operation": "Hit", "args": )" + args + "}";
}

// A binding without a fault, with one argument for each parameter of Hit. It fills the first slot
// so that a fault in the second must be reported as onClick/1.
const std::string kGoodHit = hit("/Board", R"([1, 2, "x", true, {"node": "/Lamp"}])");
// These constants are initialised from top to bottom, so this one has to stand above the two that
// are built from it.
const std::string kScene = "scenes/row.json: ";
// Ends in a slash, so a case appends the bare key: kField + "tint/0" points at the first colour
// channel.
const std::string kField = kScene + "/nodes/0/components/0/";
// Has no slash at the end, because some faults concern the binding as a whole. Cases that go
// deeper append "/args/0" and the like.
const std::string kBinding = kScene + "/nodes/0/components/0/onClick/0";

// One fault per row, so the expected pointer is unambiguous. A fault inside a prefab is expected
// under the prefab's own file, while a bad key written on the placement is expected under the
// scene's file. A file that cannot be parsed, or whose top level is wrong, has no pointer after
// its path.
std::vector<ErrorCase> error_cases() {
    // The numbers are picked by type: 1e400 is too large for a double and fails in parsing, while
    // 1e300 parses and fails on the float field. 3000000000 exceeds a 32-bit int (2147483647), and
    // 18446744073709551615 is the largest unsigned 64-bit value, so a signed reading would wrap.
    // In pointers "~" becomes "~0" and "/" becomes "~1", which turns "a/b~c" into "a~1b~0c".
    return {
        // The file itself
        {"missing_file", std::nullopt, {}, "scenes/row.json", "missing file"},
        {"invalid_json", R"({"nodes": [)", {}, "scenes/row.json", "not valid JSON"},
        {"number_overflow",
         R"({"nodes": [{"name": "A", "position": [1e400, 0, 0]}]})",
         {},
         "scenes/row.json",
         "not valid JSON"},
        {"document_not_object", "[]", {}, "scenes/row.json", "expected an object"},
        {"missing_nodes", "{}", {}, "scenes/row.json", "missing \"nodes\""},
        {"nodes_not_list", R"({"nodes": {}})", {}, kScene + "/nodes", "expected a list of nodes"},
        {"unknown_top_key",
         R"({"nodes": [], "camera": 1})",
         {},
         kScene + "/camera",
         "unknown key \"camera\""},
        // Nodes
        {"node_not_object", R"({"nodes": [7]})", {}, kScene + "/nodes/0", "expected a node object"},
        {"missing_name", R"({"nodes": [{"tag": "A"}]})", {}, kScene + "/nodes/0", "missing \"name\""},
        {"name_not_text", R"({"nodes": [{"name": 5}]})", {}, kScene + "/nodes/0/name", "expected a text"},
        {"unknown_node_key",
         R"({"nodes": [{"name": "A"}, {"name": "B", "colour": [1, 0, 0]}]})",
         {},
         kScene + "/nodes/1/colour",
         "unknown node key \"colour\""},
        {"key_needing_escape",
         R"({"nodes": [{"name": "A", "a/b~c": 1}]})",
         {},
         kScene + "/nodes/0/a~1b~0c",
         "unknown node key"},
        {"rotation_and_euler",
         R"({"nodes": [{"name": "A", "rotation": [0, 0, 0, 1], "euler": [0, 0, 0]}]})",
         {},
         kScene + "/nodes/0/euler",
         "not both"},
        {"position_short",
         R"({"nodes": [{"name": "A", "position": [1, 2]}]})",
         {},
         kScene + "/nodes/0/position",
         "expected a vector [x, y, z], got a list of 2"},
        {"position_element_text",
         R"({"nodes": [{"name": "A", "position": [1, "2", 3]}]})",
         {},
         kScene + "/nodes/0/position/1",
         "expected a number, got a text"},
        {"scale_not_list",
         R"({"nodes": [{"name": "A", "scale": 2}]})",
         {},
         kScene + "/nodes/0/scale",
         "expected a vector"},
        {"zero_rotation",
         R"({"nodes": [{"name": "A", "rotation": [0, 0, 0, 0]}]})",
         {},
         kScene + "/nodes/0/rotation",
         "cannot be zero"},
        {"euler_short",
         R"({"nodes": [{"name": "A", "euler": [0, 90]}]})",
         {},
         kScene + "/nodes/0/euler",
         "expected euler angles"},
        {"layer_fraction",
         R"({"nodes": [{"name": "A", "layer": 1.5}]})",
         {},
         kScene + "/nodes/0/layer",
         "expected a whole number"},
        {"layer_out_of_range",
         R"({"nodes": [{"name": "A", "layer": 3000000000}]})",
         {},
         kScene + "/nodes/0/layer",
         "number out of range"},
        {"layer_beyond_64_bits",
         R"({"nodes": [{"name": "A", "layer": 18446744073709551615}]})",
         {},
         kScene + "/nodes/0/layer",
         "number out of range"},
        {"active_not_bool",
         R"({"nodes": [{"name": "A", "active": "yes"}]})",
         {},
         kScene + "/nodes/0/active",
         "expected a bool"},
        {"tag_not_text",
         R"({"nodes": [{"name": "A", "tag": null}]})",
         {},
         kScene + "/nodes/0/tag",
         "expected a text, got null"},
        {"children_not_list",
         R"({"nodes": [{"name": "A", "children": {"name": "B"}}]})",
         {},
         kScene + "/nodes/0/children",
         "expected a list of nodes"},
        {"deep_child_fault",
         R"({"nodes": [{"name": "A", "children": [{"name": "B"}, {"name": "C", "children": [{"name": "D", "scale": [1]}]}]}]})",
         {},
         kScene + "/nodes/0/children/1/children/0/scale",
         "expected a vector"},
        // Components and fields
        {"components_not_list",
         R"({"nodes": [{"name": "A", "components": {"type": "Probe"}}]})",
         {},
         kScene + "/nodes/0/components",
         "expected a list of components"},
        {"component_not_object",
         R"({"nodes": [{"name": "A", "components": ["Probe"]}]})",
         {},
         kScene + "/nodes/0/components/0",
         "expected a component object"},
        {"component_missing_type",
         R"({"nodes": [{"name": "A", "components": [{"speed": 1}]}]})",
         {},
         kScene + "/nodes/0/components/0",
         "missing \"type\""},
        {"unknown_class",
         R"({"nodes": [{"name": "A", "components": [{"type": "Text"}, {"type": "Nope"}]}]})",
         {},
         kScene + "/nodes/0/components/1/type",
         "unknown class \"Nope\""},
        {"unknown_field", probe_scene(R"("sped": 1)"), {}, kField + "sped", "Probe has no field \"sped\""},
        {"float_given_text", probe_scene(R"("speed": "fast")"), {}, kField + "speed", "expected a number"},
        {"float_beyond_float", probe_scene(R"("speed": 1e300)"), {}, kField + "speed", "number out of range"},
        {"int_beyond_field", probe_scene(R"("small": 300)"), {}, kField + "small", "number out of range"},
        {"int_given_fraction",
         probe_scene(R"("count": 1.5)"),
         {},
         kField + "count",
         "expected a whole number"},
        {"bool_given_number", probe_scene(R"("flag": 1)"), {}, kField + "flag", "expected a bool"},
        {"text_given_list", probe_scene(R"("label": ["a"])"), {}, kField + "label", "expected a text"},
        {"vec3_given_object",
         probe_scene(R"("offset": {"x": 1})"),
         {},
         kField + "offset",
         "expected a vector"},
        {"colour_channel_range", probe_scene(R"("tint": [1.5, 0, 0])"), {}, kField + "tint/0", "0..1"},
        {"colour_negative", probe_scene(R"("tint": [0, 0, 0, -0.5])"), {}, kField + "tint/3", "0..1"},
        {"colour_two_channels", probe_scene(R"("tint": [0, 0])"), {}, kField + "tint", "expected a colour"},
        {"colour_hex_length", probe_scene(R"("tint": "#12345")"), {}, kField + "tint", "expected a colour"},
        {"colour_hex_digits", probe_scene(R"("tint": "#12345g")"), {}, kField + "tint", "hex digits"},
        {"quat_field_short", probe_scene(R"("turn": [0, 0, 1])"), {}, kField + "turn", "expected a rotation"},
        {"quat_field_bad_euler",
         probe_scene(R"("turn": {"euler": [1, 2]})"),
         {},
         kField + "turn/euler",
         "expected euler angles"},
        {"enabled_not_bool", probe_scene(R"("enabled": "no")"), {}, kField + "enabled", "expected a bool"},
        {"enabled_on_component_without_it",
         R"({"nodes": [{"name": "A", "components": [{"type": "Text", "enabled": true}]}]})",
         {},
         kField + "enabled",
         "Text has no field \"enabled\""},
        {"list_element_wrong",
         probe_scene(R"("names": ["a", 2])"),
         {},
         kField + "names/1",
         "expected a text"},
        {"list_not_array", probe_scene(R"("weights": 3)"), {}, kField + "weights", "expected a list"},
        // Paths
        {"dangling_node", probe_scene(R"("target": "/Nope")"), {}, kField + "target", "no node at /Nope"},
        {"dangling_below",
         probe_scene(R"("target": "/Lamp/Wick")"),
         {},
         kField + "target",
         "no node at /Lamp/Wick"},
        {"relative_path", probe_scene(R"("target": "Lamp")"), {}, kField + "target", "starting with \"/\""},
        {"scene_root_path", probe_scene(R"("target": "/")"), {}, kField + "target", "no node at /"},
        {"path_not_text", probe_scene(R"("target": 3)"), {}, kField + "target", "expected a node path"},
        {"component_missing_on_node",
         probe_scene(R"("partner": "/Bare")"),
         {},
         kField + "partner",
         "/Bare has no component"},
        {"node_list_dangling",
         probe_scene(R"("waypoints": ["/Lamp", "/Nope"])"),
         {},
         kField + "waypoints/1",
         "no node at /Nope"},
        {"component_list_missing",
         probe_scene(R"("team": ["/A", "/Lamp"])"),
         {},
         kField + "team/1",
         "/Lamp has no component"},
        // Prefabs
        {"unknown_prefab",
         R"({"nodes": [{"prefab": "Nope"}]})",
         {},
         kScene + "/nodes/0/prefab",
         "unknown prefab \"Nope\""},
        {"prefab_name_leaves_folder",
         R"({"nodes": [{"prefab": "../scenes/row"}]})",
         {},
         kScene + "/nodes/0/prefab",
         "not a prefab name"},
        {"prefab_name_not_text",
         R"({"nodes": [{"prefab": 1}]})",
         {},
         kScene + "/nodes/0/prefab",
         "expected a text"},
        {"instance_with_components",
         R"({"nodes": [{"prefab": "Leaf", "components": []}]})",
         {{"Leaf", R"({"nodes": [{"name": "Leaf"}]})"}},
         kScene + "/nodes/0/components",
         "unknown node key"},
        {"prefab_cycle",
         R"({"nodes": [{"name": "Top", "children": [{"prefab": "A"}]}]})",
         {{"A", R"({"nodes": [{"name": "A", "children": [{"prefab": "B"}]}]})"},
          {"B", R"({"nodes": [{"prefab": "A"}]})"}},
         "prefabs/B.json: /nodes/0/prefab",
         "prefab cycle: A -> B -> A"},
        {"prefab_self_cycle",
         R"({"nodes": [{"prefab": "A"}]})",
         {{"A", R"({"nodes": [{"name": "A", "children": [{"name": "B"}, {"prefab": "A"}]}]})"}},
         "prefabs/A.json: /nodes/0/children/1/prefab",
         "prefab cycle: A -> A"},
        {"prefab_two_nodes",
         R"({"nodes": [{"prefab": "Twin"}]})",
         {{"Twin", R"({"nodes": [{"name": "A"}, {"name": "B"}]})"}},
         "prefabs/Twin.json: /nodes",
         "exactly one node"},
        {"prefab_invalid_json",
         R"({"nodes": [{"name": "A"}, {"prefab": "Torn"}]})",
         {{"Torn", R"({"nodes": )"}},
         "prefabs/Torn.json",
         "not valid JSON"},
        {"prefab_inner_fault",
         R"({"nodes": [{"name": "A"}, {"prefab": "Bad"}]})",
         {{"Bad", R"({"nodes": [{"name": "Bad", "components": [{"type": "Nope"}]}]})"}},
         "prefabs/Bad.json: /nodes/0/components/0/type",
         "unknown class \"Nope\" (prefab \"Bad\" placed at "},
        {"nested_prefab_fault_names_both_placements",
         R"({"nodes": [{"prefab": "Outer"}]})",
         {{"Outer", R"({"nodes": [{"name": "Outer", "children": [{"prefab": "Bad"}]}]})"},
          {"Bad", R"({"nodes": [{"name": "Bad", "layer": "top"}]})"}},
         "prefabs/Bad.json: /nodes/0/layer",
         "Outer.json: /nodes/0/children/0 (prefab \"Outer\" placed at "},
        {"prefab_path_stays_inside",
         R"({"nodes": [{"name": "Outside"}, {"prefab": "Solo"}]})",
         {{"Solo",
           R"({"nodes": [{"name": "Solo", "components": [{"type": "Probe", "target": "/Outside"}]}]})"}},
         "prefabs/Solo.json: /nodes/0/components/0/target",
         "no node at /Outside"},
        {"instance_override_wrong",
         R"({"nodes": [{"prefab": "Leaf", "position": "up"}]})",
         {{"Leaf", R"({"nodes": [{"name": "Leaf"}]})"}},
         kScene + "/nodes/0/position",
         "expected a vector"},
        // Bindings
        {"binding_not_object", button_scene("3"), {}, kBinding, "expected a binding"},
        {"binding_unknown_key",
         button_scene(R"({"target": "/Board", "class": "Probe", "operation": "Bump", "when": 1})"),
         {},
         kBinding + "/when",
         "unknown binding key \"when\""},
        {"binding_missing_operation",
         button_scene(R"({"target": "/Board", "class": "Probe"})"),
         {},
         kBinding,
         "missing \"operation\""},
        {"binding_unknown_class",
         button_scene(R"({"target": "/Board", "class": "Nope", "operation": "Bump"})"),
         {},
         kBinding + "/class",
         "unknown class \"Nope\""},
        {"binding_unknown_operation",
         button_scene(R"({"target": "/Board", "class": "Probe", "operation": "Kick"})"),
         {},
         kBinding + "/operation",
         "Probe has no operation \"Kick\""},
        {"binding_target_lacks_class",
         button_scene(R"({"target": "/Lamp", "class": "Probe", "operation": "Bump"})"),
         {},
         kBinding + "/target",
         "/Lamp has no Probe"},
        {"binding_target_dangling",
         button_scene(hit("/Nope", "[]")),
         {},
         kBinding + "/target",
         "no node at /Nope"},
        {"binding_arg_count",
         button_scene(hit("/Board", "[1]")),
         {},
         kBinding + "/args",
         "Probe.Hit takes 5 argument(s), got 1"},
        {"binding_args_not_list",
         button_scene(hit("/Board", "3")),
         {},
         kBinding + "/args",
         "expected a list of arguments"},
        {"binding_int_given_fraction",
         button_scene(hit("/Board", R"([1.5, 2, "x", true, {"node": "/Lamp"}])")),
         {},
         kBinding + "/args/0",
         "expected a whole number"},
        {"binding_int_beyond_int",
         button_scene(hit("/Board", R"([4294967296, 2, "x", true, {"node": "/Lamp"}])")),
         {},
         kBinding + "/args/0",
         "number out of range"},
        {"binding_text_given_number",
         button_scene(hit("/Board", R"([1, 2, 3, true, {"node": "/Lamp"}])")),
         {},
         kBinding + "/args/2",
         "expected a text"},
        {"binding_bool_given_text",
         button_scene(hit("/Board", R"([1, 2, "x", "true", {"node": "/Lamp"}])")),
         {},
         kBinding + "/args/3",
         "expected a bool"},
        {"binding_node_arg_plain_path",
         button_scene(hit("/Board", R"([1, 2, "x", true, "/Lamp"])")),
         {},
         kBinding + "/args/4",
         "expected {\"node\": path}"},
        {"binding_node_arg_dangling",
         button_scene(hit("/Board", R"([1, 2, "x", true, {"node": "/Nope"}])")),
         {},
         kBinding + "/args/4/node",
         "no node at /Nope"},
        {"binding_unpassable_parameter",
         button_scene(R"({"target": "/Board", "class": "Probe", "operation": "Point", "args": [[1, 2, 3]]})"),
         {},
         kBinding + "/args/0",
         "cannot pass a vector"},
        {"binding_node_other_operation",
         button_scene(R"({"target": "/Lamp", "class": "Node", "operation": "Destroy", "args": []})"),
         {},
         kBinding + "/operation",
         "only SetActive"},
        {"binding_node_set_active_number",
         button_scene(R"({"target": "/Lamp", "class": "Node", "operation": "SetActive", "args": [1]})"),
         {},
         kBinding + "/args/0",
         "expected a bool"},
        {"binding_node_set_active_no_args",
         button_scene(R"({"target": "/Lamp", "class": "Node", "operation": "SetActive"})"),
         {},
         kBinding + "/args",
         "Node.SetActive takes 1 argument(s), got 0"},
        {"binding_second_slot",
         button_scene(kGoodHit + ", " + hit("/Board", "[]")),
         {},
         kScene + "/nodes/0/components/0/onClick/1/args",
         "takes 5 argument(s), got 0"},
        {"binding_list_not_array",
         R"({"nodes": [{"name": "Go", "components": [{"type": "Button", "onClick": {}}]}]})",
         {},
         kField + "onClick",
         "expected a list"},
    };
}

// Carries the parameter and has no set-up of its own; the test body makes the folder, the rig and
// the scene for its case.
class SceneLoaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(SceneLoaderErrors, NamesTheFileAndThePointerAndLoadsNothing) {
    const ErrorCase& c = GetParam();
    // Declared before the rig and therefore destroyed after it, so the folder exists for as long
    // as the engine does.
    TempDir content;
    // A case without scene text leaves the file unwritten, which is how the missing file is
    // tested.
    if (c.scene) content.write("scenes/row.json", *c.scene);
    for (const auto& [name, text] : c.prefabs)
        content.write("prefabs/" + name + ".json", text);
    Rig rig(content.path());
    Scene scene(rig.engine, "row", 0);
    // Counted after the scene is made, so the scene's own root is part of the number. Whatever a
    // failed build leaves behind would then show up as a difference.
    const std::size_t objects_before = rig.engine.registry().live_count();

    try {
        SceneLoader(rig.engine).build_scene(scene, "scenes/row.json");
        // Records a failure without leaving the test, so the checks after the try block still run.
        // An exception of another type is not caught here and fails the test too.
        ADD_FAILURE() << "loaded without an error";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        // The case's file and pointer are joined to the folder as plain path text. For
        // missing_name this gives the folder, then "scenes/row.json: /nodes/0: ", and the reason
        // follows.
        const std::string start = (content.path() / c.where).string() + ": ";
        EXPECT_EQ(message.rfind(start, 0), 0u) << message << "\nshould start with " << start;
        // The search starts behind the prefix, so a word that also occurs in the path or pointer
        // cannot stand in for the reason.
        EXPECT_NE(message.find(c.reason, start.size()), std::string::npos) << message;
    }
    // A fault can come late in the file, after good nodes were read, so an empty root shows that a
    // failed build leaves no part of the tree attached.
    EXPECT_EQ(scene.root().child_count(), 0u);
    EXPECT_EQ(rig.engine.registry().live_count(), objects_before)
        << "every node and component made was freed";
}

// The lambda supplies the last part of each test's name, so a failure reads as ".../prefab_cycle"
// and one case can be picked with a filter. The default would be a running number.
INSTANTIATE_TEST_SUITE_P(Faults, SceneLoaderErrors, testing::ValuesIn(error_cases()),
                         [](const testing::TestParamInfo<ErrorCase>& param) { return param.param.name; });

TEST(SceneLoaderGuards, RefusesToBuildIntoTheRunningScene) {
    Rig rig(test_scenes());
    // The document itself is valid, so the refusal can only be due to the scene it is to be built
    // into.
    const nlohmann::json document = nlohmann::json::parse(R"({"nodes": [{"name": "A"}]})");
    try {
        // The last argument names the document; no such file exists, because the JSON is passed in
        // directly.
        SceneLoader(rig.engine).build_scene_json(rig.engine.scene(), document, "live.json");
        ADD_FAILURE() << "built into a live scene";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
    }
    // The refusal must come before the first node is attached, or the running scene would keep
    // half a load.
    EXPECT_EQ(rig.engine.scene().root().child_count(), 0u);
}

TEST(SceneLoaderGuards, NestingDeeperThanTheLimitIsAnError) {
    // A chain of nodes, each the only child of the one before.
    auto chain = [](std::size_t depth) {
        // Builds from the innermost node outwards. The loop starts at 1 because this node already
        // counts as one level: depth 3 wraps it twice.
        nlohmann::json node = {{"name", "N"}};
        for (std::size_t i = 1; i < depth; ++i)
            node = {{"name", "N"}, {"children", nlohmann::json::array({node})}};
        // The list is spelled out with json::array, because braces around a single JSON value may
        // be taken as that value and not as a list of one.
        return nlohmann::json{{"nodes", nlohmann::json::array({node})}};
    };
    struct Case {
        std::size_t depth;
        bool loads;
    };
    // Tests both sides of the limit: exactly kMaxDepth levels must load and one more must fail, so
    // a limit that is off by one in either direction is noticed.
    for (const Case& c : {Case{SceneBuilder::kMaxDepth, true}, Case{SceneBuilder::kMaxDepth + 1, false}}) {
        Rig rig(test_scenes());
        Scene scene(rig.engine, "deep", 0);
        // Stays true unless the build throws, so the comparison after the try block covers both an
        // unexpected error and a missing one.
        bool loaded = true;
        try {
            SceneLoader(rig.engine).build_scene_json(scene, chain(c.depth), "deep.json");
        } catch (const SceneError& e) {
            loaded = false;
            EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
        }
        EXPECT_EQ(loaded, c.loads) << "depth " << c.depth;
    }
}

TEST(SceneLoaderGuards, PrefabsThatMultiplyPastTheNodeLimitAreAnError) {
    // Each level places the one below ten times: six levels would make 111111 nodes.
    TempDir content;
    content.write("prefabs/L0.json", R"({"nodes": [{"name": "Leaf"}]})");
    const auto prefab_name = [](int level) {
        return fmt::format("L{}", level);
    }; // "L" + to_string trips g++ 12 -O3
    // A prefab of level n holds 10 * nodes(n - 1) + 1 nodes: 1, 11, 111, and so on up to 111111
    // for L5. The files stay tiny, since each lists ten placements and the growth happens during
    // the build.
    for (int level = 1; level <= 5; ++level) {
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 10; ++i)
            children.push_back({{"prefab", prefab_name(level - 1)}});
        // The braces nest as an object with one key, whose value is a list of one object. A prefab
        // must have exactly one top node, so a second entry here would raise a different error.
        const nlohmann::json prefab = {{"nodes", {{{"name", "Branch"}, {"children", children}}}}};
        content.write(fmt::format("prefabs/{}.json", prefab_name(level)), prefab.dump());
    }
    // Places the top level once, so the total is that of L5. The test needs kMaxNodes to stay
    // below 111111; with a higher limit the load would succeed.
    content.write("scenes/row.json", R"({"nodes": [{"prefab": "L5"}]})");
    Rig rig(content.path());
    Scene scene(rig.engine, "row", 0);
    try {
        SceneLoader(rig.engine).build_scene(scene, "scenes/row.json");
        ADD_FAILURE() << "loaded " << SceneBuilder::kMaxNodes << "+ nodes";
    } catch (const SceneError& e) {
        // Looks for the limit's own wording, so an error about something else, such as the nesting
        // depth, does not pass for this one.
        EXPECT_NE(std::string(e.what()).find("more than"), std::string::npos) << e.what();
    }
    // The limit may be reached with many nodes already made, and still none of them may remain
    // under the scene's root.
    EXPECT_EQ(scene.root().child_count(), 0u);
}

} // namespace
} // namespace yearling
