#pragma once
// Loads the conversations in the content folder's conversations/ into the
// asset registry: one Conversation per .json file, named by the file's name
// without ".json" (the name its localization keys start with). Items load
// first, since actions, conditions and variables name items by key.
//
//   conversations/Intro.json
//     {"EntryDialogue": "dlg-greeting",
//      "Actors":    [{"Name": "Captain", "Nodes": [{"guid": "view-captain"}]}],
//      "Variables": [{"Key": "Gift", "Type": 2, "ItemValue": [{"Item": "Rope", "Count": 2}],
//                     "Nodes": [{"guid": "view-gift"}]}],
//      "Dialogues": [{"guid": "dlg-greeting", "ID": 12,
//                     "Texts": [{"Text": "Take @gift.", "ActorConnectionGUID": "view-captain",
//                                "DecorateFlow": "anim-wave",
//                                "Variables": [{"Name": "gift", "ConnectionGUID": "view-gift"}]}],
//                     "Choices": [{"Text": "Thanks!", "FlowTarget": "act-give"}]}],
//      "Actions": [{"guid": "act-give", "Type": 1, "variableGuid": "view-gift"}],
//      "Animates": [{"guid": "anim-wave", "Type": 1}]}
//
// Besides those: "Conditions" (Type, Amount, Key, Item, variableGuid,
// "TrueValidConnection"/"FalseValidConnection": {"FlowTarget", "FlowInputIndex"}),
// "Checkpoints" (Key, TargetFlow), "SaveCheckpoints" (TargetCheckpoint,
// Continue) and "Rotates" ("RotatingActors": [{"connectionGuid"}],
// "TargetRotationActor": {"connectionGuid"}, NextFlow). Editor positions are
// {"x", "y"} ("Position" for a dialogue, "position" elsewhere).
//
// Every node names itself with "guid". A link names its target node's guid;
// a link to an actor or a variable names the guid of one of its editor views.
// guids are unique within a file. Members left out keep the values of a new
// record; enumerations are written as their numbers.
//
// Faults are logged with their file and member, and the rest loads: a node
// with a bad member is left out; a link naming no node, or a node of the
// wrong kind, is left as none; an unknown item key leaves its stack without
// an item; a guid used twice keeps naming its first owner; a decorator chain
// that loops is cut where it closes; unknown members are reported.

#include <string_view>

namespace Ondravex::Dialogue {

class ConversationContent {
public:
    static constexpr std::string_view kFolder = "conversations";

    // Every .json file under conversations/, in name order. A conversation
    // whose name is already loaded is reported and left out. Answers how many
    // conversations were added.
    static int Load();
};

}  // namespace Ondravex::Dialogue
