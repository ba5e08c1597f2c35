/*
 * Carries one give or take request at a time from display to answer. Showing a request draws its
 * cells and buttons and stores it, and the stored request doubles as the open flag. Each answer
 * first ends the wait, which clears the flag and closes the menu, and runs the outcome callback
 * last; a confirmation checks the storage and moves the items in between. A callback that shows a
 * further request therefore finds none waiting.
 */
#include "storage/take_give_confirmation.hpp"

#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "storage/static_storage.hpp"
#include "storage/take_give_option.hpp"
#include "ui/menu.hpp"

namespace Ondravex::Storage {

namespace {

constexpr int kConfirmGive = 0;
constexpr int kConfirmTake = 1;
constexpr int kCancel = 2;

void Call(const TakeGiveConfirmation::Callback& callback) {
    if (callback) callback();
}

}  // namespace

TakeGiveConfirmation* TakeGiveConfirmation::Of(const StaticStorage& storage) {
    engine::GameObject* menu = storage.TakeGiveConfirmationMenu.Get();
    if (menu == nullptr) {
        engine::Log::Error("This storage has no confirmation menu", &storage);
        return nullptr;
    }
    if (auto* found = menu->GetComponent<TakeGiveConfirmation>()) return found;
    return &menu->AddComponent<TakeGiveConfirmation>();
}

// Only looks: unlike Of, it neither adds the component nor logs, so a storage without a menu, or
// one not asked before, reads as not open.
bool TakeGiveConfirmation::IsOpen(const StaticStorage& storage) {
    const engine::GameObject* menu = storage.TakeGiveConfirmationMenu.Get();
    const auto* confirmation =
        menu != nullptr ? menu->GetComponent<TakeGiveConfirmation>() : nullptr;
    return confirmation != nullptr && confirmation->IsOpen();
}

bool TakeGiveConfirmation::IsOpen() const {
    return pending_.has_value();
}

void TakeGiveConfirmation::Awake() {
    if (auto* menu = GetComponent<::Ondravex::UI::Menu>()) {
        menu->OnClosed.AddListener(*this, [this] {
            if (pending_) Cancel();
        });
    }
}

// Walks down one child index per step, so {2, 1} is the second child of this object's third child.
// Null as soon as an index reaches the child count; indexes must not be negative.
engine::GameObject* TakeGiveConfirmation::Child(std::initializer_list<int> path) const {
    const engine::Transform* at = &transform();
    for (const int index : path) {
        if (index >= at->childCount()) return nullptr;
        at = &at->GetChild(index);
    }
    return &at->gameObject();
}

void TakeGiveConfirmation::ShowGive(StaticStorage& storage, Request request) {
    Show(storage, std::move(request), true);
}

void TakeGiveConfirmation::ShowTake(StaticStorage& storage, Request request) {
    Show(storage, std::move(request), false);
}

void TakeGiveConfirmation::Show(StaticStorage& storage, Request request, bool giving) {
    if (pending_) {
        engine::Log::Error("A confirmation is still waiting; the new request is not shown", this);
        return;
    }
    storage_ = &storage;
    giving_ = giving;
    const bool cancelable = request.Cancelable;
    // The cells are drawn before the request is moved into pending_, since its item list cannot be
    // relied on after the move.
    ShowCells(request.Items);
    pending_ = std::move(request);
    // A closed menu cancels the waiting request, so the backdrop may close it only when the
    // request allows cancelling.
    if (auto* menu = GetComponent<::Ondravex::UI::Menu>()) menu->ClickBGToClose = cancelable;

    const struct {
        int index;
        bool shown;
        void (TakeGiveConfirmation::*answer)();
    } buttons[] = {
        {kConfirmGive, giving, &TakeGiveConfirmation::ConfirmGive},
        {kConfirmTake, !giving, &TakeGiveConfirmation::ConfirmTake},
        {kCancel, cancelable, &TakeGiveConfirmation::Cancel},
    };
    for (const auto& entry : buttons) {
        engine::GameObject* object = Child({2, entry.index});
        if (object == nullptr) {
            engine::Log::Error("The confirmation menu lacks one of its three buttons", this);
            continue;
        }
        object->SetActive(entry.shown);
        if (auto* button = object->GetComponent<engine::Button>()) {
            // Drops whatever an earlier request bound here, so a click gives one answer; a hidden
            // button is left with no listener.
            button->onClick.RemoveAllListeners();
            if (entry.shown)
                button->onClick.AddListener(*this,
                                            [this, answer = entry.answer] { (this->*answer)(); });
        }
    }
    gameObject().SetActive(true);
}

void TakeGiveConfirmation::ShowCells(const std::vector<ItemCollection>& items) {
    if (cells_.empty()) {
        engine::GameObject* first = Child({1, 0, 0, 0});
        if (first == nullptr) {
            engine::Log::Error("The confirmation menu has no item cell to show the items with",
                               this);
            return;
        }
        cells_.emplace_back(first);
    }
    // The copies of the last request go at once, so the new cells stand in their
    // places.
    for (std::size_t i = cells_.size(); i-- > 1;)
        if (engine::GameObject* old = cells_[i].Get()) engine::DestroyImmediate(old);
    // The loop above stops short of index 0: with three cells it destroys 2, then 1, and the
    // template stays. This drops the references to the destroyed copies.
    cells_.resize(1);
    engine::GameObject* first = cells_.front().Get();
    if (first == nullptr) return;
    // An empty list shows no cell.
    first->SetActive(!items.empty());
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* cell = first;
        if (i > 0) {
            // Item 0 uses the template itself. A copy starts out with the picture and count
            // already set for item 0, so both are overwritten below.
            cell = &engine::Instantiate(*first, first->transform().parent());
            cells_.emplace_back(cell);
        }
        const ItemCollection& shown = items[i];
        if (auto* image = cell->GetComponent<engine::Image>())
            image->sprite = shown.Item ? shown.Item->Icon : engine::Ref<engine::Sprite>();
        if (cell->transform().childCount() > 0) {
            engine::GameObject& label = cell->transform().GetChild(0).gameObject();
            label.SetActive(shown.Count > 1);
            if (auto* text = label.GetComponent<engine::Text>())
                text->text = std::to_string(shown.Count);
        }
    }
}

