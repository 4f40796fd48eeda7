/*
 * Draws a fixed cloud of points as snow round the eye. The constructor uploads one seed per flake,
 * each coordinate from 0 up to 1, and draw passes the eye, time and box size to the shader that
 * places them. Both need a current GL context.
 */
#include "app/window/snow_field.hpp"

#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

#include "app/window/world_shaders.hpp"

namespace yearling {

namespace {
constexpr int kFlakes = 2500;
constexpr float kBox = 36.0f; // world units of snow round the eye
} // namespace

SnowField::SnowField() : shader_(shaders::kSnowVertex, shaders::kSnowFragment) {
    std::vector<glm::vec3> seeds;
    seeds.reserve(kFlakes);
    // A fixed low-discrepancy spread: the same snow every run.
    for (int i = 0; i < kFlakes; ++i) {
        const auto f = static_cast<float>(i);
        // A different multiplier per axis keeps the coordinates from lining up: flake 1 is about
        // (0.618, 0.755, 0.570) and flake 2 (0.236, 0.510, 0.140).
        seeds.push_back(
            {std::fmod(f * 0.618034f, 1.0f), std::fmod(f * 0.754878f, 1.0f), std::fmod(f * 0.569840f, 1.0f)});
    }
    count_ = kFlakes;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(seeds.size() * sizeof(glm::vec3)), seeds.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
}

SnowField::~SnowField() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void SnowField::draw(const glm::mat4& view_proj, glm::vec3 eye, double seconds, float view_pixels,
                     glm::vec4 screen_tint) {
    shader_.use();
    shader_.set("u_view_proj", view_proj);
    shader_.set("u_centre", eye);
    // Wrapped while still a double: below 10000 a float resolves steps under a thousandth of a
    // second, but far larger times would make the motion jerk.
    shader_.set("u_time", static_cast<float>(std::fmod(seconds, 10000.0)));
    shader_.set("u_box", kBox);
    shader_.set("u_pixels", view_pixels);
    shader_.set("u_screen_tint", screen_tint);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Flakes write no depth, so one drawn early cannot cut a hole in another behind it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_POINTS, 0, count_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace yearling
