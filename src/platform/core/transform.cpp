/*
 * Composes translation, rotation and scale, so a point is scaled first, moved last.
 */
#include "platform/core/transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace yearling {

glm::mat4 Transform::matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

} // namespace yearling
