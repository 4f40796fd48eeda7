/*
 * Turns ImGui's draw lists into cheaper GL draws. render first walks the commands on the CPU, cuts
 * each one's triangles into batches by fill and gathers their indices in one array; it then
 * uploads vertices and indices and replays the recorded draws. begin sets the GL state, use
 * switches program and blending as the fill changes, and end turns blending and clipping off
 * again. The vectors are members so that their memory is reused from frame to frame. upload_fonts
 * comes before the first render, because the atlas's texture name decides how a command's
 * triangles are judged.
 */
#include "app/window/imgui_layer_gl.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <imgui.h>

namespace yearling {

namespace {

// With 32-bit indices, the copy into index_data_ would silently cut them to 16 bits.
static_assert(std::is_same_v<ImDrawIdx, unsigned short>, "the frame's indices are kept as ImGui's");

// A run of fewer pixels than this costs more as a draw of its own than drawn with its neighbour's
// more general way.
constexpr float kMinRunPixels = 600.0f;

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kTextured = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = v_color * texture(u_atlas, v_uv);
}
)";

// Leaves out the texture coordinate but keeps the colour at location 2, so both programs can read
// the same vertex array.
constexpr const char* kSolidVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* kSolid = R"(#version 330 core
in vec4 v_color;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Keeps a vertex's position, texture coordinate and alpha, and drops its red, green and blue.
UiCorner corner(const ImDrawVert& v) {
    return {
        {v.pos.x, v.pos.y}, {v.uv.x, v.uv.y}, static_cast<std::uint8_t>((v.col >> IM_COL32_A_SHIFT) & 0xFFu)};
}

} // namespace

ImguiLayerGl::ImguiLayerGl() : textured_(kVertex, kTextured), solid_(kSolidVertex, kSolid) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // The packed colour is read as four normalised bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    // A program remembers its uniforms, so the sampler is set to unit 0 once, the unit begin makes
    // active.
    textured_.use();
    textured_.set("u_atlas", 0);
    glUseProgram(0);
}

