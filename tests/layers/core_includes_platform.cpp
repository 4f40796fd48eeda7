// Compiled with the core's include root only: the core includes nothing else of the project.
#include "platform/ui/text.hpp"
