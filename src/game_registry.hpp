#pragma once
// Every reflected class of the game, for scene files and the console.
namespace yearling {

class TypeRegistry;
void register_game_types(TypeRegistry& registry); // the engine's components and the game's behaviours

} // namespace yearling
