#pragma once
// Named entry points of a conversation (Checkpoint) and the nodes that report
// reaching one (SaveCheckpoint). A show may start at a checkpoint by its Key;
// quest villagers resume at the last key reported.

#include <string>

#include "dialogue/dialogue_flow.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Checkpoint : public DialogueFlow {
public:
    void SetFlow(DialogueFlow* target) { TargetFlow = target; }
    void ClearFlow() { TargetFlow = nullptr; }

    std::string Key = "Checkpoint_Key";
    // Where the flow goes on; a show starts only at a Dialogue target.
    engine::Ref<DialogueFlow> TargetFlow;
    engine::Vector2 position;
};

class SaveCheckpoint : public DialogueFlow {
public:
    // The key reported and, with Continue, the Checkpoint where the flow goes on.
    std::string TargetCheckpoint = "Checkpoint_Key";
    // False ends the flow after the report.
    bool Continue = false;
    engine::Vector2 position;
};

}  // namespace Ondravex::Dialogue
