#pragma once
// Number texts shown to the player and written into keys: integers plain, floats in shortest round-trip form.
#include <cstdint>
#include <string>

namespace yearling {

std::string number_text(std::int64_t value); // 100 -> "100", -3 -> "-3"
std::string number_text(int value);
std::string number_text(float value);  // 100.0f -> "100", 87.5f -> "87.5", 0.25f -> "0.25"
std::string number_text(double value); // shortest text that reads back as the same double

} // namespace yearling
