/*
 * Loads conversation files into the asset registry before the first scene. For each file a
 * FileReader builds the nodes first, noting who owns each guid and keeping the links as unresolved
 * guids. Once the whole file is read, the links are turned into references, so a node may link to
 * one that stands later in the file. Decorator chains are then checked for loops and cut where one
 * closes. Bad entries and links are reported and left out, while the rest of the conversation
 * still loads.
 */
#include "dialogue/conversation_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "dialogue/conversation.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/assets/assets.hpp"
#include "engine/assets/content_file.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/content_reader.hpp"
#include "engine/log/log.hpp"
#include "storage/item.hpp"

namespace Ondravex::Dialogue {

namespace {

using engine::ContentReader;

// Items load before the splash screen, so they stand when conversations do.
const engine::StartupHook kLoad(engine::StartupPhase::BeforeFirstSceneLoad,
                                [] { ConversationContent::Load(); });

// Gives bare file names, which Load joins to the folder again. An empty content path gives an
// empty list without a log entry; a missing folder is logged.
std::vector<std::filesystem::path> ConversationFiles() {
    const std::filesystem::path folder = engine::ContentPath(ConversationContent::kFolder);
    if (folder.empty()) return {};
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        engine::Log::Error(
            fmt::format("{}: no such folder in the content folder", ConversationContent::kFolder));
        return {};
    }
    std::vector<std::filesystem::path> names;
    // Given an error code, the iterator's constructor does not throw when the folder cannot be
    // opened; the loop then has nothing to visit.
    for (const auto& file : std::filesystem::directory_iterator(folder, error))
        if (file.is_regular_file(error) && file.path().extension() == ".json")
            names.push_back(file.path().filename());
    // Directory iteration has no defined order; sorting makes the load order and the log the same
    // on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

// What a guid of the file names.
struct Owner {
    // One of the four pointers is set for a guid and the others stay null. The assign functions
    // rely on this: a null in the field they read means the guid names the wrong kind of thing.
    DialogueFlow* flow = nullptr;
    DecoratorFlow* decorator = nullptr;
    Actor* actor = nullptr;
    Variable* variable = nullptr;

