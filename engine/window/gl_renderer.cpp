/*
 * Draws a frame with OpenGL: it clears to the sky colour, draws the scene's mesh batches instanced
 * and depth tested, then lays the UI over them. Meshes and textures are copied to the graphics
 * card on first use and again when their revision changes, in caches keyed by the asset's address.
 * Draw() sweeps out entries of dead assets before it looks any up. A mesh whose data is
 * inconsistent is skipped, while such a texture gives way to the white pixel. The constructor, the
 * destructor and the drawing calls all need the GL context current on the calling thread.
 */
#include "engine/window/gl_renderer.hpp"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/log/log.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/scene_draw_list.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/window/driver_allocations.hpp"

namespace engine {

namespace {

// The attribute locations are fixed here and must match those UploadMesh() and Draw() set up. A
// mat4 attribute takes one location per column, so aLocalToWorld fills 3 to 6.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aLocalToWorld;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * (aLocalToWorld * vec4(aPosition, 1.0));
    // The inverse transpose keeps normals square to surfaces under uneven scale.
    vNormal = transpose(inverse(mat3(aLocalToWorld))) * aNormal;
    vUv = aUv;
}
)";

// A zero normal, which UploadMesh() writes for a mesh without normals, is tested first because
// normalizing it is undefined; such a mesh gets ambient light only. The dot product makes
// uLightDirection a vector pointing from the surface towards the light. uOpaque of 1 lifts the
// alpha to 1, so a colour with alpha 0.3 comes out as 1 in an opaque batch and stays 0.3 in a
// transparent one.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uOpaque;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    float facing = 0.0;
    if (dot(vNormal, vNormal) > 0.0) facing = max(dot(normalize(vNormal), uLightDirection), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * facing), max(base.a, uOpaque));
}
)";

// Maps screen pixels with the origin at the lower left to clip space: on a screen 800 wide, x =
// 200 gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

// Plain colour samples the white pixel; glyphs are white with their coverage as alpha.
constexpr const char* kUiFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The caller owns the returned shader and deletes it. Failure throws with the driver's message.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // Zero filled, so the text is a valid string even when the driver writes no log; a longer
        // log is cut to fit with its terminator.
        std::array<char, 1024> text{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        throw std::runtime_error(std::string("shader does not compile: ") + text.data());
    }
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion, so the program keeps what it needs and
    // both go when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 1024> text{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        throw std::runtime_error(std::string("shaders do not link: ") + text.data());
    }
    return program;
}

// With a buffer bound, GL reads the pointer arguments of attribute and draw calls as byte offsets
// into that buffer, not as addresses.
const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// A buffer that grows to the largest upload and is then refilled in place.
struct GrowingBuffer {
    // Must be generated before the first Upload(), which binds it but does not create it.
    GLuint name = 0;
    std::size_t capacity = 0;

