#pragma once
// A behaviour that writes each lifecycle callback it receives into a shared
// journal as "<label>.<Callback>", so a test can assert a whole order at once.

#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"

namespace testing_support {

using Journal = std::vector<std::string>;

template <int Order = 0>
class RecorderAt : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = Order;

    RecorderAt() = default;
    RecorderAt(Journal& j, std::string l) : journal(&j), label(std::move(l)) {}

    Journal* journal = nullptr;
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* callback) {
        if (journal != nullptr) journal->push_back(label + "." + callback);
    }
};

using Recorder = RecorderAt<0>;

}  // namespace testing_support