    // Words the owner for the report of a mismatched link. A dynamic_cast of null gives null, so a
    // decorator falls through the flow tests to the last two answers.
    std::string Describe() const {
        if (actor != nullptr) return fmt::format("a view of the actor \"{}\"", actor->Name);
        if (variable != nullptr) return fmt::format("a view of the variable \"{}\"", variable->Key);
        if (dynamic_cast<const Dialogue*>(flow) != nullptr) return "a Dialogue";
        if (dynamic_cast<const Action*>(flow) != nullptr) return "an Action";
        if (dynamic_cast<const Condition*>(flow) != nullptr) return "a Condition";
        if (dynamic_cast<const Checkpoint*>(flow) != nullptr) return "a Checkpoint";
        if (dynamic_cast<const SaveCheckpoint*>(flow) != nullptr) return "a SaveCheckpoint";
        if (dynamic_cast<const Animate*>(decorator) != nullptr) return "an Animate";
        // ReadList is used with two decorator classes, so what is not an Animate here is a Rotate.
        return "a Rotate";
    }
};

// A link read from the file, resolved once every node is known. `assign`
// answers false when the guid's owner is not of the kind the link takes.
struct Link {
    // A copy of the entry's reader, kept so that a link that fails later is still reported at its
    // own place in the file.
    ContentReader reader;
    std::string member;
    std::string guid;
    // A view, not a copy: callers pass string literals, which outlive the link.
    std::string_view expected;
    // Holds a reference to the field it fills, so that field must keep its address until Resolve
    // has run.
    std::function<bool(const Owner&)> assign;
};

template <class E>
bool ReadEnum(ContentReader& entry, std::string_view member, E& value, int32_t count) {
    // The current value is the default, so a member left out changes nothing. The count is
    // exclusive: with 4, the numbers 0 to 3 pass and 4 fails the entry.
    const auto number = entry.Optional<int32_t>(member, static_cast<int32_t>(value));
    // An entry that has already failed stops here with its value unchanged, and no range message
    // is added.
    if (!entry.Ok()) return false;
    if (number < 0 || number >= count) {
        entry.Fail(member,
                   fmt::format("expected a number from 0 to {}, found {}", count - 1, number));
        return false;
    }
    value = static_cast<E>(number);
    return true;
}

// A position left out keeps what the object was made with, such as -115, 0 for the start node. One
// that is present must give both x and y.
void ReadPosition(ContentReader& entry, std::string_view member, engine::Vector2& position) {
    if (!entry.Has(member)) return;
    ContentReader value = entry.Child(member);
    position.x = value.Required<float>("x");
    position.y = value.Required<float>("y");
    if (value.Ok()) value.ReportUnknownMembers();
}

void ReadString(ContentReader& entry, std::string_view member, std::string& value) {
    // The string serves as its own default, so a member left out keeps the text the object was
    // made with.
    value = entry.Optional<std::string>(member, value);
}

// Stacks name their item by key; a key no item has leaves the stack empty.
void ReadItems(ContentReader& entry, std::string_view member, ItemList& items) {
    // Leaving the member out and giving an empty array differ: a new action keeps its one empty
    // stack in the first case and ends with no stacks in the second.
    if (!entry.Has(member)) return;
    ItemList read;
    for (ContentReader stack : entry.Array(member)) {
        ItemCollection collection;
        const auto key = stack.Optional<std::string>("Item", {});
        collection.Count = stack.Optional<int32_t>("Count", 0);
        // Drops this stack alone; the ones before and after it are still read.
        if (!stack.Ok()) continue;
        stack.ReportUnknownMembers();
        if (!key.empty()) {
            collection.Item = engine::Assets::Find<Storage::Item>(key);
            // The stack is kept even so. A Count of 3 under an unknown key gives a stack with
            // Count 3 and no item, and the stacks after it keep their positions.
            if (!collection.Item)
                stack.Report("Item", fmt::format("no item has the key \"{}\"", key));
        }
        read.push_back(collection);
    }
    items = std::move(read);
}

// Serves one file and one call of Read: its tables fill up during the read and are not emptied.
// The conversation must outlive it, since the pending links write straight into its nodes.
class FileReader {
public:
    FileReader(const engine::ContentFile& file, Conversation& conversation)
        : root_(file.Reader()), conversation_(conversation) {}

    // The order of the lists does not matter for links, which wait until the end. It does decide
    // who keeps a guid used twice: an actor view is read before the dialogues, so it wins over a
    // dialogue with the same guid.
    void Read() {
        ReadActors();
        ReadVariables();
        ReadList<Dialogue>("Dialogues", conversation_.Dialogues, &FileReader::ReadDialogue);
        ReadList<Action>("Actions", conversation_.Actions, &FileReader::ReadAction);
        ReadList<Condition>("Conditions", conversation_.Conditions, &FileReader::ReadCondition);
        ReadList<Checkpoint>("Checkpoints", conversation_.Checkpoints, &FileReader::ReadCheckpoint);
        ReadList<SaveCheckpoint>("SaveCheckpoints", conversation_.SaveCheckpoints,
                                 &FileReader::ReadSaveCheckpoint);
        ReadList<Animate>("Animates", conversation_.Animates, &FileReader::ReadAnimate);
        ReadList<Rotate>("Rotates", conversation_.Rotates, &FileReader::ReadRotate);
        ReadPosition(root_, "StartNodePosition", conversation_.StartNodePosition);
        Conversation& conversation = conversation_;
        // Stricter than the other flow links: another kind of flow node has a flow pointer too,
        // but the cast gives null, so the entry stays empty and the link is reported.
        links_.push_back(LinkTo(root_, "EntryDialogue", "a Dialogue", [&](const Owner& owner) {
            auto* dialogue = dynamic_cast<Dialogue*>(owner.flow);
            conversation.EntryDialogue = dialogue;
            return dialogue != nullptr;
        }));
        // The call takes no list of names, so it has to follow the reads of the root's members.
        root_.ReportUnknownMembers();
        for (const Link& link : links_) Resolve(link);
        // Has to follow the resolving: until then the NextFlow references are still empty and no
        // loop could be seen.
        CutDecoratorLoops();
    }

private:
    using Pending = std::vector<Link>;

