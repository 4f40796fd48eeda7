// Procedural models: every model a scene or prefab names is made, stands on the ground, and animals have
// the parts their motion needs.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/window/core/model_catalog.hpp"

namespace yearling::testing {
namespace {

// Gathers model names from the JSON of scenes and prefabs, then builds each model and measures it.
// The search goes through nested objects and arrays and collects into a set, so a name used many
// times is built once. The measuring helpers scan the vertices as they are stored, with no pose
// applied. The remaining tests use fixed names to check joints, relative sizes and what an unknown
// name gives.
void collect_models(const nlohmann::json& value, std::set<std::string>& names) {
    if (value.is_object()) {
        // An object without a type reads as "" and is passed over. The model must be known to be a
        // string before get, which would throw on another type.
        if (value.value("type", "") == "MeshRenderer" && value.contains("model") &&
            value["model"].is_string())
            names.insert(value["model"].get<std::string>());
        // Runs for a matching object as well, so renderers nested deeper are still found.
        for (const auto& item : value.items())
            collect_models(item.value(), names);
    } else if (value.is_array()) {
        for (const auto& item : value)
            collect_models(item, names);
    }
}

// Looks only at .json files directly inside the two folders, not in folders below them. A missing
// folder throws.
std::set<std::string> content_models() {
    std::set<std::string> names;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(YEARLING_CONTENT_DIR) / folder))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                // With exceptions turned off, a file that does not parse gives a discarded value.
                // That is neither object nor array, so it adds no names.
                collect_models(nlohmann::json::parse(in, nullptr, false), names);
            }
    // An empty name asks for no model, and named_model gives none for it.
    names.erase("");
    names.erase("snowfall"); // falling snow, drawn as particles rather than a mesh
    return names;
}

float lowest_point(const Model& model) {
    // A model without vertices keeps this huge value and so fails the ground checks.
    float low = 1e9f;
    for (const ModelPart& part : model.parts)
        for (const Vertex& v : part.mesh.vertices)
            low = std::min(low, v.position.y);
    return low;
}

float highest_point(const Model& model) {
    float high = -1e9f;
    for (const ModelPart& part : model.parts)
        for (const Vertex& v : part.mesh.vertices)
            high = std::max(high, v.position.y);
    return high;
}

// A part whose mesh is empty does not count: the joint must have something to show.
bool has_part(const Model& model, Joint joint) {
    for (const ModelPart& part : model.parts)
        if (part.joint == joint && !part.mesh.empty()) return true;
    return false;
}

TEST(Models, EveryModelTheContentNamesIsMadeAndStandsOnTheGround) {
    const std::set<std::string> names = content_models();
    // Without this, folders that yield no names would let the loop pass with nothing checked.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const auto model = named_model(name);
        ASSERT_TRUE(model) << name << " is named in the content but no model is made for it";
        // rfind from position 0 can match only at the start, so this is a prefix test. "horse" has
        // no underscore and is still measured. The skip comes after the ASSERT, so worn items must
        // at least be made.
        if (name.rfind("horse_", 0) == 0) continue; // worn on the horse, not on the ground: horse_items_test
        if (has_part(*model, Joint::Spinner)) {     // pickups hover, within a jump's reach
            EXPECT_GE(lowest_point(*model), -0.01f) << name << " sinks";
            EXPECT_LE(lowest_point(*model), 1.0f) << name << " floats out of reach";
        } else {
            EXPECT_NEAR(lowest_point(*model), 0.0f, 0.08f) << name << " floats or sinks";
        }
        // The height it reports is the one it has, within a tenth, for lying down and effects.
        EXPECT_NEAR(highest_point(*model), model->height, model->height * 0.12f + 0.05f) << name;
    }
}

TEST(Models, AnimalsHaveLegsHeadAndTailToMoveAndPropsDoNot) {
    struct Case {
        const char* name;
        bool animal;
    } cases[] = {{"horse", true},     {"rabbit", true}, {"fox", true},   {"deer", true},  {"ibex", true},
                 {"sheep", true},     {"bear", true},   {"moose", true}, {"pig", true},   {"tree", false},
                 {"pinetree", false}, {"fence", false}, {"coin", false}, {"barn", false}, {"hurdle", false}};
    for (const Case& c : cases) {
        const auto model = named_model(c.name);
        ASSERT_TRUE(model) << c.name;
        EXPECT_EQ(model->animal, c.animal) << c.name;
        // One comparison works both ways: an animal needs all six joints, and a prop may have none
        // of them.
        for (Joint joint : {Joint::Head, Joint::LegFrontLeft, Joint::LegFrontRight, Joint::LegBackLeft,
                            Joint::LegBackRight, Joint::Tail})
            EXPECT_EQ(has_part(*model, joint), c.animal) << c.name << " joint " << static_cast<int>(joint);
    }
}

TEST(Models, AnimalsDifferInSizeAsTheirKindsDo) {
    // The height is copied out at once, because the model returned here is gone at the end of the
    // statement.
    const float rabbit = named_model("rabbit")->height;
    const float horse = named_model("horse")->height;
    const float moose = named_model("moose")->height;
    EXPECT_LT(rabbit, horse * 0.5f);
    EXPECT_GT(moose, horse);
}

TEST(Models, UnknownNamesAreNoModelAndUnknownShapesACube) {
    EXPECT_FALSE(named_model("dragon"));
    EXPECT_FALSE(named_model(""));
    EXPECT_FALSE(is_shape("dragon"));
    // named_model refuses an unknown name, while shape_model still gives one part. An equal vertex
    // count is taken as the sign that it is the cube.
    const Model fallback = shape_model("dragon");
    ASSERT_EQ(fallback.parts.size(), 1u);
    EXPECT_EQ(fallback.parts[0].mesh.vertices.size(), shape_model("cube").parts[0].mesh.vertices.size());
}

} // namespace
} // namespace yearling::testing
