#pragma once
// Owns the scene's popups: the persistent ones (its children, only shown and
// hidden) and the templates, of which it makes copies that it fills on each
// show and takes back into a hidden pool when they close. While any popup is
// open it counts as an open menu.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "ui/menu_controller.hpp"
#include "ui/popup/popup_element.hpp"
#include "ui/popup/popup_menu.hpp"
#include "ui/ui_visibility.hpp"

namespace Ondravex::UI::Popup {

class PopupController : public engine::Behaviour, public IMenuController {
public:
    UIVisibility Visibility = UIVisibility::InFront;
    // The templates (outside the controller) and the persistent popups (its children).
    std::vector<engine::Ref<PopupMenu>> Popups;
    std::map<std::string, engine::Ref<PopupMenu>, std::less<>> References;
    std::vector<engine::Ref<PopupMenu>> ActivePopups;
    engine::Ref<engine::GameObject> poolParent;
    std::vector<engine::Ref<PopupMenu>> pool;

    bool IsActive() override;
    // A persistent popup, as authored.
    virtual void Show(const std::string& key);
    // A copy of a template, filled with the title and the elements.
    virtual void Show(const std::string& key, const std::string& title, bool showCloseButton,
                      bool clickBackgroundClose, std::function<void()> onClosed,
                      std::span<const PopupElement> elements);
    // The same, the title label keeping what it showed.
    virtual void Show(const std::string& key, bool showCloseButton, bool clickBackgroundClose,
                      std::function<void()> onClosed, std::span<const PopupElement> elements);
    // A hidden copy of the template under the controller, reused from the pool when possible.
    virtual PopupMenu* GetPopup(const std::string& key);
    virtual void OnPersistantNotAChild(const PopupMenu& popup);
    virtual void OnDuplicateKey(const PopupMenu& popup);
    virtual void OnNoElementsOnNonPersistantPopup(const PopupMenu& popup);
    virtual void OnMultiplePersistantPopupShow(const PopupMenu& popup);
    virtual void OnPersistantChangeElement(const PopupMenu& popup);

    // Called by the UI root: registers the popups and makes the pool.
    void Init();

private:
    // The registered popup, or null (logged) for a key nobody registered.
    PopupMenu* Find(const std::string& key);
    // Takes a copy for a template show; null when the key refuses one.
    PopupMenu* Prepare(const std::string& key);
    void Release(const engine::Ref<PopupMenu>& copy);
    void Forget(const PopupMenu* popup);
};

}  // namespace Ondravex::UI::Popup
