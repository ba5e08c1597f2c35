#pragma once
// The registry of single objects: a manager, a controller or a saved record
// registers itself once, and any other code fetches it by its class. Entries
// are keyed by the simple class name and are replaced, never removed.
//
// An entry is a Ref: it keeps answering Has after its object is gone (a
// scene change), and Get then answers null. Records of the record set are
// engine objects too, owned by their set, so they are held the same way.

#include <functional>
#include <string>
#include <type_traits>

#include "engine/object/object.hpp"
#include "engine/object/type_name.hpp"

class Instance {
public:
    // Under the simple name of the object's run-time class. Every operation
    // throws OndravexException while the game is not running.
    static void Set(const engine::Object& target);
    // Under the simple name of T, so a subclass can stand in for its base.
    template <class T>
    static void Set(const std::type_identity_t<T>& target);

    // The entry under T's name as a T: null when its object is gone or is not
    // a T. Throws std::out_of_range when nothing was ever registered under that
    // name. The pointer is for the current call only.
    template <class T>
    static T* Get();
    // The same look-up, handed to the callback before this returns; on
    // std::out_of_range the callback is not called.
    template <class T>
    static void Get(const std::function<void(T*)>& callback);

    // True when an entry exists under the name, whatever it now holds.
    template <class T>
    static bool Has();
    static bool Has(const engine::Object& checkObject);

private:
    static void Store(const std::string& key, const engine::Object& target);
    static engine::Object* Find(const std::string& key, const char* refusal);
    static bool Contains(const std::string& key);
    static void RefuseOutsidePlay(const char* message);

    template <class T>
    static const std::string& KeyOf() {
        return engine::SimpleTypeName<std::remove_cv_t<T>>();
    }
};

// --- templates ---------------------------------------------------------------

template <class T>
void Instance::Set(const std::type_identity_t<T>& target) {
    static_assert(std::is_base_of_v<engine::Object, T>, "only engine objects are registered");
    RefuseOutsidePlay("Cant set instance outside playmode!");
    Store(KeyOf<T>(), target);
}

template <class T>
T* Instance::Get() {
    // A dead entry answers null, not its destroyed object: no caller could use that safely.
    engine::Object* object = Find(KeyOf<T>(), "Cant get instance outside playmode!");
    return object == nullptr ? nullptr : dynamic_cast<T*>(object);
}

template <class T>
void Instance::Get(const std::function<void(T*)>& callback) {
    T* found = Get<T>();
    if (callback) callback(found);
}

template <class T>
bool Instance::Has() {
    RefuseOutsidePlay("Cant check instance outside playmode!");
    return Contains(KeyOf<T>());
}
