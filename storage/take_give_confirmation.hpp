#pragma once
// The confirmation menu of a storage's requests: it lists the collections
// asked for or offered and waits for the player to confirm or cancel. It
// lives on the storage's confirmation menu object, laid out as the content
// authors do: the cell container is child 1 / child 0 / child 0 of the menu
// (its first child is the cell template, an image with its count label as
// child 0), and child 2 holds the buttons confirm-give, confirm-take and
// cancel.
//
// While it waits it counts as busy for every request on the storage. The
// player's answer is checked again when given, so a storage that changed in
// the meantime refuses instead of half-taking or overfilling.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "storage/item_collection.hpp"

namespace Ondravex::Storage {

class StaticStorage;

class TakeGiveConfirmation : public engine::Behaviour {
public:
    using Callback = std::function<void()>;
    using MessageCallback = std::function<void(const std::string& message)>;

    struct Request {
        std::vector<ItemCollection> Items;
        bool Cancelable = false;
        Callback OnSuccess;
        Callback OnCancelled;
        MessageCallback OnInvalid;
        // Given to OnInvalid when the storage no longer fits (give) or holds
        // (take) the items at the moment the player confirms.
        std::string RefusalMessage;
    };

    // The confirmation of the storage's menu object, added there on first
    // use; null (logged) when the storage has no confirmation menu.
    static TakeGiveConfirmation* Of(const StaticStorage& storage);
    // Whether the storage's confirmation is waiting for the player.
    static bool IsOpen(const StaticStorage& storage);

    // Opens the menu for the request. A request still waiting is not replaced:
    // callers treat an open confirmation as busy.
    void ShowGive(StaticStorage& storage, Request request);
    void ShowTake(StaticStorage& storage, Request request);
    bool IsOpen() const;

    // The three buttons.
    void ConfirmGive();
    void ConfirmTake();
    void Cancel();

    // A menu closed some other way (its backdrop) cancels what it asked.
    void Awake() override;

private:
    void Show(StaticStorage& storage, Request request, bool giving);
    void ShowCells(const std::vector<ItemCollection>& items);
    // Ends the wait: the request, its listeners gone and the menu closing.
    std::optional<Request> Finish();
    engine::GameObject* Child(std::initializer_list<int> path) const;

    engine::Ref<StaticStorage> storage_;
    std::optional<Request> pending_;
    bool giving_ = false;
    // The template cell first, then the copies made for the current request.
    std::vector<engine::Ref<engine::GameObject>> cells_;
};

}  // namespace Ondravex::Storage
