#pragma once
// An authored quest definition. Saved progress, claims and the key registry
// refer to quests only by their Key; the title and description keys of the
// string table "Quests" are Key + "_T" and Key + "_D".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/sprite.hpp"

namespace Ondravex::Quest {

enum class QuestType : int32_t { Static = 0, Dialogue = 1, Cutscenes = 2 };
enum class QuestGroup : int32_t { Main = 0, Side = 1 };

class Quest : public engine::Asset {
public:
    engine::Ref<engine::Sprite> Icon;
    // Used when no localized title is installed.
    std::string Title = "Quest_Name";
    std::string Key = "Quest_Key";
    QuestType Type = QuestType::Static;
    QuestGroup Group = QuestGroup::Main;
    // Used when no localized description is installed.
    std::string Description = "Simple_Quest_Description";
    // The LocationID of the quest location the quest list's navigation leads to.
    std::string Location;
    std::vector<std::string> TriggerEvents{"On_Something_Happened"};
    int32_t TriggerCount = 1;
    bool InitialCheck = false;
    std::vector<engine::Ref<Quest>> NextQuests;
    int32_t MoneyReward = 0;
};

// The ready-made template subclass; it adds nothing.
class OXQuest : public Quest {};

}  // namespace Ondravex::Quest
