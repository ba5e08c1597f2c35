// Drawing a test scene of 2,000 primitive objects under a full menu canvas at
// 1280 x 720. The draw lists are built by one walk of the scene and the
// canvases; the figure to compare them with is a bare loop that only copies
// every object's placement into a list. Drawn in a window (where a display
// exists), a frame reports its draw calls, and is compared with the same
// lists built once and only submitted again, and with a bare loop of GL
// calls issuing the same draws from those lists (no caches, no checks, one
// flat shader). No steady frame allocates.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "allocation_counter.hpp"
#include "engine/app/application.hpp"
#include "engine/app/frame_steps.hpp"
#include "engine/app/runtime.hpp"
#include "engine/assets/assets.hpp"
#include "engine/camera/camera.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/scene_draw_list.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/text.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/window.hpp"
#include "engine/window/window_runner.hpp"

namespace {

// BuildScene lays these out 50 to a row with 1.5 units between neighbours, so 2,000 make 40 rows:
// x runs from -37 to 36.5 and z from 0 to 58.5.
constexpr int kObjects = 2000;
// The size serves three places that have to agree: the screen resolution in BuildScene, the window
// opened by BenchWindow and the menu's backdrop.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The cast is unchecked, so the object must have a RectTransform as its transform. Callers here
// pass objects made by CreateUI; any other kind of transform would be undefined behaviour.
engine::RectTransform& RectOf(engine::GameObject& object) {
    return static_cast<engine::RectTransform&>(object.transform());
}

// Returns the new child by reference so that the caller can nest more panels in it or add a Mask
// or Button beside its Image. Position is the anchored position and size the size delta, both in
// the parent's layout.
engine::GameObject& Panel(engine::GameObject& parent, engine::Vector2 position,
                          engine::Vector2 size, engine::Color color) {
    engine::GameObject& panel = engine::GameObject::CreateUI("Panel", &parent);
    RectOf(panel).SetSizeDelta(size);
    RectOf(panel).SetAnchoredPosition(position);
    panel.AddComponent<engine::Image>().color = color;
    return panel;
}

// A menu as the game shows one: a dimmed backdrop, a window with a title bar,
// a masked list of rows (icon, label, button) and a row of tabs below.
void BuildMenu() {
    engine::GameObject& root = engine::GameObject::CreateUI("Menu");
    root.AddComponent<engine::Canvas>().sortingOrder = 10;
    root.AddComponent<engine::CanvasGroup>().SetAlpha(0.95f);
    Panel(root, {0, 0}, {kWidth, kHeight}, {0, 0, 0, 0.4f});
    engine::GameObject& window = Panel(root, {0, 0}, {900, 600}, {0.15f, 0.15f, 0.2f, 1});
    // With offsets taken between centres, the title bar's 270 plus half its height of 60 gives
    // 300, which is flush with the top of the 600 high window.
    Panel(window, {0, 270}, {900, 60}, {0.3f, 0.3f, 0.5f, 1});
    engine::GameObject& list = Panel(window, {0, -20}, {860, 440}, {0.1f, 0.1f, 0.1f, 1});
    list.AddComponent<engine::Mask>();
    // Twelve rows are more than the list can show, which gives the mask something to clip.
    // Measured from the list's centre, its half height is 220; row 0 sits at 200 and touches the
    // top edge, row 9 at -196 still fits, and rows 10 and 11 at -240 and -284 fall outside.
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& row =
            Panel(list, {0, 200.0f - i * 44.0f}, {840, 40}, {0.2f, 0.2f, 0.25f, 1});
        Panel(row, {-390, 0}, {36, 36}, {0.8f, 0.6f, 0.2f, 1});
        engine::GameObject& label = engine::GameObject::CreateUI("Label", &row);
        RectOf(label).SetSizeDelta({600, 36});
        // The colour tags inside the string make the label more than a plain run of one colour.
        label.AddComponent<engine::Text>().text =
            "Row " + std::to_string(i) + ": <color=#ffcc00>Silver perch</color> x3";
        engine::GameObject& button = Panel(row, {360, 0}, {100, 32}, {0.2f, 0.6f, 0.3f, 1});
        button.AddComponent<engine::Button>();
    }
    // The tabs are centred at x -360, -180, 0, 180 and 360. At 160 wide they leave gaps of 20 and
    // reach 440 to either side, inside the window's 450; at y -275 they start below the list,
    // which ends at -240.
    for (int i = 0; i < 5; ++i)
        Panel(window, {-360.0f + i * 180.0f, -275}, {160, 40}, {0.25f, 0.25f, 0.35f, 1});
}

