#pragma once
// The quest manager. For now it holds only its two class-wide look-ups,
// which the game's localization hooks fill before the first scene; the
// manager itself (quest lists, events, claims) extends this class.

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
};

}  // namespace Ondravex::Quest
