/*
 * Keeps one reference per run-time type name in a map shared by the whole program. Set, Has and
 * Find throw outside play before they touch the map; Store and Contains make no such test
 * themselves.
 */
#include "core/instance.hpp"

#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

#include "core/ondravex_exception.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/object/ref.hpp"

namespace {

std::unordered_map<std::string, engine::RefBase>& Instances() {
    static std::unordered_map<std::string, engine::RefBase> instances;
    return instances;
}

const engine::StaticReset kResetInstances([] { Instances().clear(); });

}  // namespace

void Instance::Set(const engine::Object& target) {
    RefuseOutsidePlay("Cant set instance outside playmode!");
    Store(engine::SimpleTypeName(typeid(target)), target);
}

// Only the type name is compared, so another object of the same type also gives true.
bool Instance::Has(const engine::Object& checkObject) {
    RefuseOutsidePlay("Cant check instance outside playmode!");
    return Contains(engine::SimpleTypeName(typeid(checkObject)));
}

void Instance::Store(const std::string& key, const engine::Object& target) {
    // A second object under the same key replaces the first, so the last one set wins.
    Instances().insert_or_assign(key, engine::RefBase(&target));
}

engine::Object* Instance::Find(const std::string& key, const char* refusal) {
    // Tested before the lookup, so outside play the caller's own message is thrown even when the
    // key is missing too.
    RefuseOutsidePlay(refusal);
    const auto found = Instances().find(key);
    if (found == Instances().end()) {
        throw std::out_of_range("No instance is registered under \"" + key + "\"");
    }
    return found->second.GetObject();
}

bool Instance::Contains(const std::string& key) {
    return Instances().contains(key);
}

void Instance::RefuseOutsidePlay(const char* message) {
    if (!engine::Application::isPlaying()) throw Ondravex::Exceptions::OndravexException(message);
}