ImguiLayerGl::~ImguiLayerGl() {
    // GL ignores the name 0, so this also holds when no atlas was uploaded.
    glDeleteTextures(1, &font_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void ImguiLayerGl::upload_fonts() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // Later uploads refill the same texture, so the id given to ImGui stays the same across font
    // rebuilds.
    if (!font_) glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The atlas's rows are tightly packed; a row length left set by other code would shear the
    // image.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_)));
}

void ImguiLayerGl::begin(int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour is mixed by the source's alpha, while the alpha channel gathers coverage: 0.5 drawn
    // over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The vertex array does not record this binding, and render's uploads need it; the index
    // buffer comes back with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Each program keeps its own projection, so both are set when the size changes and neither
    // otherwise. The initial size of 0 matches no frame, since render returns early for it.
    if (width != projected_width_ || height != projected_height_) {
        projected_width_ = width;
        projected_height_ = height;
        glm::mat4 projection(0.0f);
        projection[0][0] = 2.0f / static_cast<float>(width);
        projection[1][1] = -2.0f / static_cast<float>(height);
        projection[2][2] = -1.0f;
        projection[3] = {-1.0f, 1.0f, 0.0f, 1.0f};
        for (GlShader* shader : {&textured_, &solid_}) {
            shader->use();
            shader->set("u_projection", projection);
        }
    }
    // Makes the next use choose a program and set blending, whatever the last frame ended with.
    current_ = -1;
}

// Changes just what differs from the fill in use. Textured takes the textured program and any
// other fill the solid one; Opaque alone is drawn unblended. Going from Textured to Opaque thus
// switches both the program and blending.
void ImguiLayerGl::use(UiFill fill) {
    const int wanted = static_cast<int>(fill);
    if (wanted == current_) return;
    const bool was_blended = current_ != static_cast<int>(UiFill::Opaque);
    if (fill == UiFill::Textured)
        textured_.use();
    else if (current_ < 0 || current_ == static_cast<int>(UiFill::Textured))
        solid_.use();
    // Opaque pixels come out the same unblended, without reading what lies under them.
    const bool blended = fill != UiFill::Opaque;
    if (current_ < 0 || blended != was_blended) {
        if (blended)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    current_ = wanted;
}

void ImguiLayerGl::end() {
    // A scissor test left on would clip later clears as well as draws.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void ImguiLayerGl::render(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // A size of 0 would also make begin divide by zero.
    if (width <= 0 || height <= 0 || data.TotalIdxCount == 0) return;

    // The draws first, with their indices in batch order, so that the frame uploads once.
    const glm::vec2 white{ImGui::GetIO().Fonts->TexUvWhitePixel.x, ImGui::GetIO().Fonts->TexUvWhitePixel.y};
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    index_data_.clear();
    draws_.clear();
    GLint vertex_at = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                // A callback is recorded in its place among the draws, so that it runs between the
                // same commands as in ImGui's list.
                draws_.push_back({&list, &cmd, {}, 0, UiFill::Textured, 0, 0, 0});
                continue;
            }
            // Clip rectangles are moved to the display's origin and scaled to pixels: with the
            // origin at 0 and a scale of 2, x from 10 to 30 becomes 20 to 60.
            const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts the scissor's y from the bottom: in a height of 600, a clip from y 100 to
            // 150 starts at 600 - 150 = 450 and is 50 high.
            const glm::ivec4 scissor{static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1),
                                     static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
            const auto texture = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID()));
            // The white pixel's coordinate means plain colour in the font atlas alone, so
            // ui_triangle is told whether the command uses it.
            const bool atlas = texture == font_;
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            triangles_.clear();
            // Adding to i, rather than subtracting from the unsigned ElemCount, keeps a count of 0
            // from wrapping round.
            for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3)
                triangles_.push_back(ui_triangle(corner(vtx[idx[i]]), corner(vtx[idx[i + 1]]),
                                                 corner(vtx[idx[i + 2]]), white, atlas));
            ui_batches(triangles_, kMinRunPixels, batches_);
            for (const UiBatch& batch : batches_.batches) {
                const auto first = static_cast<GLsizei>(index_data_.size());
                for (std::uint32_t k = batch.first; k < batch.first + batch.count; ++k) {
                    // order holds triangle numbers within this command, so triangle 5 copies the
                    // three indices starting at idx + 15.
                    const ImDrawIdx* corners = idx + batches_.order[k] * 3;
                    index_data_.insert(index_data_.end(), corners, corners + 3);
                }
                // The copied indices still count from the command's own vertices, and the base
                // vertex moves them to their place in the shared buffer: after lists of 1000
                // vertices, with a VtxOffset of 200, index 3 reads vertex 1203.
                draws_.push_back({&list, nullptr, scissor, texture, batch.fill, first,
                                  static_cast<GLsizei>(batch.count * 3),
                                  vertex_at + static_cast<GLint>(cmd.VtxOffset)});
            }
        }
        // Advanced even if every command was clipped away, since the upload below packs in every
        // list's vertices.
        vertex_at += list.VtxBuffer.Size;
    }
    if (index_data_.empty() && draws_.empty()) return;

    begin(width, height);
    // Asking for new storage lets the driver keep the old one for draws still under way, instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.TotalVtxCount) * sizeof(ImDrawVert), nullptr,
                 GL_STREAM_DRAW);
    GLintptr at = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferSubData(GL_ARRAY_BUFFER, at,
                        static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                        list.VtxBuffer.Data);
        at += static_cast<GLintptr>(list.VtxBuffer.Size) * static_cast<GLintptr>(sizeof(ImDrawVert));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index_data_.size() * sizeof(ImDrawIdx)),
                 index_data_.data(), GL_STREAM_DRAW);

    GLuint bound_texture = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    // No recorded scissor has a negative width, so the first draw is certain to set its own.
    glm::ivec4 clip{-1};
    for (const Draw& d : draws_) {
        if (d.callback) {
            // This value is a marker, not a function to call. begin restores the state, and with
            // the remembered values cleared the next draw sets its scissor and program anew.
            if (d.callback->UserCallback == ImDrawCallback_ResetRenderState) {
                begin(width, height);
                bound_texture = 0;
                clip = glm::ivec4(-1);
            } else {
                d.callback->UserCallback(d.list, d.callback);
            }
            continue;
        }
        if (d.scissor != clip) {
            glScissor(d.scissor.x, d.scissor.y, d.scissor.z, d.scissor.w);
            clip = d.scissor;
        }
        if (d.texture != bound_texture) {
            glBindTexture(GL_TEXTURE_2D, d.texture);
            bound_texture = d.texture;
        }
        use(d.fill);
        // first counts indices but GL takes a byte offset: index 300, at two bytes each, is byte
        // 600.
        glDrawElementsBaseVertex(GL_TRIANGLES, d.count,
                                 sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                 reinterpret_cast<const void*>(static_cast<std::intptr_t>(d.first) *
                                                               static_cast<std::intptr_t>(sizeof(ImDrawIdx))),
                                 d.base_vertex);
    }
    end();
}

} // namespace yearling