// 2,000 primitives of five shapes and four materials on a grid in front of the camera.
void BuildScene() {
    // Google Benchmark may call one benchmark function several times while it settles on an
    // iteration count, so each build starts from a reset runtime. Benchmarks that call this reset
    // again when they are done.
    engine::Runtime::ResetAll();
    engine::Application::SetPlaying(true);
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    // This is the one camera the scene creates, and the benchmarks reach it through Camera::main()
    // when they build their draw lists.
    eye.AddComponent<engine::Camera>();
    eye.transform().SetPosition({0, 20, -30});
    eye.transform().SetEulerAngles({30, 0, 0});
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.transform().SetEulerAngles({50, -30, 0});

    // These pointers do not own the materials; the unique_ptr of each is handed to Assets, and
    // they are used only within this function.
    std::vector<engine::Material*> materials;
    // Red climbs 0, 0.2, 0.4, 0.6 while blue falls from 1 to 0.4, so the four materials are
    // distinct in colour as well as in identity.
    for (int i = 0; i < 4; ++i)
        materials.push_back(engine::Assets::Add(std::make_unique<engine::Material>(
            "Material " + std::to_string(i), engine::Color(0.2f * i, 0.5f, 1 - 0.2f * i))));
    const engine::PrimitiveType shapes[] = {
        engine::PrimitiveType::Cube, engine::PrimitiveType::Sphere, engine::PrimitiveType::Capsule,
        engine::PrimitiveType::Cylinder, engine::PrimitiveType::Cube};
    // Shape repeats every 5 objects and material every 4, so the pairing repeats every 20. The
    // cube is listed twice, which leaves 16 distinct pairs: 200 objects for each cube pair and 100
    // for each of the others. Neighbours differ in both, so creation order does not group them.
    for (int i = 0; i < kObjects; ++i) {
        engine::GameObject& object = engine::Primitives::Create(shapes[i % 5]);
        // The division i / 50 must stay an integer division, since it picks the row. Object 123 is
        // column 23 of row 2 and lands at x 23 * 1.5 - 37 = -2.5, z 3.
        object.transform().SetPosition(
            {static_cast<float>(i % 50) * 1.5f - 37, 0, static_cast<float>(i / 50) * 1.5f});
        object.GetComponent<engine::MeshRenderer>()->sharedMaterials = {
            materials[static_cast<std::size_t>(i % 4)]};
    }
    BuildMenu();
    // Work the engine does in the first frames after objects are created happens here, before a
    // caller starts its timed loop.
    for (int i = 0; i < 3; ++i) engine::Runtime::Frame(1.0f / 60.0f);
}

// Times the walk on the CPU with no window or GL involved. Both lists are kept across iterations
// and rebuilt in place, so storage they hold on to can be used again.
void BM_BuildDrawLists(benchmark::State& state) {
    BuildScene();
    engine::SceneDrawList scene;
    engine::UIDrawList ui;
    // One build before the counter is read keeps the growth of the empty lists out of the
    // allocations per frame.
    scene.Build(engine::Camera::main());
    ui.Build();
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        scene.Build(engine::Camera::main());
        ui.Build();
        benchmark::DoNotOptimize(scene.instances().data());
    }
    // The right side of an assignment is evaluated first, so the counter is read before the
    // insertion of this map entry can allocate and be counted.
    state.counters["allocations/frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    // These sizes come from the last build. Nothing in the loop changes the scene, so they
    // describe the work of each iteration.
    state.counters["batches"] = static_cast<double>(scene.batches().size());
    state.counters["instances"] = static_cast<double>(scene.instances().size());
    state.counters["ui commands"] = static_cast<double>(ui.commands().size());
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BuildDrawLists)->Unit(benchmark::kMicrosecond);

