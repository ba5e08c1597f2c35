#pragma once
// Submits a frame's draw lists to OpenGL 3.3 core: the sky as the clear
// colour, the 3D batches (one instanced draw call each, lit by one
// directional light and the ambient light), then the UI commands (one draw
// call each, with its texture, clipped by scissor) over them.
//
// Meshes and textures are uploaded the first time they are drawn and again
// when their revision changes. The copies are keyed by their asset and hold
// a Ref to it, so a copy whose asset is gone is released at the next frame
// and never mistaken for a new asset at the same address. Buffers grow to
// the largest frame seen and are reused, so a steady frame allocates
// nothing. Needs the window's context to be current for its whole life.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SceneDrawList;
class Texture2D;
class UIDrawList;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Draw(const SceneDrawList& scene, const UIDrawList& ui, int width, int height);
    // Draw calls the last Draw made.
    int drawCalls() const { return drawCalls_; }

    // The frame drawn last, before it is shown: RGBA bytes, the bottom row first.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    // Waits until the graphics card has finished what it was given.
    void Finish() const;

private:
    // The copy's name, uploading it first when needed.
    unsigned TextureName(const Texture2D* texture);

    struct State;
    std::unique_ptr<State> state_;
    int drawCalls_ = 0;
};

}  // namespace engine
