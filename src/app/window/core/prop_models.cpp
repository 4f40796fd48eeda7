/*
 * Builds the mesh of each prop in code out of a few primitive shapes. prop_model looks the name up
 * in a table of builder functions and runs the match; that function fills a ModelBuilder of its
 * own with scaled, placed and coloured shapes and returns what finish makes of them. No state
 * passes from one builder to another. Within a builder, order matters where part is called: the
 * shapes added after it belong to that joint until the next part call.
 */
#include "app/window/core/prop_models.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include "app/window/core/model_builder.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
const glm::vec4 kBark = fixed(0.4f, 0.27f, 0.16f);
const glm::vec4 kPost = fixed(0.5f, 0.35f, 0.2f);

// A ring about the z axis: one tube swept round a circle in `count` steps, as thick as a limb (which a
// chain of limbs, each a capped cylinder, would draw at twice the triangles).
void ring(ModelBuilder& b, glm::vec3 centre, float radius, float thickness, int count, glm::vec4 color) {
    // torus_mesh takes the radius of the tube, so the thickness is halved: 0.14 gives a tube of
    // radius 0.07. The scale stays 1 because the torus is already made at its final size.
    b.add(torus_mesh(radius, thickness * 0.5f, count, 8), centre, glm::vec3(1.0f), color);
}

// A lumpy sphere: each vertex pushed in or out by a fixed pattern, so rocks are not balls.
MeshData lumpy_sphere() {
    MeshData mesh = sphere_mesh(9, 6);
    for (Vertex& v : mesh.vertices) {
        // The product of sine and cosine lies between -1 and 1, so bump runs from 0.67 to 1.03: a
        // vertex can sink by a third but rise by only 3 percent. It depends on the position alone,
        // so the doubled vertices along the sphere's seam move together and no crack opens.
        const float bump = 0.85f + 0.18f * std::sin(v.position.x * 13.0f + v.position.z * 7.0f) *
                                       std::cos(v.position.y * 11.0f + v.position.x * 5.0f);
        v.position *= bump;
    }
    return mesh;
}

Model tree() {
    ModelBuilder b;
    // The unit cylinder is centred on its origin, so a trunk 2 high sits at y 1 to stand on the
    // ground. The lowest crown ball starts at 1.75 and hides the trunk's top.
    b.add(cylinder_mesh(8), {0, 1.0f, 0}, {0.34f, 2.0f, 0.34f}, kBark);
    const MeshData crown = sphere_mesh(10, 7);
    b.add(crown, {0, 2.7f, 0}, {2.2f, 1.9f, 2.2f}, coat());
    b.add(crown, {0.5f, 3.4f, 0.2f}, {1.4f, 1.3f, 1.4f}, coat(1.1f));
    b.add(crown, {-0.45f, 3.2f, -0.35f}, {1.3f, 1.2f, 1.3f}, coat(0.9f));
    return b.finish(4.2f, false);
}

Model pinetree() {
    ModelBuilder b;
    b.add(cylinder_mesh(8), {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f}, kBark);
    const MeshData c = cone_mesh(10);
    // A cone's origin is its base, so y here is where a tier starts. The tiers span 0.8 to 2.6,
    // 1.8 to 3.4 and 2.8 to 4.3: each starts below the tip of the one beneath, which leaves no
    // gap.
    b.add(c, {0, 0.8f, 0}, {2.4f, 1.8f, 2.4f}, coat(0.9f));
    b.add(c, {0, 1.8f, 0}, {1.9f, 1.6f, 1.9f}, coat());
    b.add(c, {0, 2.8f, 0}, {1.3f, 1.5f, 1.3f}, coat(1.1f));
    return b.finish(4.3f, false);
}

Model rock() {
    ModelBuilder b;
    const MeshData lump = lumpy_sphere();
    b.add(lump, {0, 0.35f, 0}, {1.2f, 0.8f, 1.0f}, coat());
    // The same lump again, turned 40 degrees so that the two do not show the same bumps side by
    // side.
    b.add(lump, {0.4f, 0.2f, 0.25f}, {0.6f, 0.45f, 0.55f}, coat(0.9f), {0, 40, 0});
    return b.finish(0.8f, false);
}

