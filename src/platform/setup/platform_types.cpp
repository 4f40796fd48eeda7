/*
 * Fills a type registry with the engine's own component classes in one call, so that a program's
 * setup needs neither their headers nor a list of its own.
 */
#include "platform/setup/platform_types.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/controls/navigation_agent.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/controls/orbit_camera_rig.hpp"
#include "platform/core/type_registry.hpp"
#include "platform/devices/animator.hpp"
#include "platform/devices/audio_source.hpp"
#include "platform/devices/camera.hpp"
#include "platform/devices/mesh_renderer.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_rect.hpp"

namespace yearling {

// The registry is passed in and nothing is kept here, so each registry that needs these types
// needs its own call. A new component class needs a line here, and its full definition from the
// headers above, before a registry filled only by this function knows it.
void register_platform_types(TypeRegistry& registry) {
    registry.add<Text>();
    registry.add<Image>();
    registry.add<Button>();
    registry.add<InputField>();
    registry.add<MeshRenderer>();
    registry.add<BoxCollider>();
    registry.add<Rigidbody>();
    registry.add<Camera>();
    registry.add<UiRect>();
    registry.add<Animator>();
    registry.add<AudioSource>();
    registry.add<EventTrigger>();
    registry.add<NavigationAgent>();
    registry.add<AnimalLocomotion>();
    registry.add<OrbitCameraRig>();
    registry.add<MinimapMarker>();
    registry.add<Minimap>();
    registry.add<OnScreenJoystick>();
}

} // namespace yearling
