#pragma once
// What the engine knows of a component class: its simple name, its execution
// order, which per-frame callbacks it overrides (so an idle component costs
// nothing per frame), and how to copy it for Instantiate. Built once per
// class, the first time a component of it is added.

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Component;
class Behaviour;

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    bool isBehaviour = false;
    bool hasFixedUpdate = false;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasOnGUI = false;
    // Null for a class that cannot be copied.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

std::string ComponentTypeName(const std::type_info& type);

// A class declares its order with `static constexpr int kExecutionOrder = -100;`
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace engine
