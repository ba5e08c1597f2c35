/*
 * Runs the button pass over one static PassState. RunPass empties the list, samples the pointer
 * and lets Lifecycle::RunOnGUI call the behaviours, whose Button calls record themselves and test
 * for a click against that one sample. The press position outlives the frame, so a click can span
 * many passes, while the release flag and the taken click are renewed each pass.
 */
#include "engine/gui/gui.hpp"

#include <optional>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/input/input.hpp"
#include "engine/log/log.hpp"
#include "engine/object/lifecycle.hpp"
#include "engine/ui/screen.hpp"

namespace engine {

namespace {

struct PassState {
    // Entries past `count` are kept for their label's storage.
    std::vector<GUIButtonDraw> items;
    std::size_t count = 0;
    bool inPass = false;
    Vector2 pointer;
    // Where the primary pointer went down, until it comes up.
    std::optional<Vector2> pressAt;
    bool released = false;
    bool held = false;
    bool clickTaken = false;
};

PassState& State() {
    static PassState state;
    return state;
}

// With a height of 600, a pointer at y 450 from the bottom comes out at 150 from the top.
Vector2 PointerFromTop() {
    const Vector2 position = Input::mousePosition();
    return {position.x, static_cast<float>(Screen::height()) - position.y};
}

void Record(const Rect& position, std::string_view label, bool hovered, bool held) {
    PassState& s = State();
    if (s.count == s.items.size()) s.items.emplace_back();
    GUIButtonDraw& item = s.items[s.count++];
    item.position = position;
    item.label.assign(label);
    item.hovered = hovered;
    item.held = held;
}

const StaticReset kReset([] { GUI::Reset(); });

}  // namespace

bool GUI::Button(const Rect& position, std::string_view label) {
    PassState& s = State();
    if (!s.inPass) {
        Log::Error("GUI::Button can only be called from OnGUI");
        return false;
    }
    const bool over = position.Contains(s.pointer);
    const bool pressedHere = s.pressAt.has_value() && position.Contains(*s.pressAt);
    Record(position, label, over, pressedHere && s.held);
    // A click needs the release in this pass, with both the press point and the pointer inside the
    // rect; clickTaken keeps a later overlapping button from answering too.
    if (!s.released || !over || !pressedHere || s.clickTaken) return false;
    s.clickTaken = true;
    return true;
}

std::span<const GUIButtonDraw> GUI::drawList() {
    const PassState& s = State();
    return {s.items.data(), s.count};
}

void GUI::RunPass() {
    PassState& s = State();
    s.count = 0;
    s.pointer = PointerFromTop();
    if (Input::GetMouseButtonDown(0)) s.pressAt = s.pointer;
    s.released = Input::GetMouseButtonUp(0);
    s.held = Input::GetMouseButton(0);
    s.clickTaken = false;
    s.inPass = true;
    Lifecycle::RunOnGUI();
    s.inPass = false;
    // Dropped only after the pass, since Button still needs the press point to recognise the
    // click.
    if (s.released) s.pressAt.reset();
}

void GUI::Reset() {
    PassState& s = State();
    s.items.clear();
    s.count = 0;
    s.inPass = false;
    s.pressAt.reset();
    s.released = s.held = s.clickTaken = false;
}

}  // namespace engine
