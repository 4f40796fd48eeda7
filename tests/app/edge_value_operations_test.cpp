// Every public operation the scenes can bind or the console can call, on the real scenes, with the values
// at the edges of each parameter's range. Nothing may crash (this suite also runs under ASan and UBSan),
// and the operations that treat such a value as out of range change nothing that is stored.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/console/game_runtime.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/node.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/type_info.hpp"
#include "platform/core/type_registry.hpp"

namespace yearling {
namespace {

// Runs scene scripts' operations by name through the type registry, on a real runtime whose
// profile is kept in memory. One test sweeps the behaviours' operations over tables of edge values
// and only asks that the program survives. The other two compare the stored profile, and for the
// level scene the kill count, after chosen calls. Fixture ties this together: it loads a scene,
// finds a script instance in it, and invokes an operation or reads a field.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// The order matters: the sweep uses the first value of each list for the parameters it is not
// varying. Node references point into the current scene, so a list must not be kept across a scene
// load.
std::vector<Value> edge_values(FieldKind kind, Engine& engine) {
    switch (kind) {
    case FieldKind::Int:
        return {Value(-1), Value(0), Value(kMin), Value(kMax)};
    case FieldKind::Float:
        return {Value(-1.0f), Value(0.0f),  Value(kNan),
                Value(kInf),  Value(-kInf), Value(std::numeric_limits<float>::max())};
    case FieldKind::Text:
        return {Value(std::string()), Value(std::string(1 << 20, 'x'))};
    case FieldKind::Bool:
        return {Value(false), Value(true)};
    case FieldKind::NodeRef:
        return {Value(ObjectRef()), Value(ObjectRef(engine.scene().root()))};
    // A kind without edges of its own still yields one empty value, so the list is never empty and
    // index 0 is always valid.
    default:
        return {Value()};
    }
}

struct Fixture {
    GameRuntime runtime{{YEARLING_CONTENT_DIR, 60.0, {}, false, {}}, std::make_unique<MemoryProfileStore>()};

