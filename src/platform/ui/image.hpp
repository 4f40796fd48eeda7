#pragma once
// Image: a widget with a colour or picture and a fill amount that always stays within 0..1.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/reflection.hpp"

namespace yearling {

class Image final : public ComponentOf<Image> {
public:
    static constexpr const char* type_name = "Image";
    static void describe(TypeBuilder<Image>& type) {
        type.property<float>("fillAmount", &Image::fill_amount, &Image::set_fill_amount)
            .field("color", &Image::color)
            .field("sprite", &Image::sprite)
            .field("raycastTarget", &Image::raycastTarget);
    }

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float fill) {
        fill_amount_ = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
    }

    glm::vec4 color{1.0f};
    std::string sprite;        // picture name; empty: a plain colour
    bool raycastTarget = true; // catches the pointer, so what lies under it does not

private:
    float fill_amount_ = 1.0f;
};

} // namespace yearling
