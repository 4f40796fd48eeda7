#include "app/window/core/horse_item_models.hpp"

#include <array>
#include <string>

#include "app/window/core/animal_models.hpp"
#include "app/window/core/model_builder.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

namespace {

// The horse's own measures (see horse() in animal_models.cpp): the items sit on its surface.
constexpr float kBodyY = 1.144f;  // centre of the barrel
constexpr float kBodyTop = 1.47f; // top of the back
constexpr float kBodyHalfWidth = 0.35f;
constexpr float kHorseHeight = 1.95f; // the same lift and fall as the horse
constexpr glm::vec3 kHead{0.0f, 1.834f, 1.071f};
constexpr glm::vec3 kSnout{0.0f, 1.78f, 1.273f};

const MeshData& box() {
    static const MeshData mesh = cube_mesh();
    return mesh;
}
const MeshData& ball() {
    static const MeshData mesh = sphere_mesh(10, 6);
    return mesh;
}
const MeshData& cone() {
    static const MeshData mesh = cone_mesh(8);
    return mesh;
}

glm::vec4 rgb(float r, float g, float b) {
    return fixed(r, g, b);
}

// The pivot of one joint in the horse model, so the items turn exactly as the horse's parts do.
glm::vec3 horse_pivot(Joint joint) {
    static const Model horse = *animal_model("horse");
    for (const ModelPart& part : horse.parts)
        if (part.joint == joint) return part.pivot;
    return glm::vec3(0.0f);
}

struct Cloth {
    glm::vec4 main;
    glm::vec4 trim;
    glm::vec4 mark; // a stripe or an emblem; alpha 0 weight, so a fixed colour
    int stripes;    // 0: plain; otherwise stripes across the back
};

// A saddle cloth draped over the back: a top slab, two shoulders and two side flaps, with trim along the
// lower edges.
Model blanket(const Cloth& c, bool emblem) {
    ModelBuilder b;
    b.part(Joint::Body);
    const float z = -0.05f;
    const float length = 0.78f;
    b.add(box(), {0, kBodyTop + 0.04f, z}, {0.42f, 0.05f, length}, c.main);
    for (float side : {1.0f, -1.0f}) {
        b.add(box(), {side * 0.27f, kBodyTop - 0.07f, z}, {0.2f, 0.05f, length}, c.main,
              {0, 0, side * 40.0f});
        b.add(box(), {side * (kBodyHalfWidth + 0.02f), kBodyY + 0.06f, z}, {0.045f, 0.36f, length}, c.main);
        b.add(box(), {side * (kBodyHalfWidth + 0.035f), kBodyY - 0.12f, z}, {0.04f, 0.06f, length + 0.02f},
              c.trim);
        if (emblem)
            b.add(ball(), {side * (kBodyHalfWidth + 0.045f), kBodyY + 0.08f, z}, {0.03f, 0.16f, 0.16f},
                  c.mark);
    }
    for (int i = 0; i < c.stripes; ++i) {
        const float sz =
            z - length * 0.5f + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(c.stripes);
        b.add(box(), {0, kBodyTop + 0.07f, sz}, {0.43f, 0.02f, 0.06f}, c.mark);
        for (float side : {1.0f, -1.0f})
            b.add(box(), {side * (kBodyHalfWidth + 0.045f), kBodyY + 0.06f, sz}, {0.02f, 0.34f, 0.06f},
                  c.mark);
    }
    return b.finish(kHorseHeight, true);
}

// Straps round the nose and behind the ears, as a halter or a bridle.
void straps(ModelBuilder& b, glm::vec4 leather, glm::vec4 band) {
    const float nose_z = kSnout.z + 0.04f;
    b.add(box(), {0, kSnout.y + 0.105f, nose_z}, {0.25f, 0.035f, 0.05f}, leather);
    b.add(box(), {0, kSnout.y - 0.1f, nose_z}, {0.22f, 0.035f, 0.05f}, leather);
    for (float side : {1.0f, -1.0f}) {
        b.add(box(), {side * 0.118f, kSnout.y, nose_z}, {0.03f, 0.22f, 0.05f}, leather);
        b.limb({side * 0.12f, kSnout.y + 0.02f, nose_z - 0.02f},
               {side * 0.15f, kHead.y + 0.1f, kHead.z - 0.1f}, 0.035f, leather);
    }
    b.add(box(), {0, kHead.y + 0.15f, kHead.z - 0.1f}, {0.32f, 0.04f, 0.05f}, leather);
    b.add(box(), {0, kHead.y + 0.12f, kHead.z + 0.1f}, {0.3f, 0.035f, 0.04f}, band); // browband
}

Model face(int item) {
    ModelBuilder b;
    b.part(Joint::Head, horse_pivot(Joint::Head));
    switch (item) {
    case 1: // a leather halter with a brass ring under the jaw
        straps(b, rgb(0.45f, 0.27f, 0.12f), rgb(0.45f, 0.27f, 0.12f));
        b.add(ball(), {0, kSnout.y - 0.13f, kSnout.z - 0.04f}, glm::vec3(0.05f), rgb(0.85f, 0.7f, 0.25f));
        break;
    case 2: // a blue bridle with a white browband and noseband
        straps(b, rgb(0.15f, 0.3f, 0.75f), rgb(0.95f, 0.95f, 0.95f));
        b.add(box(), {0, kSnout.y + 0.03f, kSnout.z + 0.05f}, {0.25f, 0.05f, 0.04f},
              rgb(0.95f, 0.95f, 0.95f));
        break;
    case 3: // a fly mask over the eyes and ears, with mesh eye patches
        b.add(ball(), kHead + glm::vec3(0, 0.03f, -0.01f), {0.31f, 0.3f, 0.37f}, rgb(0.55f, 0.75f, 0.85f));
        for (float side : {1.0f, -1.0f}) {
            b.add(ball(), kHead + glm::vec3(side * 0.14f, 0.05f, 0.06f), {0.06f, 0.1f, 0.12f},
                  rgb(0.12f, 0.14f, 0.18f));
            b.add(cone(), kHead + glm::vec3(side * 0.08f, 0.1f, -0.04f), {0.09f, 0.2f, 0.07f},
                  rgb(0.55f, 0.75f, 0.85f), {-10.0f, 0.0f, -side * 18.0f});
        }
        break;
    default: // a show bridle: gold browband, a red plume on the poll and a jewel on the forehead
        straps(b, rgb(0.1f, 0.08f, 0.08f), rgb(0.95f, 0.78f, 0.2f));
        b.add(cone(), {0, kHead.y + 0.16f, kHead.z - 0.1f}, {0.1f, 0.34f, 0.1f}, rgb(0.85f, 0.12f, 0.15f),
              {-15.0f, 0.0f, 0.0f});
        b.add(ball(), {0, kHead.y + 0.1f, kHead.z + 0.16f}, glm::vec3(0.07f), rgb(0.3f, 0.85f, 0.95f));
        break;
    }
    return b.finish(kHorseHeight, true);
}

Model leg(int item, Joint joint) {
    ModelBuilder b;
    const glm::vec3 hip = horse_pivot(joint);
    b.part(joint, hip);
    const glm::vec3 low{hip.x, 0.1f, hip.z};
    const glm::vec3 high{hip.x, 0.4f, hip.z};
    switch (item) {
    case 1: // white stable wraps
        b.limb(low, high, 0.19f, rgb(0.96f, 0.96f, 0.94f));
        break;
    case 2: // black boots down to the hoof
        b.limb({hip.x, 0.05f, hip.z}, high + glm::vec3(0, 0.04f, 0), 0.2f, rgb(0.1f, 0.1f, 0.12f));
        b.limb({hip.x, 0.36f, hip.z}, high + glm::vec3(0, 0.05f, 0), 0.215f, rgb(0.3f, 0.3f, 0.33f));
        break;
    case 3: // red bandages with white bands
        for (int i = 0; i < 5; ++i) {
            const float y0 = 0.1f + 0.06f * static_cast<float>(i);
            b.limb({hip.x, y0, hip.z}, {hip.x, y0 + 0.06f, hip.z}, 0.19f + (i % 2 ? 0.01f : 0.0f),
                   i % 2 ? rgb(0.97f, 0.97f, 0.97f) : rgb(0.8f, 0.12f, 0.14f));
        }
        break;
    default: // purple boots with gold bell cuffs
        b.limb(low, high, 0.2f, rgb(0.45f, 0.2f, 0.65f));
        b.add(cone(), {hip.x, 0.03f, hip.z}, {0.26f, 0.14f, 0.26f}, rgb(0.95f, 0.78f, 0.2f));
        b.limb({hip.x, 0.38f, hip.z}, {hip.x, 0.43f, hip.z}, 0.22f, rgb(0.95f, 0.78f, 0.2f));
        break;
    }
    return b.finish(kHorseHeight, true);
}

// Mane, forelock and tail, a little fuller than the horse's own so that they cover it.
Model hair() {
    ModelBuilder b;
    b.part(Joint::Head, horse_pivot(Joint::Head));
    const glm::vec3 neck_base = horse_pivot(Joint::Head);
    const glm::vec3 neck_top = kHead - glm::vec3(0.0f, 0.036f, 0.126f);
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const glm::vec3 at = neck_base + (neck_top - neck_base) * t + glm::vec3(0.0f, 0.11f, -0.15f);
        b.add(box(), at, {0.12f, 0.26f, 0.2f}, coat(), {32.0f, 0.0f, 0.0f});
    }
    b.add(box(), kHead + glm::vec3(0.0f, 0.17f, 0.08f), {0.1f, 0.14f, 0.16f}, coat());
    const glm::vec3 tail_root = horse_pivot(Joint::Tail);
    b.part(Joint::Tail, tail_root);
    b.limb(tail_root, tail_root + glm::vec3(0.0f, -0.25f, -0.22f), 0.14f, coat());
    b.add(ball(), tail_root + glm::vec3(0.0f, -0.53f, -0.3f), {0.19f, 0.64f, 0.19f}, coat(), {-12.0f, 0, 0});
    return b.finish(kHorseHeight, true);
}

