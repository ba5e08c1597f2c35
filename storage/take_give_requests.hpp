#pragma once
// How a menu storage's static facade carries out take and give requests:
// at once, through the storage's confirmation menu, or handed to its request
// panel. The inventory and the fish chest run the same rules with their own
// words for "busy", "full" and "not enough".
//
// Every request gets exactly one answer: success, cancel or a refusal with
// one of the messages. A storage counts as busy while any menu is shown or
// its confirmation waits for the player.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/item_collection.hpp"
#include "storage/take_give_action.hpp"
#include "storage/take_give_option.hpp"

namespace Ondravex::Storage {

class StaticStorage;
class StorageSlot;

class TakeGiveRequests {
public:
    using Callback = std::function<void()>;
    using MessageCallback = std::function<void(const std::string& message)>;

    struct Messages {
        std::string Busy;
        std::string Full;
        std::string NotEnough;
    };

    static constexpr const char* kFreeConfirmation =
        "Cannot Request Using Confirmation Popup On Free Item Constraint, "
        "Specify Item Collection "
        "or Use Drag And Drop Instead";
    static constexpr const char* kFreeImmediate =
        "Cannot Request Immediate On Free Item Constraint, Specify Item "
        "Collection or Use Drag "
        "And Drop Instead";

    static bool IsBusy(const StaticStorage& storage);

    // An immediate give goes ahead whenever the items fit, menus shown or not.
    static void Give(StaticStorage& storage, const Messages& messages,
                     std::vector<ItemCollection> items, TakeGiveAction action, bool cancelable,
                     const Callback& onSuccess, const Callback& onCancelled,
                     const MessageCallback& onInvalid);
    // Tags or types make a free request, which only the request panel can serve.
    static void Take(StaticStorage& storage, const Messages& messages,
                     std::optional<std::vector<std::string>> tags,
                     std::optional<std::vector<ItemType>> types,
                     std::optional<std::vector<ItemCollection>> items, TakeGiveAction action,
                     bool cancelable, const TakeGiveOption::SuccessCallback& onSuccess,
                     const Callback& onCancelled, const MessageCallback& onInvalid);

    // The static facades' forms, on the live storage; nothing happens when
    // there is none (the facade's lookup has logged it). A list of pieces is
    // grouped into collections in order of first occurrence; a take of listed
    // items answers without the list.
    static void GiveTo(StaticStorage* live, const Messages& messages,
                       std::vector<ItemCollection> items, TakeGiveAction action, bool cancelable,
                       const Callback& onSuccess, const Callback& onCancelled,
                       const MessageCallback& onInvalid);
    static void GiveTo(StaticStorage* live, const Messages& messages,
                       std::span<const ItemRef> items, TakeGiveAction action, bool cancelable,
                       const Callback& onSuccess, const Callback& onCancelled,
                       const MessageCallback& onInvalid);
    static void TakeFrom(StaticStorage* live, const Messages& messages,
                         std::vector<std::string> tags, TakeGiveAction action, bool cancelable,
                         const TakeGiveOption::SuccessCallback& onSuccess,
                         const Callback& onCancelled, const MessageCallback& onInvalid);
    static void TakeFrom(StaticStorage* live, const Messages& messages, std::vector<ItemType> types,
                         TakeGiveAction action, bool cancelable,
                         const TakeGiveOption::SuccessCallback& onSuccess,
                         const Callback& onCancelled, const MessageCallback& onInvalid);
    static void TakeFrom(StaticStorage* live, const Messages& messages,
                         std::vector<ItemCollection> items, TakeGiveAction action, bool cancelable,
                         const Callback& onSuccess, const Callback& onCancelled,
                         const MessageCallback& onInvalid);
    static void TakeFrom(StaticStorage* live, const Messages& messages,
                         std::span<const ItemRef> items, TakeGiveAction action, bool cancelable,
                         const Callback& onSuccess, const Callback& onCancelled,
                         const MessageCallback& onInvalid);
    // Takes from one shown slot, then refreshes the storage when it is open.
    static void TakeFromSlot(StaticStorage* live, StorageSlot& slot, int count,
                             const Callback& onSuccess, const MessageCallback& onInvalid);
};

}  // namespace Ondravex::Storage
