#pragma once
// Event<Args...>: a list of listeners called in turn by Invoke.
//
// Persistent listeners are what authored content wires: a target object plus
// a member function to call on it. They are copied (and remapped) along with
// their object by Instantiate, are called first, and are skipped once their
// target is gone. Run-time listeners are functions added by code, removed by
// token or all at once, and never copied.
//
// Invoke works over the list as it stood when the call began: a listener
// added during the call is not called by it, and one removed during the call
// is still called by it (but not by any later call). A listener being called
// is held until its call returns, even when it destroys the event (or the
// object that has the event); the rest of that call is then skipped.
//
// Moving an event moves every listener with it, tokens included; copying one
// (as Instantiate does) copies the persistent listeners only.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/ref.hpp"

namespace engine {

class ListenerToken {
public:
    ListenerToken() = default;
    explicit ListenerToken(uint64_t id) : id_(id) {}
    bool IsSet() const { return id_ != 0; }
    uint64_t Id() const { return id_; }
    friend bool operator==(const ListenerToken&, const ListenerToken&) = default;

private:
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) { CopyPersistentFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            RemoveAll(persistent_);
            RemoveAll(runtime_);
            CopyPersistentFrom(other);
        }
        return *this;
    }
    Event(Event&& other) noexcept { TakeFrom(other); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            RemoveAll(persistent_);
            RemoveAll(runtime_);
            TakeFrom(other);
        }
        return *this;
    }
    ~Event() {
        if (deadFlag_ != nullptr) *deadFlag_ = true;
    }

    ListenerToken AddListener(Function function) {
        return Add(runtime_, RefBase(), nullptr, std::move(function));
    }
    // Bound to an owner: once the owner is destroyed the listener does nothing.
    ListenerToken AddListener(const Object& owner, Function function) {
        return Add(runtime_, RefBase(&owner), nullptr, std::move(function));
    }
    // Removing a token that is not (or no longer) listening changes nothing.
    bool RemoveListener(ListenerToken token) {
        return Remove(runtime_, token) || Remove(persistent_, token);
    }
    // Run-time listeners only; the authored ones stay.
    void RemoveAllListeners() { RemoveAll(runtime_); }

    template <class T>
    ListenerToken AddPersistentListener(T& target, void (T::*method)(Args...)) {
        return Add(
            persistent_, RefBase(&target),
            [method](Object& object, Args... args) {
                if (auto* typed = dynamic_cast<T*>(&object)) (typed->*method)(args...);
            },
            nullptr);
    }
    // An authored call with one fixed argument, on an event that has none.
    template <class T, class A, class V>
    requires(sizeof...(Args) == 0 && std::is_convertible_v<V, std::decay_t<A>>) ListenerToken
        AddPersistentListener(T& target, void (T::*method)(A), V argument) {
        return Add(
            persistent_, RefBase(&target),
            [method, value = std::decay_t<A>(std::move(argument))](Object& object) {
                if (auto* typed = dynamic_cast<T*>(&object)) (typed->*method)(value);
            },
            nullptr);
    }

    int listenerCount() const { return Live(runtime_); }
    int persistentListenerCount() const { return Live(persistent_); }

    void Invoke(Args... args) {
        const uint64_t start = ++clock_;
        ++depth_;
        bool dead = false;
        bool* const outer = deadFlag_;
        deadFlag_ = &dead;
        if (!Walk(persistent_, start, dead, args...) || !Walk(runtime_, start, dead, args...)) {
            // The event itself was destroyed by a listener; touch nothing.
            if (outer != nullptr) *outer = true;
            return;
        }
        deadFlag_ = outer;
        if (--depth_ == 0 && swept_) Sweep();
    }

private:
    struct Entry {
        uint64_t id = 0;
        uint64_t removedAt = 0;
        RefBase target;
        std::function<void(Object&, Args...)> member;
        Function function;
    };
    // Shared so that the walk can hold the entry it is calling.
    using List = std::vector<std::shared_ptr<Entry>>;

    static uint64_t NextId() {
        static uint64_t id = 0;
        return ++id;
    }

    ListenerToken Add(List& list, RefBase target, std::function<void(Object&, Args...)> member,
                      Function function) {
        auto entry = std::make_shared<Entry>();
        entry->id = NextId();
        entry->target = target;
        entry->member = std::move(member);
        entry->function = std::move(function);
        const ListenerToken token(entry->id);
        list.push_back(std::move(entry));
        return token;
    }

    bool Remove(List& list, ListenerToken token) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Entry& e = *list[i];
            if (e.id != token.Id() || e.removedAt != 0) continue;
            if (depth_ > 0) {
                e.removedAt = ++clock_;
                swept_ = true;
            } else {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    void RemoveAll(List& list) {
        if (depth_ == 0) {
            list.clear();
            return;
        }
        const uint64_t now = ++clock_;
        for (auto& e : list)
            if (e->removedAt == 0) e->removedAt = now;
        swept_ = true;
    }

    bool Walk(List& list, uint64_t start, const bool& dead, Args&... args) {
        const std::size_t count = list.size();  // later additions wait for the next call
        // The list may be emptied under the walk when the event is moved away.
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            const std::shared_ptr<Entry> e = list[i];
            if (e->removedAt != 0 && e->removedAt < start) continue;
            if (e->member) {
                if (Object* target = e->target.GetObject()) e->member(*target, args...);
            } else if (e->target.IsUnset() || e->target.IsAlive()) {
                e->function(args...);
            }
            if (dead) return false;
        }
        return true;
    }

    // Takes the other event's live listeners, leaving it empty. Ours (if any)
    // were removed already; taken ones go after them, so a walk of ours that
    // is under way does not reach them.
    void TakeFrom(Event& other) noexcept {
        Take(persistent_, other.persistent_);
        Take(runtime_, other.runtime_);
    }
    static void Take(List& to, List& from) noexcept {
        if (to.empty()) {
            to = std::move(from);
            std::erase_if(to, [](const std::shared_ptr<Entry>& e) { return e->removedAt != 0; });
        } else {
            for (auto& e : from)
                if (e->removedAt == 0) to.push_back(std::move(e));
        }
        from.clear();
    }

    void Sweep() {
        auto gone = [](const std::shared_ptr<Entry>& e) { return e->removedAt != 0; };
        std::erase_if(persistent_, gone);
        std::erase_if(runtime_, gone);
        swept_ = false;
    }

    static int Live(const List& list) {
        int n = 0;
        for (const auto& e : list)
            if (e->removedAt == 0) ++n;
        return n;
    }

    void CopyPersistentFrom(const Event& other) {
        for (const auto& e : other.persistent_) {
            if (e->removedAt != 0) continue;
            auto copy = std::make_shared<Entry>();
            copy->id = NextId();
            copy->target = e->target;  // noted for remapping while an object is copied
            copy->member = e->member;
            persistent_.push_back(std::move(copy));
        }
    }

    List persistent_;
    List runtime_;
    uint64_t clock_ = 0;
    int depth_ = 0;
    bool swept_ = false;
    bool* deadFlag_ = nullptr;
};

}  // namespace engine