const std::array<Cloth, 4>& cloths() {
    static const std::array<Cloth, 4> kCloths{{
        {rgb(0.75f, 0.16f, 0.14f), rgb(0.97f, 0.97f, 0.95f), rgb(0.97f, 0.97f, 0.95f), 0},
        {rgb(0.12f, 0.2f, 0.5f), rgb(0.95f, 0.78f, 0.2f), rgb(0.95f, 0.78f, 0.2f), 0},
        {rgb(0.16f, 0.5f, 0.24f), rgb(0.1f, 0.2f, 0.12f), rgb(0.9f, 0.85f, 0.3f), 4},
        {rgb(0.45f, 0.18f, 0.6f), rgb(0.95f, 0.78f, 0.2f), rgb(0.95f, 0.78f, 0.2f), 0},
    }};
    return kCloths;
}

// "1".."4" at the start of `rest`, and what follows it.
int item_number(std::string_view& rest) {
    if (rest.empty() || rest.front() < '1' || rest.front() > '4') return 0;
    const int n = rest.front() - '0';
    rest.remove_prefix(1);
    return n;
}

} // namespace

std::optional<Model> horse_item_model(std::string_view name) {
    constexpr std::string_view kPrefix = "horse_";
    if (name.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::string_view rest = name.substr(kPrefix.size());
    if (rest == "hair") return hair();
    for (std::string_view kind : {"blanket", "face", "legs"}) {
        if (rest.substr(0, kind.size()) != kind) continue;
        rest.remove_prefix(kind.size());
        const int n = item_number(rest);
        if (n == 0) return std::nullopt;
        if (kind == "blanket")
            return rest.empty() ? std::optional<Model>(blanket(cloths()[n - 1], n == 4)) : std::nullopt;
        if (kind == "face") return rest.empty() ? std::optional<Model>(face(n)) : std::nullopt;
        static const std::array<std::pair<std::string_view, Joint>, 4> kLegs{{{"_fl", Joint::LegFrontLeft},
                                                                              {"_fr", Joint::LegFrontRight},
                                                                              {"_bl", Joint::LegBackLeft},
                                                                              {"_br", Joint::LegBackRight}}};
        for (const auto& [suffix, joint] : kLegs)
            if (rest == suffix) return leg(n, joint);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace yearling
