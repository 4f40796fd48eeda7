/*
 * Builds animal models out of scaled spheres, boxes, cones and limbs. animal_model looks a name up
 * and runs its builder, which fills a Frame, lets quadruped make the body, legs, neck and head,
 * and then hangs ears, tail, horns and the like on the anchors that quadruped returns. Shapes go
 * to the joint named by the last part call, so a builder must name the joint again before it adds
 * to another one. Colours from coat() follow the renderer's colour, while those from fixed() stay
 * as written.
 */
#include "app/window/core/animal_models.hpp"

#include <cmath>
#include <map>

#include "app/window/core/model_builder.hpp"
#include "app/window/core/shapes.hpp"

namespace yearling {

namespace {

// The shared frame of a four-legged animal, in model units (it stands on y 0 and faces +Z).
struct Frame {
    // The builders fill this struct by position, so a field added or moved here shifts the numbers
    // of the animals below, and two swapped floats still compile.
    float leg_length;  // hip to ground
    float body_length; // along z
    float body_width;  // along x
    float body_depth;  // along y
    float leg_thickness;
    float neck_length; // 0: the head sits on the chest
    float neck_tilt;   // degrees forward of upright
    float head_size;
    float head_length; // snout length factor
    glm::vec4 body_color;
    glm::vec4 leg_color; // lower legs
    glm::vec4 hoof_color;
    glm::vec4 face_color; // muzzle
};

struct Anchors {
    // These points are worked out from the Frame's sizes, so extras placed relative to them follow
    // when a frame is resized.
    glm::vec3 head;      // the head's centre
    glm::vec3 neck_base; // where the neck leaves the body
    glm::vec3 tail_root;
    float hip_y;
};

// The three shared meshes are made on first use and then kept for the life of the program, so the
// returned references stay valid and the builders can use them again and again.
const MeshData& sphere() {
    static const MeshData mesh = sphere_mesh(12, 8);
    return mesh;
}
const MeshData& box() {
    static const MeshData mesh = cube_mesh();
    return mesh;
}
const MeshData& cone() {
    static const MeshData mesh = cone_mesh(10);
    return mesh;
}

// Body, legs, neck and head of a frame; returns where the extras go.
Anchors quadruped(ModelBuilder& b, const Frame& f) {
    const float hip_y = f.leg_length;
    // The body's centre lies a little above the hips, so the body hangs down over the leg tops.
    // For the horse it is 0.92 + 0.64 * 0.35 = 1.144.
    const float body_y = hip_y + f.body_depth * 0.35f;
    const float half_z = f.body_length * 0.5f;
    b.part(Joint::Body);
    b.add(sphere(), {0, body_y, 0}, {f.body_width, f.body_depth, f.body_length}, f.body_color);
    // Chest and rump rounded out so the body is not one egg.
    b.add(sphere(), {0, body_y + f.body_depth * 0.05f, half_z * 0.55f},
          {f.body_width * 1.02f, f.body_depth * 1.02f, f.body_length * 0.5f}, f.body_color);
    b.add(sphere(), {0, body_y + f.body_depth * 0.05f, -half_z * 0.55f},
          {f.body_width * 1.04f, f.body_depth * 1.0f, f.body_length * 0.5f}, f.body_color);

    const float leg_x = f.body_width * 0.3f;
    // The legs stand inside the body's outline: the horse's are 0.204 to each side and 0.493
    // before and behind the middle.
    const float leg_z = half_z * 0.68f;
    const struct {
        Joint joint;
        float x, z;
    } legs[] = {{Joint::LegFrontLeft, leg_x, leg_z},
                {Joint::LegFrontRight, -leg_x, leg_z},
                {Joint::LegBackLeft, leg_x, -leg_z},
                {Joint::LegBackRight, -leg_x, -leg_z}};
    for (const auto& leg : legs) {
        // The leg starts above leg_length, up inside the body, so no gap opens at the joint. The
        // horse's hip is at 0.92 + 0.16 = 1.08, just under the body's centre at 1.144.
        const glm::vec3 hip{leg.x, hip_y + f.body_depth * 0.25f, leg.z};
        b.part(leg.joint, hip);
        // Hip, knee and foot share x and z, so the leg is straight at rest; the horse's knee is at
        // 0.414.
        const glm::vec3 knee{leg.x, hip_y * 0.45f, leg.z};
        b.limb(hip, knee, f.leg_thickness * 1.25f, f.body_color);
        // The lower leg stops half its thickness above the ground, and the hoof covers its end.
        b.limb(knee, {leg.x, f.leg_thickness * 0.5f, leg.z}, f.leg_thickness, f.leg_color);
        // The centre is at half the hoof's height, which rests its underside on y 0. It is set
        // slightly forward and is longer than it is wide, so that the foot points along +Z.
        b.add(box(), {leg.x, f.leg_thickness * 0.3f, leg.z + f.leg_thickness * 0.08f},
              glm::vec3(f.leg_thickness * 1.2f, f.leg_thickness * 0.6f, f.leg_thickness * 1.3f),
              f.hoof_color);
    }

    Anchors a;
    a.hip_y = hip_y;
    a.neck_base = {0, body_y + f.body_depth * 0.2f, half_z * 0.85f};
    a.tail_root = {0, body_y + f.body_depth * 0.25f, -half_z * 0.95f};
    const float tilt = glm::radians(f.neck_tilt);
    // A tilt of 0 points straight up and 90 straight ahead. The horse's 32 degrees give about (0,
    // 0.848, 0.530), so its neck of 0.62 rises 0.526 and reaches 0.329 forward.
    const glm::vec3 neck_dir{0.0f, std::cos(tilt), std::sin(tilt)};
    const glm::vec3 neck_top = a.neck_base + neck_dir * f.neck_length;
    // The head's centre goes a little above and ahead of the neck's end. horse_marked takes this
    // same offset away again to find the neck's end, so the two must change together.
    a.head = neck_top + glm::vec3(0.0f, f.head_size * 0.1f, f.head_size * 0.35f);

    // The neck goes into the head's part, starting from the neck base, so neck and head move as
    // one.
    b.part(Joint::Head, a.neck_base);
    // Rabbit and pig have a neck length of 0. The two ends would then be the same point, so no
    // limb is added and the head sits at the neck base.
    if (f.neck_length > 0.0f) b.limb(a.neck_base, neck_top, f.body_width * 0.6f, f.body_color);
    b.add(sphere(), a.head, glm::vec3(f.head_size * 0.8f, f.head_size * 0.85f, f.head_size), f.body_color);
    // head_length both pushes the snout forward and stretches it, along z alone. The fox's 1.5
    // puts it 0.2025 ahead of the head's centre, the pig's 0.5 just 0.0945.
    const glm::vec3 snout =
        a.head + glm::vec3(0.0f, -f.head_size * 0.15f, f.head_size * 0.45f * f.head_length);
    b.add(sphere(), snout,
          glm::vec3(f.head_size * 0.6f, f.head_size * 0.55f, f.head_size * 0.8f * f.head_length),
          f.face_color);
    for (float side : {1.0f, -1.0f}) // eyes
        b.add(sphere(),
              a.head + glm::vec3(side * f.head_size * 0.36f, f.head_size * 0.12f, f.head_size * 0.2f),
              glm::vec3(f.head_size * 0.14f), fixed(0.05f, 0.04f, 0.04f));
    return a;
}

// The spread is a fraction of the head size, but the length is in model units: the rabbit's ears
// are 0.36 long on a head of 0.3. The side factor mirrors both the place and the outward lean.
void ears(ModelBuilder& b, const Anchors& a, float head, float length, float spread, glm::vec4 color) {
    b.part(Joint::Head);
    for (float side : {1.0f, -1.0f})
        b.add(cone(), a.head + glm::vec3(side * head * spread, head * 0.3f, -head * 0.1f),
              glm::vec3(head * 0.22f, length, head * 0.14f), color, {-10.0f, 0.0f, -side * 18.0f});
}

// Makes a short tail from one ellipsoid. Its centre is moved down and back by less than half its
// size, so it still overlaps the rump; droop turns it about the x axis, in degrees.
void tail(ModelBuilder& b, const Anchors& a, glm::vec3 scale, float droop, glm::vec4 color) {
    b.part(Joint::Tail, a.tail_root);
    b.add(sphere(), a.tail_root + glm::vec3(0.0f, -scale.y * 0.35f, -scale.z * 0.3f), scale, color,
          {droop, 0.0f, 0.0f});
}

// Antlers or horns as branching limbs on both sides.
void antlers(ModelBuilder& b, const Anchors& a, float head, float size, float palm, glm::vec4 color) {
    b.part(Joint::Head);
    for (float side : {1.0f, -1.0f}) {
        // The positions of root and thickness go by the head size, the reach of the branches by
        // size. With the deer's 0.45, the main beam runs 0.27 outward and 0.315 up.
        const glm::vec3 root = a.head + glm::vec3(side * head * 0.25f, head * 0.35f, -head * 0.05f);
        const glm::vec3 beam = root + glm::vec3(side * size * 0.6f, size * 0.7f, -size * 0.1f);
        b.limb(root, beam, head * 0.08f, color);
        // Just the moose asks for a palm: with size 0.55 and palm 0.45, a flat plate 0.44 wide,
        // 0.066 thick and 0.2475 deep lies at the end of the beam. The deer passes 0 and keeps
        // bare branches.
        if (palm > 0.0f)
            b.add(sphere(), beam + glm::vec3(side * size * 0.2f, size * 0.05f, 0.0f),
                  glm::vec3(size * 0.8f, size * 0.12f, size * palm), color, {0.0f, 0.0f, side * 20.0f});
        // One tine grows from the beam's end and the next from its midpoint.
        b.limb(beam, beam + glm::vec3(side * size * 0.15f, size * 0.45f, size * 0.2f), head * 0.06f, color);
        b.limb(root + (beam - root) * 0.5f,
               root + (beam - root) * 0.5f + glm::vec3(0.0f, size * 0.4f, size * 0.25f), head * 0.06f, color);
    }
}

// None adds no shapes, which leaves the plain horse.
enum class HorseMarking { None, Star, Bow };

// The gender marking sits on the head, so it nods and grazes with it; its colours are its own, never the
// coat's or the mane's.
void marking(ModelBuilder& b, const Anchors& a, float head, HorseMarking kind) {
    b.part(Joint::Head);
    if (kind == HorseMarking::Star) {
        // A white star on the forehead and a thin stripe down the face toward the muzzle.
        const glm::vec4 white = fixed(0.97f, 0.97f, 0.95f);
        // The quarter turn's half, 45 degrees about z, stands the square box on its corner.
        b.add(box(), a.head + glm::vec3(0.0f, head * 0.16f, head * 0.45f),
              {head * 0.26f, head * 0.26f, head * 0.1f}, white, {-18.0f, 0.0f, 45.0f});
        b.add(box(), a.head + glm::vec3(0.0f, -head * 0.12f, head * 0.62f),
              {head * 0.09f, head * 0.42f, head * 0.08f}, white, {-50.0f, 0.0f, 0.0f});
    } else if (kind == HorseMarking::Bow) {
        // A ribbon tied in the forelock: two loops, a knot and two short tails.
        const glm::vec4 ribbon = fixed(0.92f, 0.22f, 0.48f);
        // The knot is the point the loops and tails are placed from, so moving it moves the whole
        // bow. For the horse's head of 0.36 it is 0.223 above the head's centre.
        const glm::vec3 knot = a.head + glm::vec3(0.0f, head * 0.62f, head * 0.05f);
        for (float side : {1.0f, -1.0f}) {
            b.add(sphere(), knot + glm::vec3(side * head * 0.3f, head * 0.06f, 0.0f),
                  {head * 0.42f, head * 0.26f, head * 0.12f}, ribbon, {0.0f, 0.0f, side * 18.0f});
            b.add(box(), knot + glm::vec3(side * head * 0.1f, -head * 0.2f, -head * 0.02f),
                  {head * 0.08f, head * 0.3f, head * 0.04f}, ribbon, {0.0f, 0.0f, side * 20.0f});
        }
        b.add(sphere(), knot, glm::vec3(head * 0.16f), fixed(0.78f, 0.12f, 0.36f));
    }
}

// Makes the horse, colt and filly alike except for the marking, so a change to the shape here
// reaches all three names.
Model horse_marked(HorseMarking kind) {
    ModelBuilder b;
    const Frame f{0.92f,      1.45f, 0.68f, 0.64f,  0.15f,       0.62f,
                  32.0f,      0.36f, 1.25f, coat(), coat(0.92f), fixed(0.16f, 0.13f, 0.11f),
                  coat(0.82f)};
    const Anchors a = quadruped(b, f);
    ears(b, a, f.head_size, 0.16f, 0.22f, coat());
    // Mane along the neck's top edge, and a forelock: a darker shade of the coat.
    b.part(Joint::Head);
    const glm::vec4 mane = coat(0.35f);
    // Undoes the offset that quadruped added to the neck's end when it placed the head.
    const glm::vec3 neck_top = a.head - glm::vec3(0.0f, f.head_size * 0.1f, f.head_size * 0.35f);
    for (int i = 0; i < 5; ++i) {
        // Five boxes run from the neck base at t 0 to the neck's end at t 1, in steps of 0.25; the
        // fixed offset lifts each one up and back onto the upper edge.
        const float t = static_cast<float>(i) / 4.0f;
        const glm::vec3 at = a.neck_base + (neck_top - a.neck_base) * t + glm::vec3(0.0f, 0.1f, -0.14f);
        b.add(box(), at, {0.09f, 0.22f, 0.2f}, mane, {32.0f, 0.0f, 0.0f});
    }
    b.add(box(), a.head + glm::vec3(0.0f, f.head_size * 0.45f, f.head_size * 0.2f), {0.08f, 0.12f, 0.14f},
          mane);
    marking(b, a, f.head_size, kind);
    // A long tail that falls from the rump.
    b.part(Joint::Tail, a.tail_root);
    b.limb(a.tail_root, a.tail_root + glm::vec3(0.0f, -0.25f, -0.22f), 0.12f, mane);
    // The hanging hair begins where the short limb ends, so the two overlap. Its centre is at
    // 1.304 - 0.52 = 0.784, which keeps the 0.6 long tail clear of the ground.
    b.add(sphere(), a.tail_root + glm::vec3(0.0f, -0.52f, -0.3f), {0.16f, 0.6f, 0.16f}, mane,
          {-12.0f, 0.0f, 0.0f});
    return b.finish(1.95f, true);
}

Model horse() {
    return horse_marked(HorseMarking::None);
}
Model horse_colt() {
    return horse_marked(HorseMarking::Star);
}
Model horse_filly() {
    return horse_marked(HorseMarking::Bow);
}

Model rabbit() {
    ModelBuilder b;
    // Short legs and no neck keep the rabbit low: its head's centre comes out at a height of about
    // 0.39.
    const Frame f{0.16f,
                  0.5f,
                  0.36f,
                  0.36f,
                  0.09f,
                  0.0f,
                  0.0f,
                  0.3f,
                  0.7f,
                  coat(),
                  coat(0.95f),
                  coat(0.9f),
                  fixed(0.92f, 0.9f, 0.88f)};
    Anchors a = quadruped(b, f);
    ears(b, a, f.head_size, 0.36f, 0.16f, coat());
    tail(b, a, glm::vec3(0.16f), 0.0f, fixed(0.97f, 0.97f, 0.97f));
    // Big haunches.
    b.part(Joint::Body);
    // These places are plain model coordinates, not tied to the anchors, so they must be adjusted
    // by hand when the frame changes. The same goes for the fox's chest, the sheep's wool and the
    // humps of bear and moose.
    for (float side : {1.0f, -1.0f})
        b.add(sphere(), {side * 0.14f, 0.24f, -0.12f}, {0.14f, 0.26f, 0.3f}, coat());
    return b.finish(0.75f, true);
}

Model fox() {
    ModelBuilder b;
    const Frame f{0.38f,
                  0.8f,
                  0.34f,
                  0.34f,
                  0.07f,
                  0.18f,
                  55.0f,
                  0.3f,
                  1.5f,
                  coat(),
                  fixed(0.12f, 0.08f, 0.06f),
                  fixed(0.1f, 0.07f, 0.05f),
                  fixed(0.96f, 0.94f, 0.9f)};
    Anchors a = quadruped(b, f);
    ears(b, a, f.head_size, 0.2f, 0.24f, coat());
    b.part(Joint::Tail, a.tail_root);
    // The brush and its pale tip are two shapes in two colours, which tail() does not offer, so
    // the tail joint is opened directly above.
    b.add(sphere(), a.tail_root + glm::vec3(0.0f, -0.1f, -0.35f), {0.22f, 0.22f, 0.7f}, coat(),
          {20.0f, 0, 0});
    b.add(sphere(), a.tail_root + glm::vec3(0.0f, -0.22f, -0.66f), {0.15f, 0.15f, 0.2f},
          fixed(0.97f, 0.96f, 0.94f));
    b.part(Joint::Body);
    b.add(sphere(), {0.0f, 0.46f, 0.28f}, {0.24f, 0.22f, 0.3f}, fixed(0.96f, 0.94f, 0.9f)); // white chest
    return b.finish(0.85f, true);
}

Model deer() {
    ModelBuilder b;
    const Frame f{0.85f,      1.1f, 0.42f, 0.46f,  0.09f,       0.5f,
                  22.0f,      0.3f, 1.3f,  coat(), coat(0.85f), fixed(0.12f, 0.1f, 0.08f),
                  coat(0.75f)};
    Anchors a = quadruped(b, f);
    ears(b, a, f.head_size, 0.2f, 0.32f, coat());
    // With a palm of 0 each side is a beam with two tines.
    antlers(b, a, f.head_size, 0.45f, 0.0f, fixed(0.86f, 0.8f, 0.68f));
    tail(b, a, {0.12f, 0.18f, 0.1f}, -20.0f, fixed(0.97f, 0.96f, 0.94f));
    return b.finish(2.2f, true);
}

Model ibex() {
    ModelBuilder b;
    const Frame f{0.62f,     0.95f, 0.5f, 0.52f,  0.11f,      0.28f,
                  35.0f,     0.32f, 1.1f, coat(), coat(0.8f), fixed(0.15f, 0.12f, 0.1f),
                  coat(0.7f)};
    Anchors a = quadruped(b, f);
    ears(b, a, f.head_size, 0.12f, 0.34f, coat());
    // Long horns that sweep back in an arc.
    b.part(Joint::Head);
    const glm::vec4 horn = fixed(0.42f, 0.36f, 0.28f);
    for (float side : {1.0f, -1.0f}) {
        // This is the curve below at t 0, so the first segment starts on the arc.
        glm::vec3 p = a.head + glm::vec3(side * 0.07f, 0.12f, 0.02f);
        for (int i = 0; i < 5; ++i) {
            const float t = static_cast<float>(i + 1) / 5.0f;
            // The sine peaks near t 0.71, so the horn climbs to about 0.53 above the head's
            // centre, then dips to 0.46 at the tip, while the squared term carries it back to
            // -0.48.
            const glm::vec3 next =
                a.head + glm::vec3(side * (0.07f + 0.06f * t), 0.12f + 0.42f * std::sin(t * 2.2f),
                                   0.02f - 0.5f * t * t);
            // The segments thin from 0.08 at the root to 0.032 at the tip.
            b.limb(p, next, 0.08f - 0.012f * static_cast<float>(i), horn);
            p = next;
        }
    }
    // Turned by 180 degrees, the cone hangs point down below the chin.
    b.add(cone(), a.head + glm::vec3(0.0f, -0.26f, 0.2f), {0.08f, 0.16f, 0.08f}, coat(0.5f), {180.0f, 0, 0});
    tail(b, a, {0.1f, 0.14f, 0.1f}, 30.0f, coat(0.7f));
    return b.finish(1.5f, true);
}

Model sheep() {
    ModelBuilder b;
    const glm::vec4 dark = fixed(0.16f, 0.14f, 0.13f);
    const Frame f{0.42f, 0.95f, 0.72f, 0.68f, 0.09f, 0.08f, 60.0f, 0.3f, 1.0f, coat(), dark, dark, dark};
    Anchors a = quadruped(b, f);
    // Wool in lumps, and a dark face.
    b.part(Joint::Body);
    // The remainder picks the side and the whole-number half picks the row: 0 and 1 lie at z -0.3,
    // 2 and 3 at 0, 4 and 5 at 0.3. Lump 3, for instance, is at x -0.2, z 0.
    for (int i = 0; i < 6; ++i) {
        const float x = (i % 2 == 0 ? 0.2f : -0.2f);
        const float z = -0.3f + 0.3f * static_cast<float>(i / 2);
        b.add(sphere(), {x, 0.88f, z}, glm::vec3(0.42f), coat());
    }
    b.part(Joint::Head);
    // quadruped has already made the head in the coat's colour, scaled 0.24 by 0.255 by 0.3. This
    // one is larger along all three axes and so hides it.
    b.add(sphere(), a.head, glm::vec3(0.27f, 0.3f, 0.32f), dark);
    b.add(sphere(), a.head + glm::vec3(0.0f, 0.14f, -0.04f), glm::vec3(0.26f), coat());
    for (float side : {1.0f, -1.0f})
        b.add(sphere(), a.head + glm::vec3(side * 0.17f, 0.05f, -0.02f), {0.2f, 0.07f, 0.1f}, dark);
    tail(b, a, glm::vec3(0.16f), 0.0f, coat());
    return b.finish(1.15f, true);
}

Model bear() {
    ModelBuilder b;
    const Frame f{0.5f,      1.35f, 0.85f, 0.85f,  0.24f,      0.14f,
                  70.0f,     0.48f, 0.9f,  coat(), coat(0.9f), fixed(0.1f, 0.08f, 0.07f),
                  coat(0.7f)};
    Anchors a = quadruped(b, f);
    b.part(Joint::Head);
    // Flattened spheres give round ears, where ears() would make pointed ones.
    for (float side : {1.0f, -1.0f})
        b.add(sphere(), a.head + glm::vec3(side * 0.18f, 0.2f, -0.06f), {0.14f, 0.14f, 0.08f}, coat());
    // The snout's centre is 0.194 ahead of the head's, so 0.4 puts the nose at the snout's front
    // end.
    b.add(sphere(), a.head + glm::vec3(0.0f, -0.04f, 0.4f), glm::vec3(0.09f), fixed(0.06f, 0.05f, 0.05f));
    b.part(Joint::Body); // shoulder hump
    b.add(sphere(), {0.0f, 1.22f, 0.3f}, {0.7f, 0.5f, 0.6f}, coat());
    tail(b, a, glm::vec3(0.14f), 0.0f, coat());
    return b.finish(1.45f, true);
}

Model moose() {
    ModelBuilder b;
    const Frame f{1.1f,
                  1.5f,
                  0.6f,
                  0.72f,
                  0.13f,
                  0.35f,
                  40.0f,
                  0.42f,
                  1.6f,
                  coat(),
                  fixed(0.62f, 0.55f, 0.45f),
                  fixed(0.12f, 0.1f, 0.08f),
                  coat(0.8f)};
    Anchors a = quadruped(b, f);
    ears(b, a, f.head_size, 0.18f, 0.34f, coat());
    antlers(b, a, f.head_size, 0.55f, 0.45f, fixed(0.82f, 0.74f, 0.6f));
    b.part(Joint::Head); // dewlap under the chin
    b.add(sphere(), a.head + glm::vec3(0.0f, -0.3f, 0.1f), {0.1f, 0.26f, 0.12f}, coat());
    b.part(Joint::Body); // hump over the shoulders
    // The body's centre is at 1.352 and the rounded chest at z 0.4125, so this sits over the front
    // legs and breaks the line of the back.
    b.add(sphere(), {0.0f, 1.75f, 0.45f}, {0.5f, 0.42f, 0.6f}, coat());
    tail(b, a, glm::vec3(0.1f), 0.0f, coat());
    return b.finish(2.3f, true);
}

Model pig() {
    ModelBuilder b;
    const Frame f{0.26f,     0.95f, 0.66f, 0.62f,  0.12f,       0.0f,
                  0.0f,      0.42f, 0.5f,  coat(), coat(0.95f), fixed(0.3f, 0.22f, 0.2f),
                  coat(0.9f)};
    Anchors a = quadruped(b, f);
    b.part(Joint::Head);
    // The turn about x makes the disc face forward, so the 0.08 in the middle of the scale becomes
    // its thickness along z.
    b.add(cylinder_mesh(12), a.head + glm::vec3(0.0f, -0.06f, 0.28f), {0.2f, 0.08f, 0.16f}, coat(0.85f),
          {90.0f, 0.0f, 0.0f}); // snout disc
    for (float side : {1.0f, -1.0f}) {
        // The disc's front is at about 0.28 + 0.04 = 0.32, so nostrils centred at 0.33 show on it.
        b.add(sphere(), a.head + glm::vec3(side * 0.05f, -0.05f, 0.33f), glm::vec3(0.04f),
              fixed(0.4f, 0.2f, 0.22f));
        b.add(cone(), a.head + glm::vec3(side * 0.14f, 0.18f, 0.0f), {0.14f, 0.16f, 0.06f}, coat(),
              {30.0f, 0.0f, -side * 25.0f});
    }
    // A curly tail: a few short turns.
    b.part(Joint::Tail, a.tail_root);
    glm::vec3 p = a.tail_root;
    // Each step turns 1.1 radians and goes 0.025 further back, so six steps make slightly more
    // than one turn over a length of 0.15. At angle 0 the formula gives the tail root itself,
    // which is why p starts there and i at 1.
    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i) * 1.1f;
        const glm::vec3 next = a.tail_root + glm::vec3(0.05f * std::sin(t), 0.05f * std::cos(t) - 0.05f,
                                                       -0.025f * static_cast<float>(i));
        b.limb(p, next, 0.03f, coat());
        p = next;
    }
    return b.finish(0.95f, true);
}

} // namespace

std::optional<Model> animal_model(std::string_view name) {
    // A new animal needs a row here to be found. The keys are views of string literals, which
    // outlive the map.
    static const std::map<std::string_view, Model (*)()> kBuilders{{"horse", horse},
                                                                   {"horse_colt", horse_colt},
                                                                   {"horse_filly", horse_filly},
                                                                   {"rabbit", rabbit},
                                                                   {"fox", fox},
                                                                   {"deer", deer},
                                                                   {"ibex", ibex},
                                                                   {"sheep", sheep},
                                                                   {"bear", bear},
                                                                   {"moose", moose},
                                                                   {"pig", pig}};
    auto it = kBuilders.find(name);
    // The match is exact, so "Horse" with a capital is not found.
    if (it == kBuilders.end()) return std::nullopt;
    // The builder runs anew on each call; just the shared meshes are kept between calls.
    return it->second();
}

} // namespace yearling
