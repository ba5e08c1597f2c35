#pragma once
// One popup: its slots (title, texts, images, buttons, close button) and how
// a show fills them. The same object carries a Menu, which gives it its
// opening and closing animation, sounds and backdrop. A persistent popup is
// authored once and only shown and hidden; a template popup is copied by the
// controller and filled anew on every show.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "ui/popup/popup_element.hpp"

namespace Ondravex::UI {
class Menu;
}

namespace Ondravex::UI::Popup {

class PopupMenu : public engine::Behaviour {
public:
    std::string Key = "New_Popup";
    engine::Ref<engine::Text> TitleText;
    // Every template popup has one; a show hides it when it is not wanted.
    engine::Ref<engine::Button> CloseButton;
    // The slots, in the order elements fill them.
    std::vector<engine::Ref<engine::Text>> Texts;
    std::vector<engine::Ref<engine::Image>> Images;
    std::vector<engine::Ref<engine::Button>> Buttons;
    bool Persistent = false;

    // The caller's, for the current show.
    std::function<void()> OnClosedCallback;
    // The controller's, for the current show: closed, content refused, content accepted.
    std::function<void()> OnClosedInternal;
    std::function<void()> OnErrorInternal;
    std::function<void()> OnValidInternal;

    virtual void Show(const std::string& title, bool showCloseButton, bool clickBackgroundClose,
                      std::function<void()> onClosed, std::span<const PopupElement> elements);
    virtual void Show(bool showCloseButton, bool clickBackgroundClose,
                      std::function<void()> onClosed, std::span<const PopupElement> elements);
    virtual void OnNoCloseButton();
    virtual void OnNoTitle();
    virtual void OnInvalidParam();
    // Reached when the popup's Menu has finished closing.
    virtual void Close();

private:
    void OnButtonClicked(const engine::Ref<engine::Button>& button, const ButtonElement& element);
    // The Menu's close, or Close itself for a popup authored without a Menu.
    void CloseMenu();
    static void Call(const std::function<void()>& callback);
};

}  // namespace Ondravex::UI::Popup