    // Reads the guid of a link; a member left out or empty is no link.
    Link LinkTo(ContentReader& entry, std::string_view member, std::string_view expected,
                std::function<bool(const Owner&)> assign) {
        return Link{.reader = entry,
                    .member = std::string(member),
                    .guid = entry.Optional<std::string>(member, {}),
                    .expected = expected,
                    .assign = std::move(assign)};
    }

    void Resolve(const Link& link) {
        // No link was given, which is allowed, so nothing is reported.
        if (link.guid.empty()) return;
        const auto found = owners_.find(link.guid);
        // The link is const here, and reporting needs a reader that can be changed, hence the
        // copy.
        ContentReader reader = link.reader;
        if (found == owners_.end()) {
            reader.Report(link.member,
                          fmt::format("no node or view has the guid \"{}\"", link.guid));
            return;
        }
        // The assign function writes its target even on a mismatch, but then it writes null. If an
        // action's NextFlow names an actor view, owner.flow is null, so NextFlow stays empty and
        // the report says that the guid names a view of that actor, not a flow node.
        if (!link.assign(found->second.owner))
            reader.Report(link.member, fmt::format("the guid \"{}\" names {}, not {}", link.guid,
                                                   found->second.owner.Describe(), link.expected));
    }

    void Own(ContentReader& entry, std::string_view member, const std::string& guid,
             const Owner& owner) {
        // The node itself still loads and can link onwards; it just gets no place in the guid
        // table.
        if (guid.empty()) {
            entry.Report(member, "an empty guid: nothing can link to this");
            return;
        }
        // try_emplace leaves an existing entry alone, so the first owner keeps the guid. The later
        // node still loads, but links with that guid lead to the first one, whose path goes into
        // the report.
        const auto [at, added] = owners_.try_emplace(guid, Named{owner, entry.Path()});
        if (!added)
            entry.Report(member, fmt::format("the guid \"{}\" is already used by {}", guid,
                                             at->second.path));
    }

    // A node of a list: read whole, and only then kept, with its guid and links.
    template <class T>
    void ReadList(std::string_view member, std::vector<std::unique_ptr<T>>& list,
                  void (FileReader::*read)(ContentReader&, T&, Pending&)) {
        if (!root_.Has(member)) return;
        for (ContentReader entry : root_.Array(member)) {
            // Each node has its own heap allocation, so its address holds while the list grows and
            // when the pointer is moved into it. The guid table and the pending links depend on
            // that.
            auto node = std::make_unique<T>();
            node->guid = entry.Required<std::string>("guid");
            // Collected apart from links_, because the assign functions point into this node. When
            // the node is rejected they are dropped with it; in links_ they would write into freed
            // memory during Resolve.
            Pending links;
            (this->*read)(entry, *node, links);
            if (!entry.Ok()) continue;
            entry.ReportUnknownMembers();
            Owner owner;
            // Chosen at compile time, since a flow node's pointer does not convert to a
            // decorator's. Decorators are also listed with their readers for the loop check.
            if constexpr (std::is_base_of_v<DialogueFlow, T>) {
                owner.flow = node.get();
            } else {
                owner.decorator = node.get();
                decorators_.emplace_back(node.get(), entry);
            }
            // Comes after the Ok check, so the guid of a rejected node stays free and no owner
            // points to a destroyed node.
            Own(entry, "guid", node->guid, owner);
            links_.insert(links_.end(), std::make_move_iterator(links.begin()),
                          std::make_move_iterator(links.end()));
            list.push_back(std::move(node));
        }
    }

    // The editor views of an actor or a variable; their guids are owned once
    // the record is known to load.
    template <class T>
    std::vector<ContentReader> ReadViews(ContentReader& entry, T& record) {
        if (!entry.Has("Nodes")) return {};
        std::vector<ContentReader> views = entry.Array("Nodes");
        for (ContentReader& view : views) {
            typename T::NodeView& node = record.CreateNode();
            node.guid = view.Required<std::string>("guid");
            ReadPosition(view, "position", node.position);
            if (view.Ok()) view.ReportUnknownMembers();
        }
        return views;
    }

