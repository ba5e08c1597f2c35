#pragma once
// Runs layout. Whatever a layout depends on (a layout setting, the rect of
// the laid-out object or of one of its children, its list of children, a
// child being activated or deactivated) marks that layout for a rebuild, late
// in the frame, from the top of the run of laid-out objects it hangs in. An
// unchanged UI costs nothing per frame. Game code that needs the result at
// once (to read a size, or to scroll to the end of fresh content) forces it.

namespace engine {

class RectTransform;
class Transform;

class LayoutRebuilder {
public:
    // Lays out the rect and everything active under it now, each axis in
    // turn (x first): content size fitters from the deepest up, then layout
    // groups from the top down.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The same from the top of the run of laid-out ancestors the rect hangs
    // in, since its size may matter to their layout.
    static void RebuildAround(RectTransform& rect);

    // Something the layout of the rect, or of its parent, reads has changed:
    // the layout it belongs to is rebuilt by RebuildMarked.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds every marked layout once; the frame loop calls it after late update.
    static void RebuildMarked();

private:
    // Takes what is under the rect off the list of layouts to rebuild.
    static void Settle(Transform& at);
};

}  // namespace engine
