/*
 * Scales a font size, shrinking it freely but growing it only up to 92% of the box height.
 */
#include "app/window/core/text_fit.hpp"

#include <algorithm>
#include <cmath>

namespace yearling {

float scaled_text_size(float font_size, float scale, float box_height) {
    // Written as a negation so that NaN also gives 0.
    if (!(font_size > 0.0f)) return 0.0f;
    if (!std::isfinite(scale) || scale <= 0.0f) return font_size;
    const float wanted = font_size * scale;
    if (scale <= 1.0f) return wanted;
    // A size already over the limit is kept: 30 in a box 20 high stays 30 instead of dropping to
    // 18.4.
    const float room = std::max(font_size, box_height * 0.92f);
    return std::min(wanted, room);
}

} // namespace yearling
