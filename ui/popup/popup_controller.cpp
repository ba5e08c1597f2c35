/*
 * Shows popups by key in two ways. A persistent popup is the registered object itself, switched on
 * and off. Other keys name templates: Prepare takes a copy through GetPopup and wires its
 * callbacks, then PopupMenu::Show fills it. The copy stays hidden until its content is accepted,
 * and both closing and refusal lead to Release, which returns it to the pool. ActivePopups lists
 * what is open, and the closing handlers answer OnMenuShowed with OnMenuClosed. Init has to run
 * before a show, since keys are looked up in References.
 */
#include "ui/popup/popup_controller.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/hidden_pool.hpp"
#include "ui/menu_manager.hpp"
#include "ui/popup/popup.hpp"

namespace Ondravex::UI::Popup {

namespace {

// Compares live pointers, so a null popup would match an entry whose object is gone; both callers
// pass a live one.
bool Holds(const std::vector<engine::Ref<PopupMenu>>& list, const PopupMenu* popup) {
    return std::any_of(list.begin(), list.end(), [popup](const engine::Ref<PopupMenu>& entry) {
        return entry.Get() == popup;
    });
}

}  // namespace

// Reads the list, not visibility: a copy counts from Prepare on, before its content is accepted
// and it is switched on.
bool PopupController::IsActive() {
    return !ActivePopups.empty();
}

void PopupController::Init() {
    References.clear();
    for (const engine::Ref<PopupMenu>& entry : Popups) {
        PopupMenu* popup = entry.Get();
        if (popup == nullptr) continue;
        // A rejected popup is left out of References, so a later Show with its key ends in Find's
        // error.
        if (popup->Persistent && popup->transform().parent() != &transform()) {
            OnPersistantNotAChild(*popup);
            continue;
        }
        // The first popup listed under a key keeps it; later ones are reported and skipped.
        if (References.contains(popup->Key)) {
            OnDuplicateKey(*popup);
            continue;
        }
        References.emplace(popup->Key, popup);
    }

    poolParent = &::Ondravex::UI::CreateHiddenPool(gameObject());
}

PopupMenu* PopupController::Find(const std::string& key) {
    auto it = References.find(key);
    // A popup destroyed since Init still has its entry, so the reference is tested as well as the
    // key.
    if (it == References.end() || it->second.Get() == nullptr) {
        engine::Log::Error("Cant show popup, no popup is registered under the key \"" + key + "\"");
        return nullptr;
    }
    return it->second.Get();
}

void PopupController::Show(const std::string& key) {
    PopupMenu* popup = Find(key);
    if (popup == nullptr) return;
    if (!popup->Persistent) {
        OnNoElementsOnNonPersistantPopup(*popup);
        return;
    }
    // A second show would add a second entry and report another opened menu for a popup that is
    // already up.
    if (Holds(ActivePopups, popup)) {
        OnMultiplePersistantPopupShow(*popup);
        return;
    }
    ActivePopups.emplace_back(popup);
    // Holds a reference, not the raw pointer, because the popup may be destroyed before it closes.
    // Forget then gets null and drops dead entries, and the menu is still reported closed. Nothing
    // goes to the pool, as this is no copy.
    auto hide = engine::BindToOwner(*this, [this, shown = engine::Ref<PopupMenu>(popup)] {
        PopupMenu* live = shown.Get();
        if (live != nullptr) live->gameObject().SetActive(false);
        Forget(live);
        MenuManager::OnMenuClosed();
    });
    popup->OnClosedInternal = hide;
    popup->OnErrorInternal = hide;
    popup->gameObject().SetActive(true);
    Popup::Remember(*popup);
    MenuManager::OnMenuShowed();
}

void PopupController::Show(const std::string& key, const std::string& title, bool showCloseButton,
                           bool clickBackgroundClose, std::function<void()> onClosed,
                           std::span<const PopupElement> elements) {
    if (PopupMenu* copy = Prepare(key))
        copy->Show(title, showCloseButton, clickBackgroundClose, std::move(onClosed), elements);
}

void PopupController::Show(const std::string& key, bool showCloseButton, bool clickBackgroundClose,
                           std::function<void()> onClosed, std::span<const PopupElement> elements) {
    if (PopupMenu* copy = Prepare(key))
        copy->Show(showCloseButton, clickBackgroundClose, std::move(onClosed), elements);
}

PopupMenu* PopupController::Prepare(const std::string& key) {
    PopupMenu* popup = Find(key);
    if (popup == nullptr) return nullptr;
    if (popup->Persistent) {
        OnPersistantChangeElement(*popup);
        return nullptr;
    }
    PopupMenu* copy = GetPopup(key);
    if (copy == nullptr) return nullptr;
    // Registered and reported as shown before it is filled: if PopupMenu::Show refuses the
    // content, OnErrorInternal runs Release, which undoes both steps.
    ActivePopups.emplace_back(copy);
    const engine::Ref<PopupMenu> ref(copy);
    auto release = engine::BindToOwner(*this, [this, ref] { Release(ref); });
    copy->OnClosedInternal = release;
    copy->OnErrorInternal = release;
    // GetPopup hands the copy over inactive; this switches it on once all its slots are filled.
    copy->OnValidInternal = engine::BindToOwner(*this, [ref] {
        if (PopupMenu* live = ref.Get()) live->gameObject().SetActive(true);
    });
    Popup::Remember(*copy);
    MenuManager::OnMenuShowed();
    return copy;
}

PopupMenu* PopupController::GetPopup(const std::string& key) {
    // Destroyed copies go first, so the loop below can read Key without a null check.
    std::erase_if(pool, [](const engine::Ref<PopupMenu>& entry) { return !entry; });
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        PopupMenu* pooled = it->Get();
        if (pooled->Key != key) continue;
        // Taken out while in use, so two open popups from one template are two separate copies.
        // The erase invalidates the iterator, which is why the loop returns right after.
        pool.erase(it);
        pooled->gameObject().SetActive(false);
        pooled->transform().SetParent(&transform(), false);
        return pooled;
    }
    auto found = References.find(key);
    const PopupMenu* original = found != References.end() ? found->second.Get() : nullptr;
    if (original == nullptr) {
        engine::Log::Error("Cant show popup, no popup is registered under the key \"" + key + "\"");
        return nullptr;
    }
    // Made inside the hidden pool, so its menu cannot open before it is filled.
    engine::Transform* birthplace =
        poolParent ? &poolParent->transform() : static_cast<engine::Transform*>(&transform());
    PopupMenu& copy = engine::Instantiate(*original, birthplace);
    // Switched off before it leaves the hidden pool, so it does not appear under the controller
    // unfilled.
    copy.gameObject().SetActive(false);
    copy.transform().SetParent(&transform(), false);
    // The pool search matches on Key, so the copy must carry its template's.
    copy.Key = original->Key;
    return &copy;
}

