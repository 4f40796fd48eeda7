/*
 * Copies the back buffer into memory, turns its rows over and writes them as an RGB PNG, reporting
 * failure as text.
 */
#include "app/window/screenshot.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace yearling {

std::string save_screenshot(const std::string& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return "the window has no pixels to save";
    const auto width = static_cast<std::size_t>(size.x);
    const auto height = static_cast<std::size_t>(size.y);
    std::vector<std::uint8_t> pixels(width * height * 3);
    // GL pads rows to 4 bytes by default: a 5 pixel row is 15 bytes but would take 16, skewing the
    // picture and overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up; a PNG's top down.
    std::vector<std::uint8_t> flipped(pixels.size());
    // With height 3, row 0 takes source row 2.
    for (std::size_t row = 0; row < height; ++row)
        std::copy_n(pixels.data() + (height - 1 - row) * width * 3, width * 3,
                    flipped.data() + row * width * 3);
    if (stbi_write_png(file.c_str(), size.x, size.y, 3, flipped.data(), size.x * 3) == 0)
        return "cannot write " + file;
    return {};
}

} // namespace yearling