// The simplest thing that does the scene walk's job: every object's placement copied into a list.
void BM_BareCopyOfPlacements(benchmark::State& state) {
    BuildScene();
    std::vector<const engine::Transform*> transforms;
    const engine::Scene& active = engine::SceneManager::GetActiveScene();
    // Only root objects are looked at, and those without a MeshRenderer (the camera, the sun and
    // the menu) are dropped. The search is done here so that the timed loop has nothing left to do
    // but copy.
    for (int i = 0; i < active.rootCount(); ++i)
        if (active.GetRoot(i).GetComponent<engine::MeshRenderer>() != nullptr)
            transforms.push_back(&active.GetRoot(i).transform());
    std::vector<engine::Matrix4x4> placements;
    // Room for the whole list is taken once. clear() keeps that capacity, so push_back in the
    // timed loop does not allocate.
    placements.reserve(transforms.size());
    for (auto _ : state) {
        placements.clear();
        for (const engine::Transform* t : transforms) placements.push_back(t->localToWorldMatrix());
        benchmark::DoNotOptimize(placements.data());
    }
    state.counters["instances"] = static_cast<double>(placements.size());
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BareCopyOfPlacements)->Unit(benchmark::kMicrosecond);

// The window the drawing benchmarks share; null where no display can be had.
engine::Window* BenchWindow() {
    // The static is initialised on the first call, and a failure is kept as well: if opening
    // fails, later calls return the same null without trying again. The window lives until the
    // program exits, so callers must not delete the pointer.
    static std::unique_ptr<engine::Window> window = [] {
        std::string error;
        auto opened = engine::Window::Open(
            {.title = "Gorlanveil bench", .width = kWidth, .height = kHeight}, error);
        // With vsync on, SwapBuffers could wait for the display's refresh and the benchmarks would
        // time that wait instead of the drawing.
        if (opened) opened->SetVsync(false);
        return opened;
    }();
    return window.get();
}

// The window over the built scene; null, and the run skipped, without a display.
engine::Window* SceneWindow(benchmark::State& state) {
    // The window is checked before anything is built, so a caller that gets null can simply
    // return. A caller that gets a window owns the cleanup and must call Runtime::ResetAll at its
    // end.
    engine::Window* window = BenchWindow();
    if (window == nullptr) {
        state.SkipWithError("no display to open a window on");
        return nullptr;
    }
    BuildScene();
    // This has to follow BuildScene, which resets the runtime and sets a fixed resolution of its
    // own; done earlier, its effect could be overwritten.
    window->UpdateScreen();
    return window;
}

// A whole frame's drawing: both lists built, submitted, and finished by the
// graphics card (the software renderer here), then shown.
void BM_DrawFrameInWindow(benchmark::State& state) {
    engine::Window* window = SceneWindow(state);
    if (window == nullptr) return;
    // The timed loop runs the drawing step through FrameSteps and does not mention the runner, but
    // the runner's draw count is read afterwards, so it must live past the loop.
    engine::WindowRunner runner(*window);
    // Whole frames run before the allocation counter is read, so that first-use costs stay out of
    // the steady figure.
    runner.RunFrames(3);
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::FrameSteps::Run(engine::FrameStep::Drawing);
        // GL commands may be queued, so waiting for them here charges the frame's drawing to its
        // own iteration instead of a later one.
        window->renderer().Finish();
        window->SwapBuffers();
    }
    // The window system and the driver allocate on their own at a swap; the
    // counter covers them too, so zero here means none anywhere in the frame.
    state.counters["allocations/frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    state.counters["draw calls/frame"] = runner.drawCalls();
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_DrawFrameInWindow)->Unit(benchmark::kMillisecond);