Model fence() {
    ModelBuilder b;
    const MeshData post = cube_mesh();
    for (float x : {-1.4f, 0.0f, 1.4f})
        b.add(post, {x, 0.6f, 0}, {0.14f, 1.2f, 0.14f}, coat(0.85f));
    // The rails are 0.07 deep against the posts' 0.14, so the posts stand out on both sides and no
    // faces coincide there.
    for (float y : {0.45f, 0.95f})
        b.add(post, {0, y, 0.0f}, {3.0f, 0.14f, 0.07f}, coat());
    return b.finish(1.2f, false);
}

Model hay() {
    ModelBuilder b;
    b.add(cube_mesh(), {0, 0.4f, 0}, {1.2f, 0.8f, 0.8f}, coat());
    // The bands are 0.02 larger than the bale in height and depth, which lifts them 0.01 off its
    // faces; at equal size the surfaces would flicker.
    for (float x : {-0.3f, 0.3f}) // twine
        b.add(cube_mesh(), {x, 0.4f, 0}, {0.04f, 0.82f, 0.82f}, fixed(0.6f, 0.45f, 0.25f));
    return b.finish(0.8f, false);
}

Model barn() {
    ModelBuilder b;
    b.add(cube_mesh(), {0, 2.0f, 0}, {8.0f, 4.0f, 6.0f}, coat());
    // A gable roof: two slabs meeting at the ridge over x.
    const glm::vec4 roof = fixed(0.3f, 0.28f, 0.3f);
    // Each slab is 3.7 long and tilted 31 degrees, so it reaches 1.59 sideways and 0.95 up or down
    // from its middle. That puts the ridge near y 5.85 and the eaves at z 3.09, y 3.95, just
    // outside the wall and at its top. The sign of side mirrors both the place and the tilt;
    // flipping one alone would make a valley.
    for (float side : {1.0f, -1.0f})
        b.add(cube_mesh(), {0, 4.9f, side * 1.5f}, {8.4f, 0.2f, 3.7f}, roof, {side * 31.0f, 0, 0});
    b.add(cube_mesh(), {0, 4.7f, 0}, {7.9f, 1.7f, 0.2f}, coat(), {0, 0, 0});
    const glm::vec4 trim = fixed(0.95f, 0.95f, 0.92f);
    // The wall's face is at z 3. The door's front comes to 3.05 and the trim's to 3.08, so each
    // layer lies clear of the one behind it.
    b.add(cube_mesh(), {0, 1.4f, 3.02f}, {2.6f, 2.8f, 0.06f}, coat(0.7f));
    b.add(cube_mesh(), {0, 1.4f, 3.06f}, {0.14f, 2.8f, 0.04f}, trim, {0, 0, 42});
    b.add(cube_mesh(), {0, 1.4f, 3.06f}, {0.14f, 2.8f, 0.04f}, trim, {0, 0, -42});
    b.add(cube_mesh(), {0, 2.86f, 3.05f}, {2.8f, 0.14f, 0.06f}, trim);
    b.add(cube_mesh(), {0, 3.6f, 3.02f}, {1.0f, 0.8f, 0.06f}, fixed(0.2f, 0.18f, 0.16f));
    return b.finish(6.0f, false);
}

Model hurdle() {
    ModelBuilder b;
    const glm::vec4 white = fixed(0.96f, 0.96f, 0.96f);
    for (float x : {-1.2f, 1.2f})
        b.add(cube_mesh(), {x, 0.6f, 0}, {0.16f, 1.2f, 0.16f}, white);
    for (int i = 0; i < 6; ++i) // striped top bar
        b.add(cube_mesh(), {-1.0f + 0.4f * static_cast<float>(i) + 0.2f, 0.95f, 0}, {0.4f, 0.12f, 0.12f},
              i % 2 == 0 ? coat() : white);
    // The posts' inner faces are at 1.12 and this rail ends at 1.15, so its ends are buried in
    // them.
    b.add(cube_mesh(), {0, 0.5f, 0}, {2.3f, 0.1f, 0.1f}, coat(0.85f));
    return b.finish(1.2f, false);
}

