#pragma once
// Ref<T>: the one way to keep an object or component beyond the current call.
// It is eight bytes (a slot and a serial of the object table), cheap to copy
// and to test, and reads as null once its target has been destroyed. It never
// owns its target.
//
// While a tree of objects is being copied (Instantiate), every Ref copied
// along with a component is noted, so that Refs pointing into the original
// tree can be pointed at the matching copies afterwards.

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "engine/object/object.hpp"

namespace engine {

class RefBase;

// Collects the Refs copied during one Instantiate and remaps them at the end.
class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    // Points every noted Ref whose target was copied at the copy.
    void Remap();

    static CopyContext* Active() { return active_; }
    void Note(RefBase* ref) { refs_.insert(ref); }
    void Forget(RefBase* ref) { refs_.erase(ref); }

private:
    static inline CopyContext* active_ = nullptr;
    CopyContext* previous_ = nullptr;
    std::unordered_map<const Object*, Object*> map_;
    std::unordered_set<RefBase*> refs_;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) {
        if (object != nullptr) {
            slot_ = object->Slot();
            serial_ = object->Serial();
        }
    }
    RefBase(const RefBase& other) : slot_(other.slot_), serial_(other.serial_) { NoteCopy(); }
    RefBase& operator=(const RefBase& other) {
        slot_ = other.slot_;
        serial_ = other.serial_;
        NoteCopy();
        return *this;
    }
    ~RefBase() {
        if (CopyContext* context = CopyContext::Active()) context->Forget(this);
    }

    Object* GetObject() const { return ObjectTable::Resolve(slot_, serial_); }
    bool IsAlive() const { return GetObject() != nullptr; }
    // True for a Ref that was never set, as opposed to one whose target died.
    bool IsUnset() const { return slot_ == 0; }

    friend bool operator==(const RefBase& a, const RefBase& b) {
        const bool aliveA = a.IsAlive();
        const bool aliveB = b.IsAlive();
        if (!aliveA || !aliveB) return aliveA == aliveB;
        return a.slot_ == b.slot_ && a.serial_ == b.serial_;
    }

protected:
    void Assign(const Object* object) {
        slot_ = object != nullptr ? object->Slot() : 0;
        serial_ = object != nullptr ? object->Serial() : 0;
    }

private:
    friend class CopyContext;
    void NoteCopy() {
        if (slot_ == 0) return;
        if (CopyContext* context = CopyContext::Active()) context->Note(this);
    }

    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(AsObject(target)) {}
    Ref(T& target) : RefBase(AsObject(&target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other) {}

    // Null when the target is gone.
    T* Get() const {
        Object* object = GetObject();
        if (object == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    static const Object* AsObject(T* target) {
        if (target == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }
};

}  // namespace engine
