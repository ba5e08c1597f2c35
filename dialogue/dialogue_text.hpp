#pragma once
// One spoken line of a dialogue, and the links of its "@name" marks. A mark
// shows the name of the actor or the value of the variable its link points
// at; the editor keeps the links in step with the marks (CheckVariables).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/actor.hpp"
#include "dialogue/dialogue_flow.hpp"
#include "dialogue/variable.hpp"
#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class Dialogue;

// The link of one "@name" mark. An actor link wins over a variable link.
struct DialogueTextVariable {
    // Each clears both targets and the guid, then links the one view.
    void Connect(const Actor::NodeView& view);
    void Connect(const Variable::NodeView& view);
    void ClearConnection();
    bool Connected() const { return TargetActor.IsAlive() || TargetVariable.IsAlive(); }

    // The mark's name, without the at sign.
    std::string Name;
    engine::Ref<Actor> TargetActor;
    engine::Ref<Variable> TargetVariable;
    // guid of the linked editor view.
    std::string ConnectionGUID;
};

struct DialogueText {
    using Links = std::vector<DialogueTextVariable>;

    void SetActor(const Actor::NodeView& view);
    void ClearActor();
    void SetDecorator(DecoratorFlow* decorator) { DecorateFlow = decorator; }
    void ClearDecorator() { DecorateFlow = nullptr; }
    bool HasDecorator() const { return DecorateFlow.IsAlive(); }
    // Whether the decorator chain from DecorateFlow holds a T (Animate or
    // Rotate). The chain must not loop; the content loader cuts loops.
    template <class T>
    bool HasConnection() const;

    // The distinct names of the "@name" marks of a text, in order of first
    // appearance. Marks are found in any letter case but names compare
    // exactly, so "@Gift" and "@gift" are two names.
    static std::vector<std::string> ExtractVariables(std::string_view text);
    // Brings Variables in line with the marks of Text: tells removedVariables
    // the links whose name is no longer marked (in list order), then
    // newVariables a new link for each marked name no link carries (in mark
    // order), then drops the former and appends the latter. Either callback
    // may be empty.
    void CheckVariables(const std::function<void(const Links&)>& newVariables,
                        const std::function<void(const Links&)>& removedVariables);

    engine::Ref<::Ondravex::Dialogue::Dialogue> Dialogue;  // back reference
    // In the authoring language; may hold "@name" marks and the word PLAYER.
    std::string Text = "Lorem Ipsum?";
    // None: the speaker of the line before speaks this one too.
    engine::Ref<::Ondravex::Dialogue::Actor> Actor;
    // First decorator of this line's chain.
    engine::Ref<DecoratorFlow> DecorateFlow;
    // guid of the actor's editor view the link was drawn from.
    std::string ActorConnectionGUID;
    Links Variables;
};

}  // namespace Ondravex::Dialogue
