#pragma once
// The one call that shows a popup: by its key, persistent as authored, or a
// pooled copy of a template filled with elements. Every form forwards to the
// scene's live controller, which the UI root sets; with none live a call is
// dropped with a warning.

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/ref.hpp"
#include "ui/popup/popup_element.hpp"

namespace Ondravex::UI::Popup {

class PopupController;
class PopupMenu;

// A yes/no argument that takes a bool and nothing that merely converts to one,
// so a title text can never be read as a flag among the overloads below.
class PopupFlag {
public:
    template <class T>
    requires std::same_as<T, bool> PopupFlag(T value) : value_(value) {}
    operator bool() const { return value_; }

private:
    bool value_;
};

class Popup {
public:
    using Elements = std::vector<PopupElement>;
    using Action = std::function<void()>;

    static inline engine::Ref<PopupController> singleton;

    // The popup shown last, persistent or a copy; null once it is gone.
    static PopupMenu* LastPopup();

    static void Show(const std::string& key);

    // Without a title: the copy's title label keeps what it showed.
    static void Show(const std::string& key, const Elements& elements);
    static void Show(const std::string& key, PopupFlag showCloseButton, const Elements& elements);
    static void Show(const std::string& key, PopupFlag showCloseButton,
                     PopupFlag clickBackgroundClose, const Elements& elements);
    static void Show(const std::string& key, PopupFlag clickBackgroundClose, Action onClosed,
                     const Elements& elements);
    static void Show(const std::string& key, PopupFlag showCloseButton,
                     PopupFlag clickBackgroundClose, Action onClosed, const Elements& elements);

    // With a title.
    static void Show(const std::string& key, const std::string& title, const Elements& elements);
    static void Show(const std::string& key, const std::string& title, PopupFlag showCloseButton,
                     const Elements& elements);
    static void Show(const std::string& key, const std::string& title, PopupFlag showCloseButton,
                     PopupFlag clickBackgroundClose, const Elements& elements);
    static void Show(const std::string& key, const std::string& title,
                     PopupFlag clickBackgroundClose, Action onClosed, const Elements& elements);
    static void Show(const std::string& key, const std::string& title, PopupFlag showCloseButton,
                     PopupFlag clickBackgroundClose, Action onClosed, const Elements& elements);

private:
    friend class PopupController;
    static void Remember(PopupMenu& shown);
};

}  // namespace Ondravex::UI::Popup
