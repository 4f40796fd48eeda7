// The control: the same compile with the game's include roots finds the game's own headers.
#include "menu/main_menu_script.hpp"
