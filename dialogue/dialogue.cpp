/*
 * Fills and trims a dialogue's lists of choices and lines, pointing each created entry back at its
 * dialogue.
 */
#include "dialogue/dialogue.hpp"

namespace Ondravex::Dialogue {

void Choice::SetTarget(DialogueFlow* flow, int32_t inputIndex) {
    FlowTarget = flow;
    TargetFlowInputIndex = inputIndex;
}

void Choice::ClearTargets() {
    // TargetFlowInputIndex keeps its old value; SetTarget writes both together.
    FlowTarget = nullptr;
}

Dialogue::Dialogue() {
    CreateChoice();
    CreateText();
}

Choice& Dialogue::CreateChoice() {
    Choice& choice = Choices.emplace_back();
    choice.Dialogue = this;
    return choice;
}

DialogueText& Dialogue::CreateText() {
    DialogueText& text = Texts.emplace_back();
    text.Dialogue = this;
    return text;
}

void Dialogue::RemoveChoice(const Choice& choice) {
    // Matched by address, not content. Afterwards the caller's reference no longer names the
    // removed choice.
    std::erase_if(Choices, [&](const Choice& entry) { return &entry == &choice; });
}

void Dialogue::RemoveText(const DialogueText& text) {
    std::erase_if(Texts, [&](const DialogueText& entry) { return &entry == &text; });
}

}  // namespace Ondravex::Dialogue
