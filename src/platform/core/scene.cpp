#include "platform/core/scene.hpp"

#include "platform/core/engine.hpp"

namespace yearling {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(engine), name_(std::move(name)), build_index_(build_index),
      root_(std::make_unique<Node>(*this, nullptr, "")) {}

Scene::~Scene() = default;

} // namespace yearling
