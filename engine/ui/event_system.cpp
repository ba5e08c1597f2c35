/*
 * Turns pointer positions and button changes into handler calls on UI objects. Moves, presses and
 * releases all go through MoveTo, which raycasts, updates the hover chain and, while a button is
 * held, advances the drag. PointerDown records the press, click and drag targets; PointerUp uses
 * them to decide on click and drop, then clears them. One shared state holds all this, and its
 * event data is the record handed to every handler. Objects are held by Ref and looked up again
 * before use, since a handler may destroy them.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/app/startup_hooks.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/transform.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic_raycaster.hpp"

namespace engine {

namespace {

struct PointerState {
    PointerEventData data;
    // Kept between moves, so that moving the pointer allocates no hit list.
    std::vector<RaycastResult> hits;
    bool pressed = false;
    Ref<GameObject> lastPress;
    // Objects that got an enter and no exit yet, deepest first.
    std::vector<Ref<GameObject>> hovered;
    float dragThreshold = EventSystem::kDefaultDragThreshold;
};

PointerState& State() {
    static PointerState state;
    return state;
}

// Assigned, not replaced: handlers may hold on to the pointer record.
const StaticReset kReset([] { State() = PointerState{}; });

// --- handlers ----------------------------------------------------------------

bool IsLive(const Component& component) {
    // A behaviour can be disabled on its own; other components count as live while their object is
    // active.
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
        return behaviour->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component& c = object.GetComponentAt(i);
        if (dynamic_cast<const Handler*>(&c) != nullptr && IsLive(c)) return true;
    }
    return false;
}

// Finds the nearest object, from the start upwards, with a live handler of this type, so a hit on
// a child reaches a parent that handles it.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr;
         t = t->parent())
        if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Every live handler on the object, even if one of them destroys another.
template <class Handler>
void Execute(GameObject* target, void (Handler::*method)(PointerEventData&)) {
    // Lets callers pass the result of Ref::Get() or HandlerObject without checking it.
    if (target == nullptr) return;
    std::vector<Ref<Component>> handlers;
    for (int i = 0; i < target->componentCount(); ++i) {
        Component& c = target->GetComponentAt(i);
        if (dynamic_cast<Handler*>(&c) != nullptr && IsLive(c)) handlers.emplace_back(&c);
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        // Checked again because an earlier handler may have destroyed or disabled this one after
        // the list was made.
        if (c != nullptr && IsLive(*c)) (dynamic_cast<Handler*>(c)->*method)(State().data);
    }
}

template <class Handler>
void ExecuteHierarchy(GameObject* start, void (Handler::*method)(PointerEventData&)) {
    Execute(HandlerObject<Handler>(start), method);
}

// --- pointer steps -----------------------------------------------------------------

void UpdateHover(GameObject* target) {
    // Compares the old and new chains from object to root, so shared ancestors hear nothing:
    // moving from one button to its sibling in a panel gives one exit and one enter, and none for
    // the panel.
    auto& state = State();
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target != nullptr ? &target->transform() : nullptr; t != nullptr;
         t = t->parent())
        chain.emplace_back(&t->gameObject());
    std::vector<Ref<GameObject>> previous;
    previous.swap(state.hovered);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    for (const Ref<GameObject>& object : previous)
        if (object && !contains(chain, object))
            Execute(object.Get(), &IPointerExitHandler::OnPointerExit);
    state.data.pointerEnter = target;
    for (const Ref<GameObject>& object : chain)
        if (object && !contains(previous, object))
            Execute(object.Get(), &IPointerEnterHandler::OnPointerEnter);
    // Handlers called above may have destroyed objects in the chain.
    std::erase_if(chain, [](const Ref<GameObject>& object) { return !object; });
    state.hovered = std::move(chain);
}

void ProcessDrag() {
    auto& state = State();
    PointerEventData& data = state.data;
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        const float threshold = state.dragThreshold;
        // Measured from where the press began, not from the last move. Squares avoid a root: with
        // a threshold of 10, a move of (6, 8) gives 100, which is not below 100, so the drag
        // starts.
        if ((data.position - data.pressPosition).SqrMagnitude() < threshold * threshold) return;
        Execute(data.pointerDrag.Get(), &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        // When the drag belongs to another object, such as a parent of the pressed one, the
        // pressed object gets its up now and loses the click. If both are the same object, it
        // stays pressed and can still be clicked.
        if (data.pointerPress != data.pointerDrag) {
            Execute(data.pointerPress.Get(), &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // The release also comes through here, often without movement, and then sends no OnDrag.
    const bool moved = data.delta.SqrMagnitude() > 0.0f;
    if (data.dragging && moved) Execute(data.pointerDrag.Get(), &IDragHandler::OnDrag);
}

void MoveTo(Vector2 point) {
    auto& state = State();
    PointerEventData& data = state.data;
    // Taken before the old position is overwritten.
    data.delta = point - data.position;
    data.position = point;
    EventSystem::RaycastAll(point, state.hits);
    data.pointerCurrentRaycast = state.hits.empty() ? RaycastResult{} : state.hits.front();
    UpdateHover(data.pointerCurrentRaycast.gameObject.Get());
    if (state.pressed) ProcessDrag();
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> results;
    RaycastAll(screenPoint, results);
    return results;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    // Only for this call; kept so that a raycast allocates nothing once warm.
    static std::vector<Canvas*> canvases;
    Canvas::RootCanvasesTopFirst(canvases);
    // Topmost canvas first, because MoveTo takes the first result as the object under the pointer.
    for (Canvas* canvas : canvases) GraphicRaycaster::Raycast(*canvas, screenPoint, results);
    canvases.clear();
}

void EventSystem::PointerMove(Vector2 screenPoint) {
    MoveTo(screenPoint);
}

void EventSystem::PointerDown(Vector2 screenPoint, PointerButton button) {
    auto& state = State();
    // One press at a time: further buttons are ignored until the one that began it is released.
    if (state.pressed) return;
    // Runs before pressed is set, so it refreshes the hit and hover without advancing a drag.
    MoveTo(screenPoint);
    PointerEventData& data = state.data;
    state.pressed = true;
    data.button = button;
    data.delta = Vector2::zero;
    data.pressPosition = screenPoint;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.eligibleForClick = true;
    data.dragging = false;

    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* target = HandlerObject<IPointerDownHandler>(over);
    // Something that only handles clicks can still be the press target; the down call below then
    // finds no handler on it and does nothing.
    if (target == nullptr) target = HandlerObject<IPointerClickHandler>(over);
    const float now = Time::realtimeSinceStartup();
    // Compares with the previous press, so it must come before clickTime and lastPress are
    // overwritten. Two quick presses on one target count 1, then 2; a press on another target or
    // on nothing starts again at 1.
    const bool again =
        target != nullptr && state.lastPress == target && now - data.clickTime < kMultiClickSeconds;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    state.lastPress = target;
    data.pointerPress = target;
    data.rawPointerPress = over;
    data.pointerDrag = HandlerObject<IDragHandler>(over);
    Execute(target, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::PointerUp(Vector2 screenPoint, PointerButton button) {
    auto& state = State();
    if (!state.pressed || button != state.data.button) return;
    // Still pressed here, so the last stretch of movement can begin or continue a drag before the
    // release is handled.
    MoveTo(screenPoint);
    PointerEventData& data = state.data;
    Execute(data.pointerPress.Get(), &IPointerUpHandler::OnPointerUp);
    GameObject* clickTarget =
        HandlerObject<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // The click needs the release to be over the same object that took the press. If a child took
    // the press through its down handler and only its parent handles clicks, the two differ and no
    // click is sent.
    if (data.eligibleForClick && clickTarget != nullptr && data.pointerPress == clickTarget)
        Execute(clickTarget, &IPointerClickHandler::OnPointerClick);
    if (data.dragging && data.pointerDrag) {
        // The drop goes out before the end of the drag, while pointerDrag still names the dragged
        // object.
        ExecuteHierarchy(data.pointerCurrentRaycast.gameObject.Get(), &IDropHandler::OnDrop);
        Execute(data.pointerDrag.Get(), &IEndDragHandler::OnEndDrag);
    }
    // Cleared only after the handlers have run, since they read these fields from the shared
    // record.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    state.pressed = false;
}

void EventSystem::Click(Vector2 screenPoint, PointerButton button) {
    PointerDown(screenPoint, button);
    PointerUp(screenPoint, button);
}

const PointerEventData& EventSystem::pointer() {
    return State().data;
}

bool EventSystem::isPointerPressed() {
    return State().pressed;
}

float EventSystem::dragThreshold() {
    return State().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    // At 0 the next move processed during a press starts the drag, even one that covers no
    // distance.
    State().dragThreshold = Mathf::Max(0.0f, pixels);
}

}  // namespace engine
