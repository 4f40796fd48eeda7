/*
 * Fills a TypeRegistry with component classes of the platform, one add call per class. The scene
 * builder looks up a component's "type" text in the engine's registry and refuses a name it does
 * not find as an unknown class, so a class has to be registered, here or elsewhere, before a scene
 * file can name it.
 */
#include "platform/animator.hpp"
#include "platform/audio_source.hpp"
#include "platform/box_collider.hpp"
#include "platform/button.hpp"
#include "platform/camera.hpp"
#include "platform/controls/animal_locomotion.hpp"
#include "platform/controls/minimap.hpp"
#include "platform/controls/navigation_agent.hpp"
#include "platform/controls/on_screen_joystick.hpp"
#include "platform/controls/orbit_camera_rig.hpp"
#include "platform/event_trigger.hpp"
#include "platform/image.hpp"
#include "platform/input_field.hpp"
#include "platform/mesh_renderer.hpp"
#include "platform/text.hpp"
#include "platform/type_registry.hpp"
#include "platform/ui_rect.hpp"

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