// A gold coin standing on its edge: a thick disc with a raised rim and a star struck on both faces, and a
// glint on the rim, so that it reads as metal and not as a ring when it turns.
Model coin() {
    ModelBuilder b;
    const glm::vec3 centre{0, 0.9f, 0};
    b.part(Joint::Spinner, centre);
    // The cylinder's axis is y, so a quarter turn about x lays it along z and the flat faces look
    // forwards and back. The 0.12 is scaled before the turn and becomes the coin's thickness,
    // which puts the faces at z 0.06 either side of the centre.
    b.add(cylinder_mesh(24), centre, {0.8f, 0.12f, 0.8f}, coat(0.9f), {90, 0, 0});
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 face = centre + glm::vec3(0, 0, side * 0.06f);
        ring(b, face, 0.36f, 0.06f, 24, coat(1.15f));
        for (int i = 0; i < 5; ++i) {
            // The 0.25 is a quarter turn, which points the first ray straight up; the others
            // follow at steps of 72 degrees.
            const float a = kTau * (0.25f + static_cast<float>(i) / 5.0f);
            b.limb(face, face + 0.2f * glm::vec3(std::cos(a), std::sin(a), 0.0f), 0.07f, coat(1.15f));
        }
    }
    b.add(sphere_mesh(6, 4), centre + glm::vec3(-0.2f, 0.24f, 0.08f), glm::vec3(0.08f),
          fixed(1.0f, 1.0f, 0.9f));
    return b.finish(1.3f, false);
}

Model checkpoint() {
    ModelBuilder b;
    b.part(Joint::Spinner, {0, 1.2f, 0});
    ring(b, {0, 1.2f, 0}, 1.0f, 0.14f, 20, coat());
    // Back to the body joint, so that the base disc stays still while the ring turns. The ring's
    // lowest point is 0.13 and the disc's top 0.06, so they never touch.
    b.part(Joint::Body);
    b.add(cylinder_mesh(16), {0, 0.03f, 0}, {1.6f, 0.06f, 1.6f}, coat(0.7f));
    return b.finish(2.3f, false);
}

Model finish_gate() {
    ModelBuilder b;
    for (float x : {-2.0f, 2.0f})
        b.add(cylinder_mesh(10), {x, 1.6f, 0}, {0.22f, 3.2f, 0.22f}, kPost);
    // A checked banner across the top.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 2; ++j) {
            // Neighbours along a row or between the two rows differ by one in i + j, so they take
            // opposite colours.
            const bool light = (i + j) % 2 == 0;
            b.add(cube_mesh(),
                  {-1.75f + 0.5f * static_cast<float>(i), 2.75f + 0.35f * static_cast<float>(j), 0},
                  {0.5f, 0.35f, 0.06f}, light ? coat() : fixed(0.08f, 0.08f, 0.1f));
        }
    return b.finish(3.2f, false);
}

Model ghost() {
    ModelBuilder b;
    b.part(Joint::Spinner, {0, 1.0f, 0});
    b.add(sphere_mesh(14, 9), {0, 1.3f, 0}, {0.9f, 0.9f, 0.9f}, coat());
    // The cone's tip reaches y 1.35, well inside the head that spans 0.85 to 1.75, so the two read
    // as one body.
    b.add(cone_mesh(14), {0, 0.3f, 0}, {1.0f, 1.05f, 1.0f}, coat(0.9f));
    for (float side : {1.0f, -1.0f})
        b.add(sphere_mesh(8, 6), {side * 0.18f, 1.4f, 0.38f}, {0.16f, 0.22f, 0.1f}, fixed(0.1f, 0.08f, 0.2f));
    return b.finish(1.8f, false);
}