    void ReadActors() {
        if (!root_.Has("Actors")) return;
        for (ContentReader entry : root_.Array("Actors")) {
            auto actor = std::make_unique<Actor>();
            ReadString(entry, "Name", actor->Name);
            std::vector<ContentReader> views = ReadViews(entry, *actor);
            // A failed actor is destroyed here, before its views enter the guid table; later links
            // to them are reported as unknown guids.
            if (!entry.Ok()) continue;
            entry.ReportUnknownMembers();
            // Several views may lead to the same actor: with two drawings, both guids get an owner
            // holding the same pointer.
            for (std::size_t i = 0; i < actor->Nodes.size(); ++i)
                Own(views[i], "guid", actor->Nodes[i].guid, Owner{.actor = actor.get()});
            conversation_.Actors.push_back(std::move(actor));
        }
    }

    void ReadVariables() {
        if (!root_.Has("Variables")) return;
        for (ContentReader entry : root_.Array("Variables")) {
            auto variable = std::make_unique<Variable>();
            ReadString(entry, "Key", variable->Key);
            // Takes the numbers 0 to 3; another number fails the entry, and the variable is
            // dropped at the Ok check below.
            ReadEnum(entry, "Type", variable->Type, 4);
            ReadString(entry, "StringValue", variable->StringValue);
            variable->NumValue = entry.Optional<int32_t>("NumValue", variable->NumValue);
            ReadItems(entry, "ItemValue", *variable->ItemValue);
            variable->BoolValue = entry.Optional<bool>("BoolValue", variable->BoolValue);
            std::vector<ContentReader> views = ReadViews(entry, *variable);
            // As with actors, the check stands before the guids are registered, so the table holds
            // no pointer to a variable that was dropped.
            if (!entry.Ok()) continue;
            entry.ReportUnknownMembers();
            for (std::size_t i = 0; i < variable->Nodes.size(); ++i)
                Own(views[i], "guid", variable->Nodes[i].guid, Owner{.variable = variable.get()});
            conversation_.Variables.push_back(std::move(variable));
        }
    }

    // Builds the assign function for links that take a flow node of whatever class. The lambda
    // keeps a reference to the target, so the target must not move before Resolve.
    static std::function<bool(const Owner&)> FlowInto(engine::Ref<DialogueFlow>& target) {
        return [&target](const Owner& owner) {
            target = owner.flow;
            return owner.flow != nullptr;
        };
    }

    // The same for decorators. An action's guid has a null decorator, so a text's DecorateFlow
    // cannot end up on a flow node.
    static std::function<bool(const Owner&)> DecoratorInto(engine::Ref<DecoratorFlow>& target) {
        return [&target](const Owner& owner) {
            target = owner.decorator;
            return owner.decorator != nullptr;
        };
    }

    // The link is drawn from a view but ends at the actor itself; which view it was stays known
    // through the guid string stored beside it.
    static std::function<bool(const Owner&)> ActorInto(engine::Ref<Actor>& target) {
        return [&target](const Owner& owner) {
            target = owner.actor;
            return owner.actor != nullptr;
        };
    }

    // The counterpart for variables: a view's guid leads to the variable it shows.
    static std::function<bool(const Owner&)> VariableInto(engine::Ref<Variable>& target) {
        return [&target](const Owner& owner) {
            target = owner.variable;
            return owner.variable != nullptr;
        };
    }

