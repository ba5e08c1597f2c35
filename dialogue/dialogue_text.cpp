/*
 * Sets and clears the links of a spoken line and keeps its list of mark links matched to its text.
 * Connecting a mark goes through ClearConnection, so at most one target is set afterwards.
 * CheckVariables reads the marks through ExtractVariables and works out both lists of changes
 * before it reports or applies them.
 */
#include "dialogue/dialogue_text.hpp"

#include <algorithm>

#include "dialogue/decorators.hpp"
#include "engine/text/regex.hpp"

namespace Ondravex::Dialogue {

void DialogueTextVariable::Connect(const Actor::NodeView& view) {
    ClearConnection();
    TargetActor = view.actor;
    ConnectionGUID = view.guid;
}

void DialogueTextVariable::Connect(const Variable::NodeView& view) {
    ClearConnection();
    TargetVariable = view.variable;
    ConnectionGUID = view.guid;
}

void DialogueTextVariable::ClearConnection() {
    TargetActor = nullptr;
    TargetVariable = nullptr;
    ConnectionGUID.clear();
}

void DialogueText::SetActor(const Actor::NodeView& view) {
    Actor = view.actor;
    ActorConnectionGUID = view.guid;
}

void DialogueText::ClearActor() {
    Actor = nullptr;
    ActorConnectionGUID.clear();
}

template <class T>
bool DialogueText::HasConnection() const {
    for (const DecoratorFlow* decorator = DecorateFlow.Get(); decorator != nullptr;
         decorator = NextDecorator(*decorator))
        if (dynamic_cast<const T*>(decorator) != nullptr) return true;
    return false;
}

// The template body is in this source file, so other sources can link only against the types
// instantiated here; a check for another decorator type needs its own line.
template bool DialogueText::HasConnection<Animate>() const;
template bool DialogueText::HasConnection<Rotate>() const;

std::vector<std::string> DialogueText::ExtractVariables(std::string_view text) {
    static const engine::Regex mark(R"(@(?<label>\w+)\b)", engine::RegexOptions::IgnoreCase);
    std::vector<std::string> names;
    // Only the word after the at sign is captured, so "@Gift.price and @Gift" gives the one name
    // "Gift".
    mark.ForEachMatch(text, [&](const engine::RegexMatch& match) {
        const std::string_view name = match.Group("label");
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    });
    return names;
}

void DialogueText::CheckVariables(const std::function<void(const Links&)>& newVariables,
                                  const std::function<void(const Links&)>& removedVariables) {
    const std::vector<std::string> names = ExtractVariables(Text);
    const auto marked = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    Links removed;
    for (const DialogueTextVariable& link : Variables)
        if (!marked(link.Name)) removed.push_back(link);
    Links added;
    for (const std::string& name : names) {
        const bool linked =
            std::any_of(Variables.begin(), Variables.end(),
                        [&](const DialogueTextVariable& link) { return link.Name == name; });
        if (!linked)
            added.push_back(DialogueTextVariable{
                .Name = name, .TargetActor = {}, .TargetVariable = {}, .ConnectionGUID = {}});
    }
    // Both callbacks run before Variables changes and receive copies. With links A and B and the
    // text "@B @C", they are told A and then C, and the list ends as B, C, with B keeping its
    // target.
    if (removedVariables) removedVariables(removed);
    if (newVariables) newVariables(added);
    std::erase_if(Variables, [&](const DialogueTextVariable& link) { return !marked(link.Name); });
    Variables.insert(Variables.end(), added.begin(), added.end());
}

}  // namespace Ondravex::Dialogue
