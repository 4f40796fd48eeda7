#pragma once
// The animals: the horse (a foal or an adult by the node's scale; its coat from the renderer's colour, with
// a darker mane and tail) and the eight wild kinds, each with its own silhouette and markings.
#include <optional>
#include <string_view>

#include "app/window/core/model.hpp"

namespace yearling {

// horse_colt and horse_filly: the horse with the gender marking, a star or a bow in the forelock.
std::optional<Model> animal_model(std::string_view name); // horse, rabbit, fox, deer, ibex, sheep, bear,
                                                          // moose, pig; nullopt for any other name

} // namespace yearling
