#pragma once
// The villagers of a scene by name, in the order they registered. It holds
// Refs, so an entry of a destroyed villager reads as none until the entries
// are swept (DialogueManager::AssignNPCReference does that).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/ref.hpp"

namespace Ondravex::Dialogue {

class NPC;

class NPCRegistry {
public:
    using Entry = std::pair<std::string, engine::Ref<NPC>>;

    // None for a name never registered, and for one whose villager is gone.
    NPC* Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    // False, changing nothing, when the name is taken.
    bool Add(std::string name, NPC& npc);
    // Drops the entries of destroyed villagers, keeping the order of the rest.
    void RemoveDestroyed();

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    // A scene has a handful of villagers: a flat list keeps their order.
    std::vector<Entry> entries_;
};

}  // namespace Ondravex::Dialogue
