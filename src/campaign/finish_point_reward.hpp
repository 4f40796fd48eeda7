#pragma once
// What a care-scene finish point does on arrival: 100 coins, the care scene's success sound at once, and
// 2 s later the care bar's quarter and the complete dialog. Shared by both finish points.
#include <cstdint>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/ui/text.hpp"

namespace yearling {

inline constexpr int kFinishReward = 100;
inline constexpr double kCompleteDialogDelay = 2.0;

// "Cash" += amount, shown in `cash_text` and on the scene's coin texts; returns the new total.
std::int32_t add_finish_cash(Behaviour& point, const Handle<Text>& cash_text, int amount);
void play_care_complete_sound(Behaviour& point);
Sequence complete_after_delay(Behaviour& point, Handle<Node> dialog); // the 2 s success sequence

} // namespace yearling