std::optional<TakeGiveConfirmation::Request> TakeGiveConfirmation::Finish() {
    // Cleared before the menu closes below, because the OnClosed listener would otherwise cancel a
    // request that was just confirmed. Callers check that a request is waiting before they come
    // here, so they may use the result without testing it.
    std::optional<Request> request = std::exchange(pending_, std::nullopt);
    for (const int index : {kConfirmGive, kConfirmTake, kCancel})
        if (engine::GameObject* object = Child({2, index}))
            if (auto* button = object->GetComponent<engine::Button>())
                button->onClick.RemoveAllListeners();
    if (auto* menu = GetComponent<::Ondravex::UI::Menu>()) {
        menu->Close();
    } else {
        gameObject().SetActive(false);
    }
    return request;
}

void TakeGiveConfirmation::ConfirmGive() {
    if (!pending_ || !giving_) return;
    std::optional<Request> request = Finish();
    StaticStorage* storage = storage_.Get();
    // The whole list is checked before the first item is added, so a refusal leaves the storage
    // untouched. A storage destroyed during the wait is refused the same way.
    if (storage == nullptr || !storage->Enough(request->Items)) {
        if (request->OnInvalid) request->OnInvalid(request->RefusalMessage);
        return;
    }
    for (const ItemCollection& collection : request->Items)
        storage->AddItem(collection.Item, collection.Count);
    Call(request->OnSuccess);
}

void TakeGiveConfirmation::ConfirmTake() {
    if (!pending_ || giving_) return;
    std::optional<Request> request = Finish();
    StaticStorage* storage = storage_.Get();
    // HoldsAll also turns down collections without an item, which is what lets the loop below read
    // each item's key without a null check.
    if (storage == nullptr || !HoldsAll(*storage, request->Items)) {
        if (request->OnInvalid) request->OnInvalid(request->RefusalMessage);
        return;
    }
    for (const ItemCollection& collection : request->Items)
        storage->TakeItem(
            collection.Item->Key, collection.Count, [] { engine::Log::Info("SUCCES"); },
            [] { engine::Log::Info("FAILED"); });
    Call(request->OnSuccess);
}

void TakeGiveConfirmation::Cancel() {
    // Both the cancel button and the closing menu lead here; the button's own closing finds
    // nothing pending, so OnCancelled runs once per request.
    if (!pending_) return;
    std::optional<Request> request = Finish();
    Call(request->OnCancelled);
}

}  // namespace Ondravex::Storage
