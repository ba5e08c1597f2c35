/*
 * Carries out give and take requests on a storage by checking them and then moving the items,
 * opening the confirmation or handing a TakeGiveOption to the request panel. The GiveTo and
 * TakeFrom forms drop out on a null storage, put their arguments into one shape and end in Give or
 * Take, which branch on the action. Drag and drop leaves the checks to the panel, while the other
 * two actions check here before any item moves. Refusals go through Refuse, and a callback that is
 * not set is skipped. Nothing is kept between calls, so the callbacks travel with the request.
 */
#include "storage/take_give_requests.hpp"

#include <utility>

#include "engine/log/log.hpp"
#include "storage/static_storage.hpp"
#include "storage/take_give_confirmation.hpp"
#include "storage/take_give_ui.hpp"
#include "ui/menu_manager.hpp"

namespace Ondravex::Storage {

namespace {

// An empty std::function throws when called, so a caller that passed no handler is simply not
// told.
void Refuse(const TakeGiveRequests::MessageCallback& onInvalid, const std::string& message) {
    if (onInvalid) onInvalid(message);
}

// Logs a missing panel but sends no answer. Give and Take do that on a null result, since they
// hold the callback and the message.
TakeGiveUI* PanelOf(const StaticStorage& storage) {
    TakeGiveUI* panel = storage.TakeGiver.Get();
    if (panel == nullptr) engine::Log::Error("This storage has no request panel", &storage);
    return panel;
}

// Adapts a plain callback to the success form that carries an item list. The callback is captured
// by value because the result is stored in an option and can run after the calling function has
// returned.
TakeGiveOption::SuccessCallback IgnoringList(const TakeGiveRequests::Callback& onSuccess) {
    return [onSuccess](const TakeGiveOption::ItemList&) {
        if (onSuccess) onSuccess();
    };
}

}  // namespace

// With no menu manager, no menu counts as shown and the confirmation alone decides.
bool TakeGiveRequests::IsBusy(const StaticStorage& storage) {
    const ::Ondravex::UI::MenuManager* root = ::Ondravex::UI::MenuManager::singleton.Get();
    return (root != nullptr && root->HasMenuShowed()) || TakeGiveConfirmation::IsOpen(storage);
}

void TakeGiveRequests::Give(StaticStorage& storage, const Messages& messages,
                            std::vector<ItemCollection> items, TakeGiveAction action,
                            bool cancelable, const Callback& onSuccess, const Callback& onCancelled,
                            const MessageCallback& onInvalid) {
    // Read once, before anything is opened, so the check and the message chosen by refuse agree.
    // When a menu is shown and the items do not fit either, the answer is Busy, not Full.
    const bool busy = IsBusy(storage);
    const auto refuse = [&] { Refuse(onInvalid, busy ? messages.Busy : messages.Full); };
    switch (action) {
        case TakeGiveAction::DragAndDrop: {
            // Neither busy nor Enough is looked at on this path: RequestGiveItem makes its own
            // busy check and answers through OnRequestInvalid.
            TakeGiveOption option;
            option.Items = std::move(items);
            option.Giving = true;
            option.Cancelable = cancelable;
            option.OnSuccess = IgnoringList(onSuccess);
            option.OnCancel = onCancelled;
            option.OnRequestInvalid = onInvalid;
            if (TakeGiveUI* panel = PanelOf(storage)) {
                panel->RequestGiveItem(std::move(option));
            } else {
                // A storage without a panel still owes the caller an answer, and it uses the busy
                // text.
                Refuse(onInvalid, messages.Busy);
            }
            return;
        }
        case TakeGiveAction::ConfirmationPopup: {
            TakeGiveConfirmation* confirmation = TakeGiveConfirmation::Of(storage);
            // Enough has to read items here, because the next statement moves them into the
            // confirmation. The full text goes along as RefusalMessage, so the confirmation has it
            // at hand for a later refusal.
            if (busy || confirmation == nullptr || !storage.Enough(items)) return refuse();
            confirmation->ShowGive(storage, {.Items = std::move(items),
                                             .Cancelable = cancelable,
                                             .OnSuccess = onSuccess,
                                             .OnCancelled = onCancelled,
                                             .OnInvalid = onInvalid,
                                             .RefusalMessage = messages.Full});
            return;
        }
        case TakeGiveAction::Immediate:
            // Room for the whole list is checked before the first AddItem, so a list that does not
            // fit is refused with nothing added. The busy flag only picks the message here and
            // does not stop the give.
            if (!storage.Enough(items)) return refuse();
            for (const ItemCollection& collection : items)
                storage.AddItem(collection.Item, collection.Count);
            if (onSuccess) onSuccess();
            return;
    }
}

void TakeGiveRequests::Take(StaticStorage& storage, const Messages& messages,
                            std::optional<std::vector<std::string>> tags,
                            std::optional<std::vector<ItemType>> types,
                            std::optional<std::vector<ItemCollection>> items, TakeGiveAction action,
                            bool cancelable, const TakeGiveOption::SuccessCallback& onSuccess,
                            const Callback& onCancelled, const MessageCallback& onInvalid) {
    // A present but empty list of tags or types still makes the request free, as only has_value is
    // tested.
    const bool free = tags.has_value() || types.has_value();
    if (action == TakeGiveAction::DragAndDrop) {
        // All three constraints are passed on as they came. The panel tells a free request from a
        // listed one itself, so free plays no part on this path.
        TakeGiveOption option;
        option.ItemTags = std::move(tags);
        option.ItemTypes = std::move(types);
        option.Items = std::move(items);
        option.Cancelable = cancelable;
        option.OnSuccess = onSuccess;
        option.OnCancel = onCancelled;
        option.OnRequestInvalid = onInvalid;
        if (TakeGiveUI* panel = PanelOf(storage)) {
            panel->RequestTakeItem(std::move(option));
        } else {
            Refuse(onInvalid, messages.Busy);
        }
        return;
    }
    // The order of the checks decides which message wins: busy first, then a free request, then
    // missing items. A free request made while a menu is shown is therefore told Busy, not that it
    // needs a list.
    if (IsBusy(storage)) return Refuse(onInvalid, messages.Busy);
    if (free)
        return Refuse(onInvalid, action == TakeGiveAction::ConfirmationPopup ? kFreeConfirmation
                                                                             : kFreeImmediate);
    // A request without a list becomes an empty one, so the code below needs no further test for a
    // missing list.
    std::vector<ItemCollection> asked = items ? std::move(*items) : std::vector<ItemCollection>{};
    // Checked for the whole list before anything is taken, so a shortage in the last entry cannot
    // leave the earlier ones already removed.
    if (!HoldsAll(storage, asked)) return Refuse(onInvalid, messages.NotEnough);
    if (action == TakeGiveAction::ConfirmationPopup) {
        TakeGiveConfirmation* confirmation = TakeGiveConfirmation::Of(storage);
        if (confirmation == nullptr) return Refuse(onInvalid, messages.Busy);
        confirmation->ShowTake(storage, {.Items = std::move(asked),
                                         .Cancelable = cancelable,
                                         .OnSuccess =
                                             [onSuccess] {
                                                 if (onSuccess) onSuccess(std::nullopt);
                                             },
                                         .OnCancelled = onCancelled,
                                         .OnInvalid = onInvalid,
                                         .RefusalMessage = messages.NotEnough});
        return;
    }
    // Items are taken by key, so the pieces come from whichever slots the storage picks. Success
    // is reported once, after the last entry.
    for (const ItemCollection& collection : asked)
        storage.TakeItem(collection.Item->Key, collection.Count);
    if (onSuccess) onSuccess(std::nullopt);
}

void TakeGiveRequests::GiveTo(StaticStorage* live, const Messages& messages,
                              std::vector<ItemCollection> items, TakeGiveAction action,
                              bool cancelable, const Callback& onSuccess,
                              const Callback& onCancelled, const MessageCallback& onInvalid) {
    if (live != nullptr)
        Give(*live, messages, std::move(items), action, cancelable, onSuccess, onCancelled,
             onInvalid);
}

// Groups the pieces, then uses the form above, so both share its null check. Three pieces of which
// two are the same item reach it as two collections, with counts 2 and 1.
void TakeGiveRequests::GiveTo(StaticStorage* live, const Messages& messages,
                              std::span<const ItemRef> items, TakeGiveAction action,
                              bool cancelable, const Callback& onSuccess,
                              const Callback& onCancelled, const MessageCallback& onInvalid) {
    GiveTo(live, messages, GroupItems(items), action, cancelable, onSuccess, onCancelled,
           onInvalid);
}

// The position of the filled argument sets the kind of request: tags here, types and listed items
// in the forms below, with std::nullopt for the other two. Tags and types keep the list-carrying
// success callback because the caller cannot know beforehand which items the player will pick.
void TakeGiveRequests::TakeFrom(StaticStorage* live, const Messages& messages,
                                std::vector<std::string> tags, TakeGiveAction action,
                                bool cancelable, const TakeGiveOption::SuccessCallback& onSuccess,
                                const Callback& onCancelled, const MessageCallback& onInvalid) {
    if (live != nullptr)
        Take(*live, messages, std::move(tags), std::nullopt, std::nullopt, action, cancelable,
             onSuccess, onCancelled, onInvalid);
}

void TakeGiveRequests::TakeFrom(StaticStorage* live, const Messages& messages,
                                std::vector<ItemType> types, TakeGiveAction action, bool cancelable,
                                const TakeGiveOption::SuccessCallback& onSuccess,
                                const Callback& onCancelled, const MessageCallback& onInvalid) {
    if (live != nullptr)
        Take(*live, messages, std::nullopt, std::move(types), std::nullopt, action, cancelable,
             onSuccess, onCancelled, onInvalid);
}

// The caller already knows what it asked for, so IgnoringList drops the list that the panel
// reports.
void TakeGiveRequests::TakeFrom(StaticStorage* live, const Messages& messages,
                                std::vector<ItemCollection> items, TakeGiveAction action,
                                bool cancelable, const Callback& onSuccess,
                                const Callback& onCancelled, const MessageCallback& onInvalid) {
    if (live != nullptr)
        Take(*live, messages, std::nullopt, std::nullopt, std::move(items), action, cancelable,
             IgnoringList(onSuccess), onCancelled, onInvalid);
}

void TakeGiveRequests::TakeFrom(StaticStorage* live, const Messages& messages,
                                std::span<const ItemRef> items, TakeGiveAction action,
                                bool cancelable, const Callback& onSuccess,
                                const Callback& onCancelled, const MessageCallback& onInvalid) {
    TakeFrom(live, messages, GroupItems(items), action, cancelable, onSuccess, onCancelled,
             onInvalid);
}

// Skips the busy check and the confirmation: TakeItems gets the slot, the count and both callbacks
// directly.
void TakeGiveRequests::TakeFromSlot(StaticStorage* live, StorageSlot& slot, int count,
                                    const Callback& onSuccess, const MessageCallback& onInvalid) {
    if (live == nullptr) return;
    live->TakeItems(slot, count, onSuccess, onInvalid);
    // Refreshes whether or not TakeItems succeeded. A closed storage is left alone.
    if (live->Active) live->refresh();
}

}  // namespace Ondravex::Storage