    void ReadDialogue(ContentReader& entry, Dialogue& dialogue, Pending& links) {
        dialogue.ID = entry.Optional<int32_t>("ID", dialogue.ID);
        ReadPosition(entry, "Position", dialogue.Position);
        // Takes 0 or 1.
        ReadEnum(entry, "ActorType", dialogue.ActorType, 2);
        // The lists are read in full before any link is taken, so the links
        // may point into them: nothing is added afterwards.
        if (entry.Has("Texts")) {
            std::vector<ContentReader> texts = entry.Array("Texts");
            // Drops the texts the dialogue was made with, so the count matches the file. When
            // Texts is left out, they stay.
            dialogue.Texts.clear();
            // With three texts, CreateText runs three times before Texts[0] is filled. Creating
            // and filling in turn could move the vector's elements and leave the links of earlier
            // texts pointing at old storage.
            for (std::size_t i = 0; i < texts.size(); ++i) dialogue.CreateText();
            for (std::size_t i = 0; i < texts.size(); ++i)
                ReadText(texts[i], dialogue.Texts[i], links);
        }
        if (entry.Has("Choices")) {
            std::vector<ContentReader> choices = entry.Array("Choices");
            dialogue.Choices.clear();
            // Same order as for the texts, for the same reason: the link added below refers to
            // choice.FlowTarget inside the vector.
            for (std::size_t i = 0; i < choices.size(); ++i) dialogue.CreateChoice();
            for (std::size_t i = 0; i < choices.size(); ++i) {
                ContentReader& reader = choices[i];
                Choice& choice = dialogue.Choices[i];
                ReadString(reader, "Text", choice.Text);
                // Stored as read, without a check against the inputs of the target, which is not
                // known yet.
                choice.TargetFlowInputIndex =
                    reader.Optional<int32_t>("TargetFlowInputIndex", choice.TargetFlowInputIndex);
                links.push_back(
                    LinkTo(reader, "FlowTarget", "a flow node", FlowInto(choice.FlowTarget)));
                if (reader.Ok()) reader.ReportUnknownMembers();
            }
        }
    }

    void ReadText(ContentReader& entry, DialogueText& text, Pending& links) {
        ReadString(entry, "Text", text.Text);
        // The member is read twice, here as the plain guid and below as a link. The string
        // therefore keeps the file's value even when the link cannot be resolved and Actor stays
        // empty.
        ReadString(entry, "ActorConnectionGUID", text.ActorConnectionGUID);
        links.push_back(
            LinkTo(entry, "ActorConnectionGUID", "an actor view", ActorInto(text.Actor)));
        links.push_back(
            LinkTo(entry, "DecorateFlow", "a decorator", DecoratorInto(text.DecorateFlow)));
        if (entry.Has("Variables")) {
            std::vector<ContentReader> marks = entry.Array("Variables");
            // Sized once before the loop, because the lambdas below capture elements of this
            // vector by reference.
            text.Variables.resize(marks.size());
            for (std::size_t i = 0; i < marks.size(); ++i) {
                ContentReader& reader = marks[i];
                DialogueTextVariable& mark = text.Variables[i];
                mark.Name = reader.Required<std::string>("Name");
                ReadString(reader, "ConnectionGUID", mark.ConnectionGUID);
                links.push_back(LinkTo(reader, "ConnectionGUID", "an actor or variable view",
                                       [&mark](const Owner& owner) {
                                           // The one link that takes two kinds of owner. Both
                                           // fields are written, so the one that does not apply
                                           // becomes null, and the link fails when neither
                                           // applies.
                                           mark.TargetActor = owner.actor;
                                           mark.TargetVariable = owner.variable;
                                           return owner.actor != nullptr ||
                                                  owner.variable != nullptr;
                                       }));
                if (reader.Ok()) reader.ReportUnknownMembers();
            }
        }
        if (entry.Ok()) entry.ReportUnknownMembers();
    }

    void ReadAction(ContentReader& entry, Action& action, Pending& links) {
        ReadString(entry, "Key", action.Key);
        // Takes the numbers 0 to 7.
        ReadEnum(entry, "Type", action.Type, 8);
        action.Amount = entry.Optional<int32_t>("Amount", action.Amount);
        ReadItems(entry, "Item", action.Item);
        ReadPosition(entry, "position", action.position);
        // Kept as text and also resolved as a link, like the actor guid of a text.
        ReadString(entry, "variableGuid", action.variableGuid);
        links.push_back(
            LinkTo(entry, "variableGuid", "a variable view", VariableInto(action.Variable)));
        links.push_back(LinkTo(entry, "NextFlow", "a flow node", FlowInto(action.NextFlow)));
    }

