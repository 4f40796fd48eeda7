// Compiled with the platform's include root only: reaching up into the game must not compile.
#include "menu/main_menu_script.hpp"
