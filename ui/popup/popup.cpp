/*
 * Funnels the many ways to ask for a popup into three controller calls: by key alone, with
 * elements, and with a title and elements. The shorter forms fill in the missing arguments, true
 * for both flags and no closing action, and pass on to the longest form of their group. That form
 * asks Live for the controller at the moment of the call. The last popup shown is kept here as
 * well, written by the controller through Remember.
 */
#include "ui/popup/popup.hpp"

#include <utility>

#include "engine/app/startup_hooks.hpp"
#include "engine/log/log.hpp"
#include "ui/popup/popup_controller.hpp"
#include "ui/popup/popup_menu.hpp"

namespace Ondravex::UI::Popup {

namespace {

// A static inside a function is built on first use, so it is ready even if called while other
// statics are still being set up.
engine::Ref<PopupMenu>& LastShown() {
    static engine::Ref<PopupMenu> shown;
    return shown;
}

// Both references are static and would otherwise carry over; they are cleared together so that
// LastPopup cannot name a popup from before the reset.
const engine::StaticReset kReset([] {
    Popup::singleton = nullptr;
    LastShown() = nullptr;
});

// The key serves only the warning text; whether the popup exists is left to the controller.
PopupController* Live(const std::string& key) {
    PopupController* controller = Popup::singleton.Get();
    if (controller == nullptr)
        engine::Log::Warning("Popup \"" + key + "\" not shown: this scene has no popup controller");
    return controller;
}

}  // namespace

PopupMenu* Popup::LastPopup() {
    return LastShown().Get();
}

void Popup::Remember(PopupMenu& shown) {
    LastShown() = &shown;
}

void Popup::Show(const std::string& key) {
    if (PopupController* controller = Live(key)) controller->Show(key);
}

void Popup::Show(const std::string& key, const Elements& elements) {
    Show(key, true, true, nullptr, elements);
}

// A single flag without an action is the close button; clicking the background still closes the
// popup.
void Popup::Show(const std::string& key, PopupFlag showCloseButton, const Elements& elements) {
    Show(key, showCloseButton, true, nullptr, elements);
}

void Popup::Show(const std::string& key, PopupFlag showCloseButton, PopupFlag clickBackgroundClose,
                 const Elements& elements) {
    Show(key, showCloseButton, clickBackgroundClose, nullptr, elements);
}

// With an action, the single flag means the background click instead, and the close button is
// shown. Adding an action to a call with one flag therefore changes what that flag controls.
void Popup::Show(const std::string& key, PopupFlag clickBackgroundClose, Action onClosed,
                 const Elements& elements) {
    Show(key, true, clickBackgroundClose, std::move(onClosed), elements);
}

void Popup::Show(const std::string& key, PopupFlag showCloseButton, PopupFlag clickBackgroundClose,
                 Action onClosed, const Elements& elements) {
    // With no controller live, onClosed is discarded and never called, so a caller must not count
    // on it to continue.
    if (PopupController* controller = Live(key))
        controller->Show(key, showCloseButton, clickBackgroundClose, std::move(onClosed), elements);
}

// The title forms stay apart down to the controller, because leaving the title out keeps the
// label's text while an empty title is still passed on as a title.
void Popup::Show(const std::string& key, const std::string& title, const Elements& elements) {
    Show(key, title, true, true, nullptr, elements);
}

void Popup::Show(const std::string& key, const std::string& title, PopupFlag showCloseButton,
                 const Elements& elements) {
    Show(key, title, showCloseButton, true, nullptr, elements);
}

void Popup::Show(const std::string& key, const std::string& title, PopupFlag showCloseButton,
                 PopupFlag clickBackgroundClose, const Elements& elements) {
    Show(key, title, showCloseButton, clickBackgroundClose, nullptr, elements);
}

// The one flag is again the background click, as in the untitled form with an action.
void Popup::Show(const std::string& key, const std::string& title, PopupFlag clickBackgroundClose,
                 Action onClosed, const Elements& elements) {
    Show(key, title, true, clickBackgroundClose, std::move(onClosed), elements);
}

void Popup::Show(const std::string& key, const std::string& title, PopupFlag showCloseButton,
                 PopupFlag clickBackgroundClose, Action onClosed, const Elements& elements) {
    if (PopupController* controller = Live(key))
        controller->Show(key, title, showCloseButton, clickBackgroundClose, std::move(onClosed),
                         elements);
}

}  // namespace Ondravex::UI::Popup
