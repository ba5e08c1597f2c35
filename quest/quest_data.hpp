#pragma once
// The saved record of the player's quest state ("Quest1.0"): claimed quests,
// current quests with their progress, saved events with counts, unlocked
// features and quest spawns. Only the record lives here; the quest logic
// reads and writes it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base_data.hpp"
#include "engine/json/fields.hpp"

namespace Ondravex::Quest {

struct QuestProgress {
    // The Quest.Key of the quest this is the progress of.
    std::string QuestKey = "QuestKey";
    // Complete once it reaches the quest's TriggerCount.
    int32_t Progress = 0;
    // Per-quest notes, such as "Checkpoint_" plus a reached dialogue checkpoint.
    std::vector<std::string> Datas;
};
ENGINE_FIELDS(QuestProgress, QuestKey, Progress, Datas)

struct QuestEventData {
    std::string EventKey = "QuestEventKey";
    int32_t Count = 1;
};
ENGINE_FIELDS(QuestEventData, EventKey, Count)

struct QuestSpawnData {
    std::string ObjectKey;
    // Whether the spawned object was collected.
    bool Picked = false;
};
ENGINE_FIELDS(QuestSpawnData, ObjectKey, Picked)

// No first values of its own: a new record keeps its empty lists.
class QuestData final : public Data::JsonRecord<QuestData> {
public:
    std::string_view Key() const override { return "Quest1.0"; }
    std::string Name() const override;

    // In claim order, each key once.
    std::vector<std::string> ClaimedQuests;
    // The quests not yet claimed, in the order they were added.
    std::vector<QuestProgress> CurrentQuests;
    // In first-seen order, one entry per exact key.
    std::vector<QuestEventData> SavedEvents;
    // Feature names such as "Map" or "Gun".
    std::vector<std::string> UnlockedFeatures;
    std::vector<QuestSpawnData> Spawns;
};
ENGINE_FIELDS(QuestData, ClaimedQuests, CurrentQuests, SavedEvents, UnlockedFeatures, Spawns)

}  // namespace Ondravex::Quest
