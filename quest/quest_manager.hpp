#pragma once
// The quest manager. For now it holds its two class-wide look-ups, which the
// game's localization hooks fill before the first scene, and the entry point
// through which the game reports what the player did; the manager itself
// (quest lists, progress, claims) extends this class.

#include <functional>
#include <optional>
#include <string>

namespace Ondravex::Quest {

class Quest;

class QuestManager {
public:
    // Not installed, or answering none: the quest's own Title and Description are shown.
    static inline std::function<std::optional<std::string>(const Quest&)> GetLocalizedQuestTitle;
    static inline std::function<std::optional<std::string>(const Quest&)>
        GetLocalizedQuestDescription;

    // RegisterEvent(eventKey, false).
    static void RegisterEvent(const std::string& eventKey);
    // With saveData, the key joins the quest record's saved events with a
    // count of 1 unless an entry has exactly this key (a repeat is not
    // counted), and the record is saved. Reports no failure: without a
    // registered quest record it only logs.
    static void RegisterEvent(const std::string& eventKey, bool saveData);
};

}  // namespace Ondravex::Quest
