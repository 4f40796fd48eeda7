#pragma once
// The engine's own component classes (colliders, widgets, devices, controls), registered by name.
namespace yearling {

class TypeRegistry;

void register_platform_types(TypeRegistry& registry);

} // namespace yearling
