#pragma once
// The reference canvas every widget rect and pointer position is given in: origin top-left, y down.
namespace yearling {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

} // namespace yearling
