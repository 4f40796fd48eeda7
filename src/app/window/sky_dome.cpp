/*
 * Draws the sky in up to three passes that share one rotation-only camera matrix: the gradient
 * dome, then the sun's disc, then the stars when their strength is above zero. The helpers build
 * the geometry once, in the constructor, as directions on a unit sphere round the eye; later
 * frames change only uniforms. The constructor, draw and the destructor need a current GL context.
 * draw leaves blending off, the depth test at GL_LESS and depth writes on, whatever they were
 * before.
 */
#include "app/window/sky_dome.hpp"

#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "app/window/world_shaders.hpp"

namespace yearling {

namespace {

constexpr float kDiscRadius = 0.14f; // radians: where the disc's glow has faded to nothing
constexpr int kStars = 800;

// A triangle fan: vertex 0 is the centre and 1 to 24 the rim. The modulo closes it, so the last
// triangle is 0, 24, 1.
MeshData sun_disc() {
    MeshData disc;
    constexpr int kSides = 24;
    disc.vertices.push_back({{0.0f, 0.0f, 1.0f}});
    for (int i = 0; i < kSides; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
        disc.vertices.push_back(
            {glm::normalize(glm::vec3(std::cos(a) * kDiscRadius, std::sin(a) * kDiscRadius, 1.0f))});
    }
    for (std::uint32_t i = 0; i < kSides; ++i) {
        disc.indices.push_back(0);
        disc.indices.push_back(1 + i);
        disc.indices.push_back(1 + (i + 1) % kSides);
    }
    return disc;
}

// The dome: rings close together at the horizon, where the gradient bends fastest (and below it, the
// ground's side, mostly hidden), no further apart than 7.5 degrees above it for the glow round the sun,
// 48 steps round. Its triangles face the eye at the centre.
MeshData dome() {
    static constexpr float kLatitudes[] = {-90, -60,   -40,  -25,   -16, -10,   -6,    -3.5f, -1.5f,
                                           0,   1.5f,  3.5f, 6,     9,   12.5f, 16.5f, 21,    27,
                                           34,  41.5f, 49,   56.5f, 64,  71.5f, 79,    86,    90};
    constexpr int kSteps = 48;
    MeshData mesh;
    for (float latitude : kLatitudes) {
        const float up = glm::radians(latitude);
        // One step more than kSteps: each ring has 49 vertices, the last lying where the first
        // does, so the index sums below need no wrap-round.
        for (int i = 0; i <= kSteps; ++i) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSteps;
            const glm::vec3 d{std::cos(up) * std::cos(a), std::sin(up), std::cos(up) * std::sin(a)};
            // The normal is -d, pointing inward at the eye.
            mesh.vertices.push_back({d, -d, glm::vec4(1.0f)});
        }
    }
    constexpr auto kRow = static_cast<std::uint32_t>(kSteps + 1);
    for (std::uint32_t r = 0; r + 1 < std::size(kLatitudes); ++r)
        for (std::uint32_t i = 0; i < kSteps; ++i) {
            // a is on the lower ring and b straight above it. For r = 1, i = 0 they are 49 and 98,
            // giving triangles 49, 50, 98 and 50, 99, 98.
            const std::uint32_t a = r * kRow + i;
            const std::uint32_t b = a + kRow;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return mesh;
}

// A fixed spread over the upper half of the sky: the same stars every night.
std::vector<glm::vec3> star_directions() {
    std::vector<glm::vec3> stars;
    stars.reserve(kStars);
    for (int i = 0; i < kStars; ++i) {
        const auto f = static_cast<float>(i);
        // Even steps in height cover equal areas of a sphere, so the stars do not crowd at the
        // zenith. y starts at 0.05, just above the horizon; star 0 gets 0.05 + 0.95 * 0.31 =
        // 0.3445.
        const float y = 0.05f + 0.95f * std::fmod(f * 0.754878f + 0.31f, 1.0f);
        const float a = 2.0f * std::numbers::pi_v<float> * std::fmod(f * 0.618034f, 1.0f);
        // The radius that puts the star on the unit sphere; the max keeps rounding from passing a
        // negative number to sqrt.
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        stars.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
    return stars;
}

// Takes +Z to the direction d.
glm::mat3 basis_towards(glm::vec3 d) {
    const glm::vec3 z = glm::normalize(d);
    // Near the vertical, the up vector is almost parallel to z and their cross product shrinks
    // towards zero, which cannot be normalised; the X axis serves there instead. For d = (0, 0, 1)
    // the result is the identity.
    const glm::vec3 helper =
        std::abs(z.y) > 0.95f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 x = glm::normalize(glm::cross(helper, z));
    return {x, glm::cross(z, x), z};
}

} // namespace

SkyDome::SkyDome()
    : shader_(shaders::kSkyVertex, shaders::kSkyFragment),
      sun_shader_(shaders::kSunVertex, shaders::kSunFragment),
      star_shader_(shaders::kStarVertex, shaders::kStarFragment) {
    dome_ = std::make_unique<GpuMesh>(dome());
    disc_ = std::make_unique<GpuMesh>(sun_disc());
    const std::vector<glm::vec3> stars = star_directions();
    star_count_ = static_cast<GLsizei>(stars.size());
    glGenVertexArrays(1, &stars_vao_);
    glGenBuffers(1, &stars_vbo_);
    glBindVertexArray(stars_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, stars_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(glm::vec3)), stars.data(),
                 GL_STATIC_DRAW);
    // The vertex array records the buffer bound at this moment, so draw needs to bind only the
    // array.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
}

SkyDome::~SkyDome() {
    glDeleteBuffers(1, &stars_vbo_);
    glDeleteVertexArrays(1, &stars_vao_);
}

void SkyDome::draw(const glm::mat4& view, const glm::mat4& projection, const SkyColors& colors,
                   glm::vec3 to_sun, glm::vec4 screen_tint) {
    glm::mat4 rotation = view;
    rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f); // the sky stays with the eye
    const glm::mat4 view_proj_rotation = projection * rotation;
    // A zero vector has no direction and normalising it would spread NaNs through the uniforms, so
    // the sun then stands straight overhead.
    const glm::vec3 sun_direction = glm::length(to_sun) > 0.0f ? glm::normalize(to_sun) : glm::vec3(0, 1, 0);
    shader_.use();
    shader_.set("u_view_proj_rotation", view_proj_rotation);
    shader_.set("u_zenith", colors.zenith);
    shader_.set("u_horizon", colors.horizon);
    shader_.set("u_ground", colors.ground);
    shader_.set("u_sun", colors.sun);
    shader_.set("u_to_sun", sun_direction);
    shader_.set("u_screen_tint", screen_tint);
    // The sky writes no depth, so it cannot hide what is drawn later. GL_LEQUAL also passes
    // fragments whose depth equals the stored value, as sky at the far plane over a cleared buffer
    // would have.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    dome_->draw();
    // The disc and the stars add their light onto the sky where nothing stands in front.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    sun_shader_.use();
    sun_shader_.set("u_view_proj_rotation", view_proj_rotation);
    const glm::mat3 basis = basis_towards(sun_direction);
    // glm stores matrices by column, as GL expects, hence no transpose.
    glUniformMatrix3fv(sun_shader_.uniform("u_to_sun_basis"), 1, GL_FALSE, &basis[0][0]);
    sun_shader_.set("u_sun", colors.sun);
    sun_shader_.set("u_to_sun", sun_direction);
    sun_shader_.set("u_screen_tint", screen_tint);
    disc_->draw();
    if (colors.stars > 0.0f) {
        star_shader_.use();
        star_shader_.set("u_view_proj_rotation", view_proj_rotation);
        star_shader_.set("u_stars", colors.stars);
        star_shader_.set("u_screen_tint", screen_tint);
        // Lets the vertex shader set the point size; it stays enabled afterwards.
        glEnable(GL_PROGRAM_POINT_SIZE);
        glBindVertexArray(stars_vao_);
        glDrawArrays(GL_POINTS, 0, star_count_);
    }
    // Depth writes must come back on, or a later glClear would leave the depth buffer untouched.
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

} // namespace yearling
