#include "game_registry.hpp"

#include "effects/demo_spinner.hpp"
#include "platform/type_registry.hpp"

namespace yearling {

void register_game_types(TypeRegistry& registry) {
    register_platform_types(registry);
    registry.add<DemoSpinner>();
}

} // namespace yearling
