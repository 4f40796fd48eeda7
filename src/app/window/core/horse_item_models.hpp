#pragma once
// What the player's horse wears: blankets, face pieces and leg wraps (four of each), and a mane and tail
// that take their own material. Each is built on the horse's own joints and pivots, so a node placed at the
// horse's origin (a child of the horse, or of a plain group under it) moves with the horse's animator.
//   horse_blanket1..4   on the back
//   horse_face1..4      on the head
//   horse_legs1..4_fl, _fr, _bl, _br   one leg each (front/back, left/right)
//   horse_hair          mane, forelock and tail, tinted by the node's material
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

std::optional<Model> horse_item_model(std::string_view name); // nullopt for any other name

} // namespace yearling