Model plant() {
    ModelBuilder b;
    b.limb({0, 0, 0}, {0, 0.7f, 0}, 0.06f, coat(0.7f));
    for (int i = 0; i < 5; ++i) {
        const float a = kTau * static_cast<float>(i) / 5.0f;
        // Each leaf sits 72 degrees further round and 0.07 higher than the last: i = 1 lands at
        // about (0.07, 0.42, 0.21). The yaw is negated because a positive turn about y carries x
        // towards -z, while the leaves are placed towards +z; without it they would not point away
        // from the stem.
        b.add(sphere_mesh(8, 5),
              {0.22f * std::cos(a), 0.35f + 0.07f * static_cast<float>(i), 0.22f * std::sin(a)},
              {0.32f, 0.06f, 0.16f}, coat(), {0.0f, -glm::degrees(a), 25.0f});
    }
    b.add(sphere_mesh(8, 6), {0, 0.75f, 0}, glm::vec3(0.18f), fixed(0.95f, 0.85f, 0.25f));
    return b.finish(0.8f, false);
}

Model power() {
    ModelBuilder b;
    b.part(Joint::Spinner, {0, 1.0f, 0});
    // Two pyramids base to base: a gem.
    b.add(cone_mesh(6), {0, 1.0f, 0}, {0.9f, 0.7f, 0.9f}, coat());
    // Both cones have their base at y 1, and turning one over about x maps the hexagon onto
    // itself, so the edges meet.
    b.add(cone_mesh(6), {0, 1.0f, 0}, {0.9f, 0.7f, 0.9f}, coat(0.8f), {180, 0, 0});
    ring(b, {0, 1.0f, 0}, 0.75f, 0.06f, 16, fixed(1.0f, 0.95f, 0.6f));
    return b.finish(1.8f, false);
}

// Sparks round a centre a metre up, spread evenly over a sphere so that they read from any side: the
// burst of a pick-up, which grows and fades as its pop does.
Model sparkle_burst() {
    ModelBuilder b;
    const glm::vec3 centre{0, 1.0f, 0};
    b.part(Joint::Spinner, centre);
    constexpr int kSparks = 14;
    // The golden angle, about 137.5 degrees. Steps of it do not line up in columns, which keeps
    // the sparks evenly apart.
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kSparks; ++i) {
        // Takes the middle of each of 14 equal slices in height, from 0.93 down to -0.93. Equal
        // slices of a sphere have equal area, so each spark gets the same share, and none falls on
        // a pole, where r would be 0.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSparks;
        const float r = std::sqrt(1.0f - y * y);
        const float a = golden * static_cast<float>(i);
        const glm::vec3 at = centre + 0.7f * glm::vec3(r * std::cos(a), y, r * std::sin(a));
        b.add(cone_mesh(4), at, glm::vec3(0.14f), coat());
        b.add(cone_mesh(4), at, glm::vec3(0.14f), coat(), {180, 0, 0});
    }
    return b.finish(1.85f, false);
}

Model flag() {
    ModelBuilder b;
    b.add(cylinder_mesh(8), {0, 1.25f, 0}, {0.08f, 2.5f, 0.08f}, fixed(0.85f, 0.85f, 0.85f));
    // The cloth starts at x 0.025, inside the pole's radius of 0.04, so no gap shows between them.
    b.add(cube_mesh(), {0.5f, 2.15f, 0}, {0.95f, 0.6f, 0.04f}, coat());
    return b.finish(2.5f, false);
}

} // namespace

std::optional<Model> prop_model(std::string_view name) {
    // Made once, on the first call. The keys view string literals, which live as long as the
    // program, so they cannot dangle. A new prop needs its builder above and a row here.
    static const std::map<std::string_view, Model (*)()> kBuilders{{"tree", tree},
                                                                   {"pinetree", pinetree},
                                                                   {"rock", rock},
                                                                   {"fence", fence},
                                                                   {"hay", hay},
                                                                   {"barn", barn},
                                                                   {"hurdle", hurdle},
                                                                   {"coin", coin},
                                                                   {"checkpoint", checkpoint},
                                                                   {"finish_gate", finish_gate},
                                                                   {"ghost", ghost},
                                                                   {"plant", plant},
                                                                   {"power", power},
                                                                   {"sparkle_burst", sparkle_burst},
                                                                   {"flag", flag}};
    auto it = kBuilders.find(name);
    if (it == kBuilders.end()) return std::nullopt;
    // Nothing is cached: each call builds the model afresh.
    return it->second();
}

} // namespace yearling
