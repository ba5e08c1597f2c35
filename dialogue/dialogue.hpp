#pragma once
// A dialogue node: lines spoken in list order, then the ways on. A line's
// place in Texts is its text index and a choice's place in Choices its choice
// index; the localization look-ups take them with the dialogue's ID.

#include <cstdint>
#include <vector>

#include "dialogue/dialogue_flow.hpp"
#include "dialogue/dialogue_text.hpp"
#include "dialogue/dialogue_types.hpp"
#include "engine/math/vector2.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

// One way on from a dialogue: a button when the dialogue offers several.
struct Choice {
    // Points the choice at a node; inputIndex matters only for a Condition:
    // 0 enters its true input, any other value its false input.
    void SetTarget(DialogueFlow* flow, int32_t inputIndex);
    void ClearTargets();
    bool Connected() const { return FlowTarget.IsAlive(); }

    engine::Ref<::Ondravex::Dialogue::Dialogue> Dialogue;  // back reference
    // Shown when no localized text exists.
    std::string Text = "Choice";
    engine::Ref<DialogueFlow> FlowTarget;
    int32_t TargetFlowInputIndex = 0;
};

class Dialogue : public DialogueFlow {
public:
    // A new dialogue holds one new choice, then one new line, both pointing back at it.
    Dialogue();

    // Append a new choice or line that points back at this dialogue; the
    // reference holds until the list changes.
    Choice& CreateChoice();
    DialogueText& CreateText();
    // Remove that very choice or line; one of another dialogue changes nothing.
    void RemoveChoice(const Choice& choice);
    void RemoveText(const DialogueText& text);

    // The dialogue's number in its conversation, given by the editor.
    int32_t ID = 0;
    engine::Vector2 Position;
    DialogueActorType ActorType = DialogueActorType::SingleActor;
    std::vector<Choice> Choices;
    std::vector<DialogueText> Texts;
};

}  // namespace Ondravex::Dialogue
