/*
 * Keeps villagers in a flat list and searches it from the front by exact name.
 */
#include "dialogue/npc_registry.hpp"

#include <algorithm>

#include "dialogue/npc.hpp"

namespace Ondravex::Dialogue {

NPC* NPCRegistry::Find(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.first == name) return entry.second.Get();
    return nullptr;
}

bool NPCRegistry::Contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.first == name; });
}

bool NPCRegistry::Add(std::string name, NPC& npc) {
    // The name of a destroyed villager still counts as taken until RemoveDestroyed has run, even
    // though Find already gives null for it.
    if (Contains(name)) return false;
    entries_.emplace_back(std::move(name), engine::Ref<NPC>(&npc));
    return true;
}

void NPCRegistry::RemoveDestroyed() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.second.IsAlive(); });
}

}  // namespace Ondravex::Dialogue
