#pragma once
// GpuMesh: one mesh's vertex and index buffers, uploaded once and drawn as often as needed.
#include <epoxy/gl.h>

#include "app/window/core/mesh_data.hpp"

namespace yearling {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const; // with the program already in use
    GLsizei index_count() const { return count_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLsizei count_ = 0;
};

} // namespace yearling