    void ReadConnection(ContentReader& entry, std::string_view member, FlowConnection& connection,
                        Pending& links) {
        // Without the member the connection stays unconnected and adds no link.
        if (!entry.Has(member)) return;
        ContentReader reader = entry.Child(member);
        // The index is stored now and the target during Resolve; Connect would need both at once.
        connection.FlowInputIndex =
            reader.Optional<int32_t>("FlowInputIndex", connection.FlowInputIndex);
        links.push_back(
            LinkTo(reader, "FlowTarget", "a flow node", FlowInto(connection.FlowTarget)));
        if (reader.Ok()) reader.ReportUnknownMembers();
    }

    void ReadCondition(ContentReader& entry, Condition& condition, Pending& links) {
        // Takes the numbers 0 to 3.
        ReadEnum(entry, "Type", condition.Type, 4);
        // The two outputs are independent: a condition may have one of them, both or none.
        ReadConnection(entry, "TrueValidConnection", condition.TrueValidConnection, links);
        ReadConnection(entry, "FalseValidConnection", condition.FalseValidConnection, links);
        condition.Amount = entry.Optional<int32_t>("Amount", condition.Amount);
        ReadString(entry, "Key", condition.Key);
        ReadItems(entry, "Item", condition.Item);
        ReadString(entry, "variableGuid", condition.variableGuid);
        links.push_back(
            LinkTo(entry, "variableGuid", "a variable view", VariableInto(condition.Variable)));
        ReadPosition(entry, "position", condition.position);
    }

    void ReadCheckpoint(ContentReader& entry, Checkpoint& checkpoint, Pending& links) {
        ReadString(entry, "Key", checkpoint.Key);
        // Accepts whatever flow node the guid names, not just a Dialogue.
        links.push_back(
            LinkTo(entry, "TargetFlow", "a flow node", FlowInto(checkpoint.TargetFlow)));
        ReadPosition(entry, "position", checkpoint.position);
    }

    // The unused last parameter keeps the signature that ReadList expects. TargetCheckpoint is a
    // key and not a guid, so it adds no link, and a key without a matching checkpoint is not
    // reported here.
    void ReadSaveCheckpoint(ContentReader& entry, SaveCheckpoint& save, Pending&) {
        ReadString(entry, "TargetCheckpoint", save.TargetCheckpoint);
        save.Continue = entry.Optional<bool>("Continue", save.Continue);
        ReadPosition(entry, "position", save.position);
    }

    void ReadAnimate(ContentReader& entry, Animate& animate, Pending& links) {
        // Takes decorators alone, so a chain cannot lead back into the flow nodes.
        links.push_back(LinkTo(entry, "NextFlow", "a decorator", DecoratorInto(animate.NextFlow)));
        // Takes the numbers 0 to 11.
        ReadEnum(entry, "Type", animate.Type, 12);
        ReadPosition(entry, "position", animate.position);
    }

    // Shared by the rotating actors and the actor they turn to. Keeps the guid as text and queues
    // the link that fills Actor.
    void ReadActorConnection(ContentReader& reader, Rotate::ActorConnection& connection,
                             Pending& links) {
        ReadString(reader, "connectionGuid", connection.connectionGuid);
        links.push_back(
            LinkTo(reader, "connectionGuid", "an actor view", ActorInto(connection.Actor)));
        if (reader.Ok()) reader.ReportUnknownMembers();
    }

    void ReadRotate(ContentReader& entry, Rotate& rotate, Pending& links) {
        links.push_back(LinkTo(entry, "NextFlow", "a decorator", DecoratorInto(rotate.NextFlow)));
        if (entry.Has("RotatingActors")) {
            std::vector<ContentReader> actors = entry.Array("RotatingActors");
            // Gives the vector its final size before the links take references to its elements.
            rotate.RotatingActors.assign(actors.size(), Rotate::ActorConnection());
            for (std::size_t i = 0; i < actors.size(); ++i)
                ReadActorConnection(actors[i], rotate.RotatingActors[i], links);
        }
        if (entry.Has("TargetRotationActor")) {
            ContentReader target = entry.Child("TargetRotationActor");
            ReadActorConnection(target, rotate.TargetRotationActor, links);
        }
        ReadPosition(entry, "position", rotate.position);
    }

