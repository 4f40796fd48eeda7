#pragma once
// The UI's text size choice applied to one text: bigger or smaller by the chosen scale, but a bigger text
// does not grow past the height of its box (it would spill into its neighbours), unless the scene already
// drew it larger than that.
namespace yearling {

float scaled_text_size(float font_size, float scale, float box_height);

} // namespace yearling