    // Leaves the buffer bound to the target. Growing replaces the storage but keeps the name, so
    // vertex arrays that refer to the buffer stay valid. Doubling spares reallocations while sizes
    // creep up: 100 bytes reserve 200, a later 150 fits, and 250 reserves 500.
    void Upload(GLenum target, const void* data, std::size_t bytes) {
        glBindBuffer(target, name);
        if (bytes > capacity) {
            capacity = bytes * 2;
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
};

// The card's copy of one mesh. The source reference shows whether the asset at the cached address
// is still the one copied. When valid is false the GL names may be zero or hold an earlier upload,
// so they must not be drawn.
struct MeshCopy {
    Ref<const Mesh> source;
    uint64_t revision = 0;
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    bool valid = false;
};

// The card's copy of one texture, with the same rules as MeshCopy: the name may be used only while
// valid is true.
struct TextureCopy {
    Ref<const Texture2D> source;
    uint64_t revision = 0;
    GLuint name = 0;
    bool valid = false;
};

struct MeshUniforms {
    GLint viewProjection, color, texture, lightDirection, lightColor, ambient, opaque;
};

}  // namespace

// Every GL object the renderer owns, created in the constructor or on first use and deleted in the
// destructor or by Draw()'s sweep.
struct GlRenderer::State {
    GLuint meshProgram = 0;
    MeshUniforms mesh{};
    GLuint uiProgram = 0;
    GLint uiScreen = 0;
    GLint uiTexture = 0;
    // The UI samples sprites up to their edges, never wrapping round to the far side.
    GLuint uiSampler = 0;
    GLuint uiVertexArray = 0;
    GrowingBuffer uiVertices;
    GrowingBuffer uiIndices;
    GrowingBuffer instances;
    GLuint white = 0;
    // The keys are used for lookup and comparison only. An address can outlive its asset, so the
    // source inside the copy decides whether an entry still counts.
    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const Texture2D*, TextureCopy> textures;
    // Kept so that uploading a mesh allocates only when it is bigger than any before.
    std::vector<float> staging;
};

namespace {

// GL ignores deletion of name 0, so this also suits a copy that was never uploaded. The reset
// keeps the deleted names from being used again.
void Release(MeshCopy& copy) {
    glDeleteVertexArrays(1, &copy.vertexArray);
    glDeleteBuffers(1, &copy.vertices);
    glDeleteBuffers(1, &copy.indices);
    copy = MeshCopy{};
}

// Interleaves position, normal and uv; a mesh without normals or uvs gets zeros.
// A mesh whose lists disagree in length, or whose indices leave its vertices,
// is reported once and not drawn.
void UploadMesh(const Mesh& mesh, MeshCopy& copy, GLuint instanceBuffer,
                std::vector<float>& staging) {
    const std::size_t count = mesh.vertices.size();
    const bool normals = mesh.normals.size() == count;
    const bool uvs = mesh.uv.size() == count;
    // A list must be as long as the vertices or empty: with 4 vertices, 4 or 0 normals pass and 3
    // do not.
    bool valid = (normals || mesh.normals.empty()) && (uvs || mesh.uv.empty());
    for (const int index : mesh.triangles)
        valid = valid && index >= 0 && static_cast<std::size_t>(index) < count;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMesh sub = mesh.GetSubMesh(s);
        // The signs are tested before the casts, since a negative int would turn into a huge
        // size_t. Adding as size_t also avoids overflowing an int.
        valid =
            valid && sub.indexStart >= 0 && sub.indexCount >= 0 &&
            static_cast<std::size_t>(sub.indexStart) + static_cast<std::size_t>(sub.indexCount) <=
                mesh.triangles.size();
    }
    // The revision is recorded even for an invalid mesh. Otherwise Draw() would check it and log
    // the error again every frame instead of waiting for the mesh to change.
    copy.valid = valid;
    copy.revision = mesh.revision();
    if (!valid) {
        Log::Error("Mesh \"" + mesh.name + "\" is not drawn: its lists do not agree", &mesh);
        return;
    }
    staging.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 p = mesh.vertices[i];
        const Vector3 n = normals ? mesh.normals[i] : Vector3::zero;
        const Vector2 t = uvs ? mesh.uv[i] : Vector2::zero;
        staging.insert(staging.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    // A changed mesh keeps its GL names and only has its contents replaced, including one that was
    // invalid for a while.
    if (copy.vertexArray == 0) {
        glGenVertexArrays(1, &copy.vertexArray);
        glGenBuffers(1, &copy.vertices);
        glGenBuffers(1, &copy.indices);
    }
    // The vertex array records the attribute setup and the element buffer binding that follow, so
    // it has to be bound first.
    glBindVertexArray(copy.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(float)),
                 staging.data(), GL_STATIC_DRAW);
    // Eight floats make 32 bytes a vertex: position at 0, normal at 12, uv at 24. This must match
    // the order in which staging is filled.
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, ByteOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, ByteOffset(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, ByteOffset(6 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        // A divisor of 1 moves the matrix on once per instance rather than per vertex. The column
        // pointers are left to Draw(), because their offset differs from batch to batch.
        glVertexAttribDivisor(3 + column, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(GLuint)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    // Unbinding before anything else binds an element buffer keeps this mesh's index binding from
    // being overwritten.
    glBindVertexArray(0);
}

GLuint UploadTexture(const Texture2D& texture, TextureCopy& copy) {
    // Recorded before the check, so a bad texture is reported once per revision rather than at
    // each use.
    copy.revision = texture.revision();
    // The pixel list counts whole pixels, not bytes: a 4 by 2 texture needs exactly 8 entries.
    copy.valid = texture.width > 0 && texture.height > 0 &&
                 texture.pixels.size() == static_cast<std::size_t>(texture.width) *
                                              static_cast<std::size_t>(texture.height);
    if (!copy.valid) {
        Log::Error("Texture \"" + texture.name + "\" is not drawn: its size and pixels disagree",
                   &texture);
        return 0;
    }
    if (copy.name == 0) glGenTextures(1, &copy.name);
    glBindTexture(GL_TEXTURE_2D, copy.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels.data());
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this setting
    // the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return copy.name;
}

}  // namespace

// The texture's copy on the graphics card, uploaded when it is new or has
// changed since; the white pixel for none or for one that cannot be drawn.
GLuint GlRenderer::TextureName(const Texture2D* texture) {
    State& s = *state_;
    if (texture == nullptr) return s.white;
    auto [at, added] = s.textures.try_emplace(texture);
    TextureCopy& copy = at->second;
    // A new entry is uploaded whatever its revision, since the copy's initial 0 could equal the
    // texture's own. The upload changes the bound texture, so callers bind the returned name
    // afterwards.
    if (added || copy.revision != texture->revision()) {
        copy.source = texture;
        UploadTexture(*texture, copy);
    }
    return copy.valid ? copy.name : s.white;
}

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.meshProgram = Link(kMeshVertex, kMeshFragment);
    s.mesh = {
        .viewProjection = glGetUniformLocation(s.meshProgram, "uViewProjection"),
        .color = glGetUniformLocation(s.meshProgram, "uColor"),
        .texture = glGetUniformLocation(s.meshProgram, "uTexture"),
        .lightDirection = glGetUniformLocation(s.meshProgram, "uLightDirection"),
        .lightColor = glGetUniformLocation(s.meshProgram, "uLightColor"),
        .ambient = glGetUniformLocation(s.meshProgram, "uAmbient"),
        .opaque = glGetUniformLocation(s.meshProgram, "uOpaque"),
    };
    s.uiProgram = Link(kUiVertex, kUiFragment);
    s.uiScreen = glGetUniformLocation(s.uiProgram, "uScreen");
    s.uiTexture = glGetUniformLocation(s.uiProgram, "uTexture");
    glGenSamplers(1, &s.uiSampler);
    glSamplerParameteri(s.uiSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s.uiSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s.uiSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s.uiSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenBuffers(1, &s.instances.name);
    glGenBuffers(1, &s.uiVertices.name);
    glGenBuffers(1, &s.uiIndices.name);
    glGenVertexArrays(1, &s.uiVertexArray);
    glBindVertexArray(s.uiVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVertices.name);
    glEnableVertexAttribArray(0);
    // The pointers refer to the buffer's name as bound now. They hold for every later frame
    // because GrowingBuffer never changes that name.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          ByteOffset(offsetof(UIVertex, x)));
    glEnableVertexAttribArray(1);
    // Colour bytes are normalized, so the shader sees 255 as 1.0 and 51 as 0.2.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex),
                          ByteOffset(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex),
                          ByteOffset(offsetof(UIVertex, u)));
    // Bound while the UI's vertex array is bound, which makes it part of that array's state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIndices.name);
    glBindVertexArray(0);

    // Materials without a texture sample this one white pixel.
    glGenTextures(1, &s.white);
    glBindTexture(GL_TEXTURE_2D, s.white);
    constexpr std::array<uint8_t, 4> kWhite{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Copies that never got a texture name hold 0, which GL ignores on deletion.
GlRenderer::~GlRenderer() {
    State& s = *state_;
    for (auto& [mesh, copy] : s.meshes) Release(copy);
    for (auto& [texture, copy] : s.textures) glDeleteTextures(1, &copy.name);
    glDeleteTextures(1, &s.white);
    glDeleteSamplers(1, &s.uiSampler);
    glDeleteVertexArrays(1, &s.uiVertexArray);
    glDeleteBuffers(1, &s.uiVertices.name);
    glDeleteBuffers(1, &s.uiIndices.name);
    glDeleteBuffers(1, &s.instances.name);
    glDeleteProgram(s.meshProgram);
    glDeleteProgram(s.uiProgram);
}

// The order matters: stale copies go before any lookup, the clear comes before drawing, and the UI
// comes last so that it covers the scene. The draw count restarts here and takes in both mesh and
// UI draws.
void GlRenderer::Draw(const SceneDrawList& scene, const UIDrawList& ui, int width, int height) {
    State& s = *state_;
    drawCalls_ = 0;

    // Copies whose asset is gone (or whose address a new asset took) go first.
    for (auto it = s.meshes.begin(); it != s.meshes.end();) {
        if (it->second.source.Get() == it->first) {
            ++it;
            continue;
        }
        Release(it->second);
        it = s.meshes.erase(it);
    }
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.source.Get() == it->first) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        it = s.textures.erase(it);
    }

    glViewport(0, 0, width, height);
    // Clearing obeys the scissor box and the depth mask, so both are reset first; otherwise parts
    // of the last frame's colour or depth could remain.
    glDisable(GL_SCISSOR_TEST);
    const Color sky = scene.skyColor();
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (scene.hasCamera() && !scene.batches().empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our meshes wind their front faces clockwise.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glUseProgram(s.meshProgram);
        const Matrix4x4 viewProjection = scene.projection() * scene.view();
        // The matrix is passed untransposed, so its floats must lie column by column, as the
        // instance matrices' do.
        glUniformMatrix4fv(s.mesh.viewProjection, 1, GL_FALSE, viewProjection.m.data());
        const Vector3 light = scene.lightDirection();
        glUniform3f(s.mesh.lightDirection, light.x, light.y, light.z);
        const Color lightColor = scene.lightColor();
        glUniform3f(s.mesh.lightColor, lightColor.r, lightColor.g, lightColor.b);
        const Color ambient = scene.ambientLight();
        glUniform3f(s.mesh.ambient, ambient.r, ambient.g, ambient.b);
        glUniform1i(s.mesh.texture, 0);
        glActiveTexture(GL_TEXTURE0);

        const auto placements = scene.instances();
        // All placements go up in one upload before the loop; each batch then reads its own
        // stretch, starting at firstInstance.
        s.instances.Upload(GL_ARRAY_BUFFER, placements.data(), placements.size_bytes());

        // Mirrors the GL state set above, so blending and depth writes are switched only where
        // opaque and transparent batches meet.
        bool blending = false;
        for (const DrawBatch& batch : scene.batches()) {
            auto [at, added] = s.meshes.try_emplace(batch.mesh);
            MeshCopy& copy = at->second;
            if (added || copy.revision != batch.mesh->revision()) {
                copy.source = batch.mesh;
                UploadMesh(*batch.mesh, copy, s.instances.name, s.staging);
            }
            if (!copy.valid) continue;

            glBindTexture(GL_TEXTURE_2D, TextureName(batch.material->mainTexture.Get()));

            if (batch.transparent != blending) {
                blending = batch.transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                    // Transparent surfaces are still tested against depth but do not write it, so
                    // they cannot hide what is drawn behind them later.
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            const Color c = batch.material->color;
            glUniform4f(s.mesh.color, c.r, c.g, c.b, c.a);
            glUniform1f(s.mesh.opaque, batch.transparent ? 0.0f : 1.0f);

            glBindVertexArray(copy.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, s.instances.name);
            // GL 3.3 has no draw call that takes a first instance, so the matrix pointers are
            // moved for each batch instead. With 64-byte matrices, firstInstance 2 starts at byte
            // 128 and its second column at 144.
            const std::size_t base =
                static_cast<std::size_t>(batch.firstInstance) * sizeof(Matrix4x4);
            for (GLuint column = 0; column < 4; ++column) {
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                      ByteOffset(base + std::size_t{column} * 4 * sizeof(float)));
            }
            const SubMesh sub = batch.mesh->GetSubMesh(batch.subMesh);
            const DriverAllocations lookAway;
            glDrawElementsInstanced(
                GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT,
                ByteOffset(static_cast<std::size_t>(sub.indexStart) * sizeof(GLuint)),
                batch.instanceCount);
            ++drawCalls_;
        }
        // The last batch may have been transparent and left depth writes off.
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
    }

    if (!ui.commands().empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha is blended apart from colour so that drawing over an opaque pixel leaves it
        // opaque: a source alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors
        // would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(s.uiProgram);
        glUniform2f(s.uiScreen, static_cast<float>(ui.screenWidth()),
                    static_cast<float>(ui.screenHeight()));
        glUniform1i(s.uiTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        // While bound, the sampler overrides the repeat wrapping set on the texture itself, so one
        // texture copy serves both meshes and UI.
        glBindSampler(0, s.uiSampler);
        glBindVertexArray(s.uiVertexArray);
        s.uiVertices.Upload(GL_ARRAY_BUFFER, ui.vertices().data(), ui.vertices().size_bytes());
        // The element buffer binding belongs to the bound vertex array, so the UI's array must be
        // bound before this upload.
        s.uiIndices.Upload(GL_ELEMENT_ARRAY_BUFFER, ui.indices().data(), ui.indices().size_bytes());
        // The UI is placed in screen pixels; a drawable of another size scales it.
        const float sx = static_cast<float>(width) / static_cast<float>(ui.screenWidth());
        // UI coordinates and glScissor both count y upwards from the bottom, so clip rectangles
        // need scaling but no flip.
        const float sy = static_cast<float>(height) / static_cast<float>(ui.screenHeight());
        for (const UIDrawCommand& command : ui.commands()) {
            if (command.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // The edges are rounded rather than the size, so clips that share an edge meet
                // without a gap or overlap. At a scale of 1.5, a clip from 3 to 9 becomes 4.5 to
                // 13.5, rounded to 5 and 14, hence 9 pixels wide.
                const auto x0 = static_cast<GLint>(std::lround(command.clip.XMin() * sx));
                const auto y0 = static_cast<GLint>(std::lround(command.clip.YMin() * sy));
                const auto x1 = static_cast<GLint>(std::lround(command.clip.XMax() * sx));
                const auto y1 = static_cast<GLint>(std::lround(command.clip.YMax() * sy));
                glScissor(x0, y0, x1 - x0, y1 - y0);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, TextureName(command.texture));
            const DriverAllocations lookAway;
            glDrawElements(
                GL_TRIANGLES, command.indexCount, GL_UNSIGNED_INT,
                ByteOffset(static_cast<std::size_t>(command.indexStart) * sizeof(uint32_t)));
            ++drawCalls_;
        }
        glDisable(GL_SCISSOR_TEST);
        // A sampler left on unit 0 would also override the wrapping of the next frame's mesh
        // textures.
        glBindSampler(0, 0);
        glBindVertexArray(0);
    }
}

// Fills rgba with four bytes a pixel, bottom row first and rows packed without padding: 2 by 2
// pixels give 16 bytes. It reads the back buffer, so call it after Draw() and before the buffers
// are swapped, which leaves the back buffer undefined.
void GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

// Blocks until the card has completed all the commands issued so far.
void GlRenderer::Finish() const {
    glFinish();
}

}  // namespace engine
