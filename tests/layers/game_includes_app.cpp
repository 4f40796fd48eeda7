// Compiled with the game's include roots: reaching up into the front ends must not compile.
#include "app/console/console.hpp"
