/*
 * Fills a popup's slots from a list of elements and carries its closing back to whoever showed it.
 * Show checks the parts it needs, hands out slots in order, hides the spare ones and ends in
 * OnValidInternal, or stops at the first misfit with OnErrorInternal. Clicks go through CloseMenu
 * to the Menu, whose OnClosed event leads to Close; without a Menu, Close is called directly.
 * Close runs the caller's callback first and the controller's second. The controller's callbacks
 * must be set before Show, which may call them before it returns.
 */
#include "ui/popup/popup_menu.hpp"

#include <utility>

#include "engine/log/log.hpp"
#include "engine/object/game_object.hpp"
#include "ui/menu.hpp"
#include "ui/ui_sounds.hpp"

namespace Ondravex::UI::Popup {

namespace {

// The first live slot at or after `next`, which then moves past it.
template <class T>
T* TakeSlot(const std::vector<engine::Ref<T>>& slots, std::size_t& next) {
    // With slots {null, A, B} and next at 0, the call returns A and leaves next at 2, so the
    // following one returns B.
    while (next < slots.size()) {
        if (T* slot = slots[next++].Get()) return slot;
    }
    return nullptr;
}

// Switches off the slots left over after filling: with three texts and one used, next is 1 and
// slots 1 and 2 are hidden. A reused copy may still have them on from its last show.
template <class T>
void HideFrom(const std::vector<engine::Ref<T>>& slots, std::size_t next) {
    for (; next < slots.size(); ++next)
        if (T* slot = slots[next].Get()) slot->gameObject().SetActive(false);
}

}  // namespace

// Calling an empty std::function throws, and each of these callbacks may be unset.
void PopupMenu::Call(const std::function<void()>& callback) {
    if (callback) callback();
}

void PopupMenu::Show(const std::string& title, bool showCloseButton, bool clickBackgroundClose,
                     std::function<void()> onClosed, std::span<const PopupElement> elements) {
    engine::Text* titleText = TitleText.Get();
    if (titleText == nullptr) {
        OnNoTitle();
        Call(OnErrorInternal);
        return;
    }
    titleText->text = title;
    Show(showCloseButton, clickBackgroundClose, std::move(onClosed), elements);
}

// On a refusal the caller's onClosed does not run; only OnErrorInternal does.
void PopupMenu::Show(bool showCloseButton, bool clickBackgroundClose,
                     std::function<void()> onClosed, std::span<const PopupElement> elements) {
    engine::Button* closeButton = CloseButton.Get();
    if (showCloseButton && closeButton == nullptr) {
        OnNoCloseButton();
        Call(OnErrorInternal);
        return;
    }
    if (closeButton != nullptr) closeButton->gameObject().SetActive(showCloseButton);
    // Kept with or without the close button: a background click or a button
    // element closes the popup just as well.
    OnClosedCallback = std::move(onClosed);

    std::size_t nextText = 0;
    std::size_t nextImage = 0;
    std::size_t nextButton = 0;
    // Each kind has its own counter, so only the order within a kind matters: text, image, text
    // fills Texts 0, Images 0 and Texts 1. An empty element matches no branch and uses no slot.
    for (const PopupElement& element : elements) {
        if (const TextElement* text = element.AsText()) {
            engine::Text* slot = TakeSlot(Texts, nextText);
            // More elements than slots refuses the whole show. Slots already filled stay as they
            // are; a later show writes over them or hides them.
            if (slot == nullptr) {
                OnInvalidParam();
                Call(OnErrorInternal);
                return;
            }
            // An earlier show with fewer elements may have hidden this slot.
            slot->gameObject().SetActive(true);
            slot->text = text->Text;
        } else if (const ImageElement* image = element.AsImage()) {
            engine::Image* slot = TakeSlot(Images, nextImage);
            if (slot == nullptr) {
                OnInvalidParam();
                Call(OnErrorInternal);
                return;
            }
            slot->gameObject().SetActive(true);
            slot->sprite = image->Icon;
        } else if (const ButtonElement* button = element.AsButton()) {
            engine::Button* slot = TakeSlot(Buttons, nextButton);
            if (slot == nullptr) {
                OnInvalidParam();
                Call(OnErrorInternal);
                return;
            }
            slot->gameObject().SetActive(true);
            if (auto* label = slot->GetComponentInChildren<engine::Text>(true))
                label->text = button->Label;
            // A reused copy may still carry the last show's listener, which would act along with
            // the new one.
            slot->onClick.RemoveAllListeners();
            // The element is captured by value, because the span's storage need not last until the
            // click.
            slot->onClick.AddListener(
                *this, [this, ref = engine::Ref<engine::Button>(slot), element = *button] {
                    OnButtonClicked(ref, element);
                });
        }
    }
    HideFrom(Texts, nextText);
    HideFrom(Buttons, nextButton);
    HideFrom(Images, nextImage);

    Menu* menu = GetComponent<Menu>();
    if (closeButton != nullptr) {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener(*this, [this] {
            PlaySound("Click");
            CloseMenu();
        });
    }
    if (menu != nullptr) {
        menu->ClickBGToClose = clickBackgroundClose;
        menu->OnClosed.RemoveAllListeners();
        menu->OnClosed.AddListener(*this, [this] { Close(); });
    }
    // Last on purpose: the controller makes the popup visible here, with slots and listeners in
    // place.
    Call(OnValidInternal);
}

void PopupMenu::OnButtonClicked(const engine::Ref<engine::Button>& button,
                                const ButtonElement& element) {
    // The action may destroy this popup; the reference tells afterwards whether members may still
    // be touched.
    const engine::Ref<PopupMenu> self(this);
    PlaySound("Click");
    Call(element.OnClicked);
    if (!self) return;
    if (!Persistent) {
        // One answer per show: no later click may act again.
        if (engine::Button* clicked = button.Get()) clicked->onClick.RemoveAllListeners();
        // A persistent popup skips this, since its listeners must still work when it is shown
        // again without being refilled.
        for (const engine::Ref<engine::Button>& slot : Buttons)
            if (engine::Button* other = slot.Get()) other->onClick.RemoveAllListeners();
    }
    CloseMenu();
}

void PopupMenu::CloseMenu() {
    if (Menu* menu = GetComponent<Menu>()) {
        menu->Close();
    } else {
        Close();
    }
}

void PopupMenu::Close() {
    // Copied first: the caller's callback may show this key again.
    const std::function<void()> callback = OnClosedCallback;
    // A local copy too: after the caller's callback no member is read, so the controller is told
    // even if the popup was destroyed or its callbacks replaced.
    const std::function<void()> internal = OnClosedInternal;
    Call(callback);
    Call(internal);
}

void PopupMenu::OnNoCloseButton() {
    engine::Log::Error("Cant show popup, this popup has no close button specified!!", this);
}

void PopupMenu::OnNoTitle() {
    engine::Log::Error("Cant show popup, this popup has no title text specified!!", this);
}

void PopupMenu::OnInvalidParam() {
    engine::Log::Error("Cant show popup, please specify a valid popup elements", this);
}

}  // namespace Ondravex::UI::Popup
