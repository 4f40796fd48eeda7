#include "platform/box_collider.hpp"
#include "platform/button.hpp"
#include "platform/camera.hpp"
#include "platform/image.hpp"
#include "platform/input_field.hpp"
#include "platform/mesh_renderer.hpp"
#include "platform/text.hpp"
#include "platform/type_registry.hpp"

namespace yearling {

void register_platform_types(TypeRegistry& registry) {
    registry.add<Text>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<InputField>();
    registry.add<MeshRenderer>();
    registry.add<BoxCollider>();
    registry.add<Rigidbody>();
    registry.add<Camera>();
}

} // namespace yearling