// The same frame's lists built once and only submitted again: what the walk adds is the difference.
void BM_ResubmitBuiltLists(benchmark::State& state) {
    engine::Window* window = SceneWindow(state);
    if (window == nullptr) return;
    engine::SceneDrawList scene;
    engine::UIDrawList ui;
    scene.Build(engine::Camera::main());
    ui.Build();
    // One untimed draw lets the renderer do its first-use work for these lists before allocations
    // are counted. The loop then repeats exactly this call.
    window->renderer().Draw(scene, ui, window->drawableWidth(), window->drawableHeight());
    const uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        window->renderer().Draw(scene, ui, window->drawableWidth(), window->drawableHeight());
        window->renderer().Finish();
        window->SwapBuffers();
    }
    state.counters["allocations/frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) /
        static_cast<double>(state.iterations());
    state.counters["draw calls/frame"] = window->renderer().drawCalls();
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_ResubmitBuiltLists)->Unit(benchmark::kMillisecond);

// The simplest GL that issues the same draws: every mesh uploaded once as
// bare positions, one flat shader, the instances and the UI lists uploaded
// whole each frame, then one call per batch and per UI command.
class BareGl {
public:
    // Needs a current GL context and the same lists that Draw will be given. Draw looks meshes and
    // textures up with operator[], so one that is absent here would get an empty entry and be
    // drawn with name 0.
    BareGl(const engine::SceneDrawList& scene, const engine::UIDrawList& ui) {
        // A mat4 attribute takes four consecutive locations, so aLocalToWorld at 3 covers 3 to 6.
        // The per-column loops with 3 + column, here and in Draw, depend on that.
        program_ = Program(R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aLocalToWorld;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (aLocalToWorld * vec4(aPosition, 1.0)); }
)",
                           R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)");
        // Maps UI pixels to clip space: on a 1280 wide screen x 0 gives -1, 640 gives 0 and 1280
        // gives 1. y is not flipped, so the origin is the bottom left corner, the same as
        // glScissor uses.
        uiProgram_ = Program(R"(#version 330 core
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
)",
                             R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)");
        glGenBuffers(1, &instances_);
        for (const engine::DrawBatch& batch : scene.batches()) {
            // Batches that share a mesh under different materials or submeshes share one upload,
            // because the map is keyed by the mesh's address.
            if (meshes_.contains(batch.mesh)) continue;
            Mesh& mesh = meshes_[batch.mesh];
            glGenVertexArrays(1, &mesh.vertexArray);
            glGenBuffers(2, mesh.buffers.data());
            glBindVertexArray(mesh.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
            glBufferData(
                GL_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(batch.mesh->vertices.size() * sizeof(engine::Vector3)),
                batch.mesh->vertices.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vector3), nullptr);
            // The vertex array records the element buffer binding, so this bind must happen while
            // the array is bound. It is why Draw can select a mesh's indices by binding the vertex
            // array alone.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(batch.mesh->triangles.size() * sizeof(int)),
                         batch.mesh->triangles.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ARRAY_BUFFER, instances_);
            // A divisor of 1 advances the matrix once per instance instead of once per vertex. The
            // pointers are left to Draw, because their offsets depend on each batch's first
            // instance.
            for (GLuint column = 0; column < 4; ++column) {
                glEnableVertexAttribArray(3 + column);
                glVertexAttribDivisor(3 + column, 1);
            }
            glBindVertexArray(0);
        }
        // Every UI texture uploaded once, up front.
        const std::array<uint8_t, 4> white{255, 255, 255, 255};
        // Commands without a texture sample this white pixel, which leaves the vertex colour
        // unchanged when multiplied. The entry must exist before the loop below: it makes
        // contains() true for null, so the loop does not dereference a null texture.
        textures_[nullptr] = Texture(1, 1, white.data());
        for (const engine::UIDrawCommand& command : ui.commands()) {
            if (textures_.contains(command.texture)) continue;
            textures_[command.texture] = Texture(command.texture->width, command.texture->height,
                                                 command.texture->pixels.data());
        }
        glGenVertexArrays(1, &uiVertexArray_);
        glGenBuffers(2, uiBuffers_.data());
        glBindVertexArray(uiVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffers_[0]);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::UIVertex), nullptr);
        glEnableVertexAttribArray(1);
        // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::UIVertex),
                              Offset(offsetof(engine::UIVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(engine::UIVertex),
                              Offset(offsetof(engine::UIVertex, u)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiBuffers_[1]);
        glBindVertexArray(0);
    }
    // Needs the GL context still current; the shared window outlives each BareGl in this program.
    // The map keys are not dereferenced here, only the GL names are deleted.
    ~BareGl() {
        for (auto& [mesh, copy] : meshes_) {
            glDeleteVertexArrays(1, &copy.vertexArray);
            glDeleteBuffers(2, copy.buffers.data());
        }
        for (auto& [texture, name] : textures_) glDeleteTextures(1, &name);
        glDeleteBuffers(1, &instances_);
        glDeleteVertexArrays(1, &uiVertexArray_);
        glDeleteBuffers(2, uiBuffers_.data());
        glDeleteProgram(program_);
        glDeleteProgram(uiProgram_);
    }
    // The object owns its GL names, and a copy would delete the same names a second time.
    BareGl(const BareGl&) = delete;
    BareGl& operator=(const BareGl&) = delete;

    // Submits the opaque scene first and the UI over it, and returns one call per batch plus one
    // per UI command. The state for each pass is set anew, because the UI pass leaves depth
    // testing and culling off and blending on for the next frame.
    int Draw(const engine::SceneDrawList& scene, const engine::UIDrawList& ui, int width,
             int height) {
        int calls = 0;
        glViewport(0, 0, width, height);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        // The same faces as the renderer draws: ours wind their fronts clockwise.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        glUseProgram(program_);
        // The order suits column vectors: a point is taken into view space first and then
        // projected. GL_FALSE in the upload below passes the matrix on as column-major.
        const engine::Matrix4x4 viewProjection = scene.projection() * scene.view();
        glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE,
                           viewProjection.m.data());
        const GLint color = glGetUniformLocation(program_, "uColor");
        // The matrix pointers set for each batch below capture whichever buffer is bound here.
        // Binding a vertex array does not change this binding, so one bind serves the whole loop.
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene.instances().size_bytes()),
                     scene.instances().data(), GL_STREAM_DRAW);
        for (const engine::DrawBatch& batch : scene.batches()) {
            glBindVertexArray(meshes_[batch.mesh].vertexArray);
            const std::size_t base =
                static_cast<std::size_t>(batch.firstInstance) * sizeof(engine::Matrix4x4);
            // GLSL 330 goes with GL 3.3, whose draw calls have no base instance, so the columns
            // are pointed at the batch's first matrix instead. With firstInstance 100 and 64 bytes
            // per matrix, base is 6400 and the columns start at 6400, 6416, 6432 and 6448.
            for (GLuint column = 0; column < 4; ++column)
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(engine::Matrix4x4),
                                      Offset(base + std::size_t{column} * 4 * sizeof(float)));
            const engine::Color c = batch.material->color;
            glUniform4f(color, c.r, c.g, c.b, c.a);
            const engine::SubMesh sub = batch.mesh->GetSubMesh(batch.subMesh);
            // indexStart counts indices while GL wants bytes, and each index is a 4 byte int: a
            // submesh starting at index 36 is read from byte 144.
            glDrawElementsInstanced(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT,
                                    Offset(static_cast<std::size_t>(sub.indexStart) * 4),
                                    batch.instanceCount);
            ++calls;
        }
        // UI quads are layered by the order of their commands, each blended over what is already
        // there, so depth testing must not reject any of them.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(uiProgram_);
        // The divisor is the screen size the list was built for, not the width and height passed
        // to the viewport.
        glUniform2f(glGetUniformLocation(uiProgram_, "uScreen"),
                    static_cast<float>(ui.screenWidth()), static_cast<float>(ui.screenHeight()));
        glBindVertexArray(uiVertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, uiBuffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices().size_bytes()),
                     ui.vertices().data(), GL_STREAM_DRAW);
        // No element buffer is bound in this function; the upload reaches uiBuffers_[1] because
        // the constructor recorded that binding in uiVertexArray_.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.indices().size_bytes()),
                     ui.indices().data(), GL_STREAM_DRAW);
        for (const engine::UIDrawCommand& command : ui.commands()) {
            // Both branches set the scissor state, so a command without a clip does not inherit
            // the rectangle of the one before it.
            if (command.clipped) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                          static_cast<GLsizei>(command.clip.width),
                          static_cast<GLsizei>(command.clip.height));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // uTexture is not assigned anywhere, so it keeps its default of 0 and samples texture
            // unit 0, which has to be the active unit for this bind.
            glBindTexture(GL_TEXTURE_2D, textures_[command.texture]);
            glDrawElements(GL_TRIANGLES, command.indexCount, GL_UNSIGNED_INT,
                           Offset(static_cast<std::size_t>(command.indexStart) * 4));
            ++calls;
        }
        // glClear obeys the scissor test, so leaving it on after a clipped last command would
        // limit the next frame's clear to that rectangle.
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        return calls;
    }

