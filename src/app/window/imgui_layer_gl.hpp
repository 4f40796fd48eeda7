#pragma once
// ImguiLayerGl: draws ImGui's triangles with OpenGL 3.3, for a software rasteriser: each draw command's
// triangles cut into runs (UiBatches) drawn without the font atlas's look-up where they are plain colour
// and without blending where they are opaque; the same pixels as ImGui's own OpenGL back end, for less
// work a pixel. Owns the font atlas's texture.
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec4.hpp>

#include "app/window/core/ui_batches.hpp"
#include "app/window/gl_shader.hpp"

struct ImDrawCmd;
struct ImDrawData;
struct ImDrawList;

namespace yearling {

class ImguiLayerGl {
public:
    ImguiLayerGl(); // with the GL context current; throws WindowError when a shader does not build
    ~ImguiLayerGl();
    ImguiLayerGl(const ImguiLayerGl&) = delete;
    ImguiLayerGl& operator=(const ImguiLayerGl&) = delete;

    void upload_fonts(); // the atlas ImGui's fonts were last built into
    void render(const ImDrawData& data);

private:
    void begin(int width, int height);
    void use(UiFill fill);
    void end();

    GlShader textured_;
    GlShader solid_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint font_ = 0;
    int projected_width_ = 0; // the size the programs' projection was last set for
    int projected_height_ = 0;
    int current_ = -1; // the fill in use, -1 none yet this frame
    // A draw of one batch, or an ImGui callback (draw nothing).
    struct Draw {
        const ImDrawList* list;
        const ImDrawCmd* callback;
        glm::ivec4 scissor;
        GLuint texture;
        UiFill fill;
        GLsizei first; // into the frame's indices
        GLsizei count;
        GLint base_vertex;
    };
    std::vector<UiTriangle> triangles_;
    UiBatches batches_;
    std::vector<unsigned short> index_data_;
    std::vector<Draw> draws_;
};

} // namespace yearling