    Engine& engine() { return runtime.engine(); }
    void load(int build_index) {
        // The request is carried out during a frame, so one step has to follow before the scene
        // index can be checked.
        engine().request_load(build_index);
        runtime.step_frame();
        ASSERT_EQ(engine().scene().build_index(), build_index);
    }
    // The scene's active instance of the class, else its first instance on a hidden node (a panel not shown
    // yet still has its buttons bound).
    Behaviour* active(std::string_view class_name) {
        const TypeInfo* type = engine().types().find(class_name);
        return type ? instance(*type) : nullptr;
    }
    Behaviour* instance(const TypeInfo& type) {
        if (Behaviour* found = engine().find_active(type)) return found;
        return first_below(engine().scene().root(), type);
    }
    static Behaviour* first_below(const Node& node, const TypeInfo& type) {
        // The node itself is tested before its children, depth first. The static_cast holds only
        // for types that derive from Behaviour, so callers must not pass the type of another
        // component.
        if (Component* found = node.get_component(type)) return static_cast<Behaviour*>(found);
        for (const auto& child : node.children())
            if (Behaviour* found = first_below(*child, type)) return found;
        return nullptr;
    }
    // Calls class_name.operation with args; a refused argument (ValueError) counts as a call that did
    // nothing.
    void call(std::string_view class_name, std::string_view operation, std::vector<Value> args) {
        Behaviour* target = active(class_name);
        ASSERT_NE(target, nullptr) << class_name;
        const OperationInfo* op = engine().types().find(class_name)->find_operation(operation);
        ASSERT_NE(op, nullptr) << operation;
        // Only ValueError is swallowed. Another exception leaves the helper and fails the test.
        try {
            op->invoke(*target, args);
        } catch (const ValueError&) {
        }
    }
    Value field(std::string_view class_name, std::string_view name) {
        Behaviour* target = active(class_name);
        const FieldInfo* info = target ? engine().types().find(class_name)->find_field(name) : nullptr;
        // An unknown class, a scene without an instance or an unknown field gives an empty Value,
        // so callers can ask for a script that lives in another scene.
        return info ? info->get(*target) : Value();
    }
};

TEST(EdgeValueOperations, EveryOperationTakesEveryEdgeValueWithoutACrash) {
    Fixture game;
    ASSERT_TRUE(game.runtime.start());
    int calls = 0;
    for (const int scene : {0, 1}) {
        game.load(scene);
        for (const auto& [name, type] : game.engine().types().all()) {
            if (!type->is_behaviour) continue;
            for (const OperationInfo& op : type->operations) {
                // Names the operation in failure messages, since the loops below share the same
                // few lines.
                SCOPED_TRACE(name + "." + op.name);
                // One parameter at a time at each of its edges, the others at their first edge value.
                const std::size_t rounds = std::max<std::size_t>(op.parameters.size(), 1);
                // The calls add up instead of multiplying: an Int and a Bool parameter give 4 + 2
                // = 6 calls, not 4 * 2 = 8. An operation without parameters still gets one round
                // with one call.
                for (std::size_t varied = 0; varied < rounds; ++varied) {
                    const std::size_t count =
                        op.parameters.empty() ? 1 : edge_values(op.parameters[varied], game.engine()).size();
                    for (std::size_t pick = 0; pick < count; ++pick) {
                        // Looked up again for each call, because the previous operation or frame
                        // may have destroyed the instance or replaced the scene.
                        Behaviour* target = game.instance(*type);
                        if (target == nullptr) break;
                        std::vector<Value> args;
                        for (std::size_t p = 0; p < op.parameters.size(); ++p) {
                            // Rebuilt for each call for the same reason: the root reference must
                            // belong to the scene now loaded.
                            auto values = edge_values(op.parameters[p], game.engine());
                            args.push_back(values[p == varied ? pick : 0]);
                        }
                        try {
                            op.invoke(*target, args);
                        } catch (const ValueError&) {
                            // refused as the console would refuse it
                        }
                        // Refused calls count too, but types without an instance in the scene do
                        // not.
                        ++calls;
                        game.runtime.step_frame();
                        // An operation may itself switch scenes. Going back keeps the remaining
                        // calls in the scene this pass is meant to cover.
                        if (game.engine().scene().build_index() != scene) game.load(scene);
                    }
                }
            }
        }
    }
    // Without this floor the test would pass even if no script instance were found.
    EXPECT_GT(calls, 100) << "the sweep reached too few operations to mean anything";
}

TEST(EdgeValueOperations, OutOfRangeArgumentsChangeNothingStored) {
    struct Case {
        const char* what;
        int scene;
        const char* class_name;
        const char* operation;
        Value argument;
    };
    // The amounts are chosen against the balances set below: 10 coins - 11 = -1 and 3 diamonds - 5
    // = -2. Level 11 is just past level 10, which the last test shows is accepted.
    const Case cases[] = {
        {"a debt of coins", 0, "MainMenuScript", "AddCash", Value(-11)},
        {"the lowest coins", 0, "MainMenuScript", "AddCash", Value(kMin)},
        {"a debt of diamonds", 0, "MainMenuScript", "AddDiamond", Value(-5)},
        {"level 0", 0, "LevelSelectionScript", "LevelButtonClicked", Value(0)},
        {"level 11", 0, "LevelSelectionScript", "LevelButtonClicked", Value(11)},
        {"level -1", 0, "LevelSelectionScript", "LevelButtonClicked", Value(-1)},
        {"the highest level", 0, "LevelSelectionScript", "LevelButtonClicked", Value(kMax)},
        {"a level's debt of coins", 1, "GameplayHandlerScript", "AddCash", Value(-100)},
        {"a level's debt of diamonds", 1, "GameplayHandlerScript", "AddDiamond", Value(kMin)},
        {"NaN experience", 1, "GameplayHandlerScript", "AddExperience", Value(kNan)},
        {"infinite experience", 1, "GameplayHandlerScript", "AddExperience", Value(kInf)},
        {"minus infinite experience", 1, "GameplayHandlerScript", "AddExperience", Value(-kInf)},
        {"kills past the 32-bit limit", 1, "GameplayHandlerScript", "UpdateKillCount", Value(kMax)},
        {"kills below zero", 1, "GameplayHandlerScript", "UpdateKillCount", Value(kMin)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new runtime for each case keeps one case's changes out of the next.
        Fixture game;
        ASSERT_TRUE(game.runtime.start());
        game.load(c.scene);
        // With one kill already counted, adding kMax would give 2147483648, one past the 32-bit
        // limit.
        if (c.scene == 1) game.call("GameplayHandlerScript", "UpdateKillCount", {Value(1)});
        // Set after the load and the first kill, so that whatever those stored is overwritten by
        // known balances before the snapshot is taken.
        game.runtime.profile().set_int("Cash", 10);
        game.runtime.profile().set_int("Diamond", 3);
        game.runtime.profile().set_float("Experience", 40.0f);
        const auto stored = game.runtime.profile().all();
        const Value kills = game.field("GameplayHandlerScript", "currentKillCount");

        game.call(c.class_name, c.operation, {c.argument});
        // Some effects, such as a requested scene load, show only once frames run, so the checks
        // wait for three of them.
        for (int frame = 0; frame < 3; ++frame)
            game.runtime.step_frame();
        EXPECT_EQ(game.runtime.profile().all(), stored);
        EXPECT_EQ(game.engine().scene().build_index(), c.scene);
        if (c.scene == 1) {
            const Value after = game.field("GameplayHandlerScript", "currentKillCount");
            ASSERT_TRUE(after.is<std::int64_t>());
            EXPECT_EQ(*after.as<std::int64_t>(), *kills.as<std::int64_t>());
        }
    }
}

TEST(EdgeValueOperations, InRangeArgumentsStillWork) {
    Fixture game;
    ASSERT_TRUE(game.runtime.start());
    game.runtime.profile().set_int("Cash", 10);
    game.call("MainMenuScript", "AddCash", {Value(-10)});
    // The default of -1 tells a missing entry apart from a stored 0.
    EXPECT_EQ(game.runtime.profile().get_int("Cash", -1), 0) << "spending all there is is no debt";
    game.call("MainMenuScript", "AddCash", {Value(kMax)});
    // The first call brings 0 coins to 2147483647; the second would overflow 32 bits and must
    // leave the balance there.
    game.call("MainMenuScript", "AddCash", {Value(kMax)});
    EXPECT_EQ(game.runtime.profile().get_int("Cash", -1), kMax) << "held at the edge, as before";
    game.call("LevelSelectionScript", "LevelButtonClicked", {Value(10)});
    EXPECT_EQ(game.runtime.profile().get_int("CurrentLevel", -1), 10);
}

} // namespace
} // namespace yearling
