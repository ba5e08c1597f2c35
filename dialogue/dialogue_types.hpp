#pragma once
// The enumerations of the conversation model. Their numbers are how content
// files write them and must not change.

#include <cstdint>

namespace Ondravex::Dialogue {

enum class ActionType : int32_t {
    Spawn = 0,
    GiveItem = 1,
    TakeItem = 2,
    GiveMoney = 3,
    TakeMoney = 4,
    HoldItem = 5,
    UnholdItem = 6,
    Custom = 7,
};

enum class ConditionType : int32_t {
    HaveItem = 0,
    HaveMoney = 1,
    HoldingItem = 2,
    Custom = 3,
};

enum class AnimationType : int32_t {
    Idle = 0,
    Dialogue = 1,
    Asking = 2,
    Angry = 3,
    Scared = 4,
    Surprised = 5,
    Thinking = 6,
    Nodded = 7,
    Headshake = 8,
    Frustrated = 9,
    Thankful = 10,
    Cry = 11,
};

enum class NextDialogueMode : int32_t {
    Click = 0,
    Delay = 1,
    DelayPlayerOnly = 2,
};

enum class VariableType : int32_t {
    String = 0,
    Number = 1,
    Item = 2,
    Bool = 3,
};

// Only the editor draws the two kinds differently.
enum class DialogueActorType : int32_t {
    SingleActor = 0,
    MultiActor = 1,
};

}  // namespace Ondravex::Dialogue