    // The runner walks a line's decorators to the end of the chain, so a
    // chain must end: the link that closes a loop is cut.
    void CutDecoratorLoops() {
        // No means not visited, OnWalk visited in the present walk, Done known to lead to an end.
        // The map creates missing entries with the value zero, which is No.
        enum class Seen { No, OnWalk, Done };
        std::map<const DecoratorFlow*, Seen> seen;
        for (auto& [start, reader] : decorators_) {
            std::vector<DecoratorFlow*> walk;
            // Follows one chain from its start. For first, second, third and back to second, the
            // walk holds three nodes when second turns up again as OnWalk; the link of third is
            // cleared, and the chain then ends at third.
            for (DecoratorFlow* at = start; at != nullptr; at = NextDecorator(*at)) {
                Seen& state = seen[at];
                // An earlier walk has covered the rest of this chain and cut its loop if it had
                // one, so chains that share a tail are not walked twice.
                if (state == Seen::Done) break;
                if (state == Seen::OnWalk) {
                    // The last node walked holds the link that closes the loop. The walk cannot be
                    // empty here, since a node becomes OnWalk just before it is pushed. A
                    // decorator linked to itself is its own closing node.
                    DecoratorFlow* closing = walk.back();
                    if (auto* animate = dynamic_cast<Animate*>(closing)) animate->ClearFlow();
                    if (auto* rotate = dynamic_cast<Rotate*>(closing)) rotate->ClearFlow();
                    // Reported at the entry whose link was cut, which may be another one than the
                    // entry the walk began at.
                    ReaderOf(closing).Report(
                        "NextFlow", fmt::format("the decorator chain loops back to \"{}\"; "
                                                "the link is cut",
                                                at->guid));
                    break;
                }
                state = Seen::OnWalk;
                walk.push_back(at);
            }
            // Must happen before the next start. A node left OnWalk would look like a loop to a
            // later chain that merely joins this one, and a good link would be cut.
            for (DecoratorFlow* node : walk) seen[node] = Seen::Done;
        }
    }

    ContentReader& ReaderOf(const DecoratorFlow* decorator) {
        // Expects a listed decorator and does not test for the end. That holds because ReadList
        // lists a decorator before it registers its guid, so one reached through a link is in the
        // list.
        return std::find_if(decorators_.begin(), decorators_.end(),
                            [&](const auto& entry) { return entry.first == decorator; })
            ->second;
    }

    struct Named {
        Owner owner;
        // Where the owner stands in the file, for the message about a second use of its guid.
        std::string path;
    };

    ContentReader root_;
    Conversation& conversation_;
    // Filled while the lists are read and looked up in Resolve, so a guid belongs to the whole
    // file and not to one list.
    std::map<std::string, Named, std::less<>> owners_;
    std::vector<Link> links_;
    // In reading order, Animates before Rotates, which is also the order in which the chains are
    // walked.
    std::vector<std::pair<DecoratorFlow*, ContentReader>> decorators_;
};

}  // namespace

// Returns how many conversations were added; files that are skipped do not count.
int ConversationContent::Load() {
    int added = 0;
    for (const std::filesystem::path& file : ConversationFiles()) {
        const std::optional<engine::ContentFile> content =
            engine::ContentFile::Load(std::filesystem::path(kFolder) / file);
        if (!content) continue;
        // The file name without its extension becomes the asset name: Intro.json gives Intro.
        const std::string name = file.stem().string();
        // Checked before the file is read into nodes, so the conversation loaded first stays and
        // the new file is passed over.
        if (engine::Assets::Find<Conversation>(name) != nullptr) {
            engine::Log::Error(fmt::format("{}: the conversation \"{}\" is already loaded",
                                           content->FileName(), name));
            continue;
        }
        auto conversation = std::make_unique<Conversation>(name);
        // Read returns no result: problems inside the file are reported, and the conversation is
        // added with what could be read. The temporary reader ends with this statement, so its
        // references into the conversation are gone before ownership moves on.
        FileReader(*content, *conversation).Read();
        // Moving the unique_ptr does not move the conversation, so the links between its nodes
        // stay good.
        engine::Assets::Add(std::move(conversation));
        ++added;
    }
    return added;
}

}  // namespace Ondravex::Dialogue
