#pragma once
// Runs layout. Layout components rebuild by themselves, late in the frame,
// when something they depend on changed; game code that needs the result at
// once (to read a size, or to scroll to the end of fresh content) forces it.

namespace engine {

class RectTransform;
class Transform;

class LayoutRebuilder {
public:
    // Lays out the rect and everything active under it now: content size
    // fitters from the deepest up, then layout groups from the top down.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The same from the top of the run of laid-out ancestors the rect hangs
    // in, since its size may matter to their layout.
    static void RebuildAround(RectTransform& rect);

private:
    // Records what each layout component saw, so that it stays idle until that changes.
    static void Settle(Transform& at);
};

}  // namespace engine