void PopupController::Release(const engine::Ref<PopupMenu>& copy) {
    PopupMenu* live = copy.Get();
    if (live != nullptr) live->gameObject().SetActive(false);
    Forget(live);
    MenuManager::OnMenuClosed();
    // A copy destroyed while open has been forgotten and reported closed by now; there is nothing
    // left to pool.
    if (live == nullptr) return;
    if (engine::GameObject* poolObject = poolParent.Get())
        live->transform().SetParent(&poolObject->transform(), false);
    // A copy pooled twice could be handed to two shows at once.
    if (!Holds(pool, live)) pool.emplace_back(live);
}

void PopupController::Forget(const PopupMenu* popup) {
    // Popups destroyed while shown go too.
    std::erase_if(ActivePopups, [popup](const engine::Ref<PopupMenu>& entry) {
        return !entry || entry.Get() == popup;
    });
}

// This and the other reporting hooks only log; their callers do the refusing, so an override
// cannot let the popup through.
void PopupController::OnPersistantNotAChild(const PopupMenu& popup) {
    engine::Log::Error("Popup \"" + popup.Key +
                       "\" is persistant but not this controller's child, disable persistant or "
                       "set popup menu as this controller's child first!");
}

void PopupController::OnDuplicateKey(const PopupMenu& popup) {
    engine::Log::Error("Found multiple popup menu with the same key : " + popup.Key +
                       ", please specify unique key for each popup!!");
}

void PopupController::OnNoElementsOnNonPersistantPopup(const PopupMenu&) {
    engine::Log::Error(
        "Cant show non persistant popup with \"Show()\" method only, please specify at least one "
        "element");
}

void PopupController::OnMultiplePersistantPopupShow(const PopupMenu& popup) {
    engine::Log::Warning("Popup \"" + popup.Key + "\" already shown.");
}

void PopupController::OnPersistantChangeElement(const PopupMenu&) {
    engine::Log::Error(
        "Cant show popup, persistant popup's element cant be changed, use Show() instead");
}

}  // namespace Ondravex::UI::Popup
