#pragma once
// Scene: one loaded scene file, a tree under a hidden, always active root.
#include <memory>
#include <string>

#include "platform/core/node.hpp"
#include "platform/core/render_settings.hpp"

namespace yearling {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    Node& root() { return *root_; }
    const Node& root() const { return *root_; }
    Engine& engine() const { return engine_; }
    bool live() const { return live_; } // hooks fire only once the scene is running
    RenderSettings& render_settings() { return render_settings_; }

private:
    friend class Engine;
    friend class Lifecycle;
    Engine& engine_;
    std::string name_;
    int build_index_;
    bool live_ = false;
    RenderSettings render_settings_;
    std::unique_ptr<Node> root_;
};

} // namespace yearling
