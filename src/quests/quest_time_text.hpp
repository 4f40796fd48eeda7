#pragma once
// The day timer's text: hours unpadded, minutes and seconds in two digits, seconds rounded to whole.
#include <string>

namespace yearling {

// 3725.4 -> "1:02:05"; 86399.8 -> "23:59:60" (the seconds round after the minutes are taken). Negative or
// not-a-number reads as 0; beyond a thousand years it stops there.
std::string time_left_text(float seconds);

} // namespace yearling
