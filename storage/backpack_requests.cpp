// The backpack's static requests: other code gives items to the player or
// asks items of the player without holding the backpack.

#include <utility>

#include "storage/backpack.hpp"
#include "storage/take_give_requests.hpp"

namespace Ondravex::Storage {

namespace {

// One message set serves both directions, so gives and takes share the same wording. The
// designated initialisers must stay in the order in which Messages declares its fields, or this
// stops compiling.
const TakeGiveRequests::Messages kMessages{.Busy = "Backpack Is Busy",
                                           .Full = "Backpack Is Full",
                                           .NotEnough = "Backpack Does Not Have Enough Item"};

}  // namespace

// Works on this very backpack, so no Live lookup takes place, unlike in the static AddItem
// overloads.
void Backpack::AddItems(std::vector<ItemCollection> items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::Give(*this, kMessages, std::move(items), action, Cancelable, OnSuccess,
                           OnCancelled, OnInvalid);
}

// The three optionals travel side by side, which keeps a list that was not given distinct from one
// that is empty. OnSuccess is a list callback here, whichever of the three is set.
void Backpack::TakeItems(std::optional<std::vector<std::string>> Tags,
                         std::optional<std::vector<ItemType>> Types,
                         std::optional<std::vector<ItemCollection>> items, TakeGiveAction action,
                         bool Cancelable, const ListCallback& OnSuccess,
                         const Callback& OnCancelled, const MessageCallback& OnInvalid) {
    TakeGiveRequests::Take(*this, kMessages, std::move(Tags), std::move(Types), std::move(items),
                           action, Cancelable, OnSuccess, OnCancelled, OnInvalid);
}

// Live may be null, after logging; the null goes on to GiveTo along with OnInvalid instead of
// ending the request here.
void Backpack::AddItem(std::vector<ItemCollection> items, TakeGiveAction action, bool Cancelable,
                       const Callback& OnSuccess, const Callback& OnCancelled,
                       const MessageCallback& OnInvalid) {
    TakeGiveRequests::GiveTo(Live(), kMessages, std::move(items), action, Cancelable, OnSuccess,
                             OnCancelled, OnInvalid);
}

// A piece listed twice counts twice: rod, bait, rod gives two rods and one bait, in that order.
// The span owns nothing, so the caller's array has to live at least until this call returns.
void Backpack::AddItem(std::span<const ItemRef> items, TakeGiveAction action, bool Cancelable,
                       const Callback& OnSuccess, const Callback& OnCancelled,
                       const MessageCallback& OnInvalid) {
    TakeGiveRequests::GiveTo(Live(), kMessages, items, action, Cancelable, OnSuccess, OnCancelled,
                             OnInvalid);
}

// Builds a single collection and reuses the vector overload: count 3 becomes one entry with Count
// 3, not three entries. The count is passed on as given, with no range check at this level.
void Backpack::AddItem(const ItemRef& item, int count, TakeGiveAction action, bool Cancelable,
                       const Callback& OnSuccess, const Callback& OnCancelled,
                       const MessageCallback& OnInvalid) {
    AddItem(std::vector<ItemCollection>{{.Item = item, .Count = count}}, action, Cancelable,
            OnSuccess, OnCancelled, OnInvalid);
}

// A tag filter does not name the items, so success reports through a ListCallback, where the
// overloads with fixed items use a plain Callback.
void Backpack::TakeItem(std::vector<std::string> TagFilter, TakeGiveAction action, bool Cancelable,
                        const ListCallback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, std::move(TagFilter), action, Cancelable,
                               OnSuccess, OnCancelled, OnInvalid);
}

// The element type of the vector separates this from the tag overload, so a bare pair of braces as
// the filter would be ambiguous.
void Backpack::TakeItem(std::vector<ItemType> TypeFilter, TakeGiveAction action, bool Cancelable,
                        const ListCallback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, std::move(TypeFilter), action, Cancelable,
                               OnSuccess, OnCancelled, OnInvalid);
}

// The caller fixes items and counts here, so OnSuccess needs no list of what was taken.
void Backpack::TakeItem(std::vector<ItemCollection> items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, std::move(items), action, Cancelable, OnSuccess,
                               OnCancelled, OnInvalid);
}

// Count 2 becomes one collection with Count 2; the explicit vector type directs the call to the
// collection overload.
void Backpack::TakeItem(const ItemRef& item, int count, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeItem(std::vector<ItemCollection>{{.Item = item, .Count = count}}, action, Cancelable,
             OnSuccess, OnCancelled, OnInvalid);
}

// Repeated pieces add up as in the span AddItem: three entries of one item ask for three of it.
void Backpack::TakeItem(std::span<const ItemRef> items, TakeGiveAction action, bool Cancelable,
                        const Callback& OnSuccess, const Callback& OnCancelled,
                        const MessageCallback& OnInvalid) {
    TakeGiveRequests::TakeFrom(Live(), kMessages, items, action, Cancelable, OnSuccess, OnCancelled,
                               OnInvalid);
}

}  // namespace Ondravex::Storage