private:
    // The first buffer holds the positions and the second the indices.
    struct Mesh {
        GLuint vertexArray = 0;
        std::array<GLuint, 2> buffers{};
    };

    // With a buffer bound, GL reads the pointer argument of attribute and draw calls as a byte
    // offset into it, so the number is passed dressed as a pointer and is not dereferenced.
    static const void* Offset(std::size_t bytes) {
        return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
    }
    static GLuint Shader(GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }
    // The caller owns the returned program. The shaders are deleted right after linking, but while
    // attached they are only marked, and GL frees them together with the program.
    static GLuint Program(const char* vertex, const char* fragment) {
        const GLuint program = glCreateProgram();
        const GLuint v = Shader(GL_VERTEX_SHADER, vertex);
        const GLuint f = Shader(GL_FRAGMENT_SHADER, fragment);
        glAttachShader(program, v);
        glAttachShader(program, f);
        glLinkProgram(program);
        glDeleteShader(v);
        glDeleteShader(f);
        return program;
    }
    // Expects tightly packed RGBA pixels, 4 bytes each, and leaves the new texture bound.
    static GLuint Texture(int width, int height, const void* pixels) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        // GL's default minifying filter reads mipmaps, and only level 0 is uploaded; without this
        // line the texture would be incomplete and would not sample its pixels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        return name;
    }

    GLuint program_ = 0;
    GLuint uiProgram_ = 0;
    GLuint instances_ = 0;
    GLuint uiVertexArray_ = 0;
    std::array<GLuint, 2> uiBuffers_{};
    // The keys are the engine's own objects, used for identity and not owned, so they must stay
    // alive and unmoved between the constructor and the last Draw.
    std::unordered_map<const engine::Mesh*, Mesh> meshes_;
    std::unordered_map<const engine::Texture2D*, GLuint> textures_;
};

// Uses the same scene, window and swap as BM_ResubmitBuiltLists, so the difference between the two
// is what the engine's renderer costs beyond issuing the draws.
void BM_BareGlDrawsOfBuiltLists(benchmark::State& state) {
    engine::Window* window = SceneWindow(state);
    if (window == nullptr) return;
    engine::SceneDrawList scene;
    engine::UIDrawList ui;
    scene.Build(engine::Camera::main());
    ui.Build();
    int calls = 0;
    {
        // The inner block destroys the GL copies before ResetAll runs, while the engine meshes and
        // textures that key its maps are still in place.
        BareGl bare(scene, ui);
        for (auto _ : state) {
            calls = bare.Draw(scene, ui, window->drawableWidth(), window->drawableHeight());
            glFinish();
            window->SwapBuffers();
        }
    }
    state.counters["draw calls/frame"] = calls;
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BareGlDrawsOfBuiltLists)->Unit(benchmark::kMillisecond);

}  // namespace
