/*
 * Keeps the session board behind the templates of the header: one process-wide map from text keys
 * to std::any. Store, Find and Erase do no play-mode check of their own; Has, Remove and the
 * templates call RefuseOutsidePlay before they touch the map.
 */
#include "core/session_message.hpp"

#include <functional>
#include <unordered_map>

#include "core/ondravex_exception.hpp"
#include "engine/app/application.hpp"
#include "engine/app/startup_hooks.hpp"
#include "engine/object/object.hpp"

namespace {

// The transparent hash and equality let find take a std::string_view without building a
// std::string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

using Board = std::unordered_map<std::string, std::any, KeyHash, std::equal_to<>>;

struct ClassWide {
    // Made after the object table: a record left on the board is gone before
    // the table it is entered in when the program exits.
    ClassWide() { engine::ObjectTable::Resolve(0, 0); }
    Board messages;
};

// A function-local static is made on first use, so the order of static initialisation between
// source files does not matter.
Board& Messages() {
    static ClassWide state;
    return state.messages;
}

const engine::StaticReset kResetBoard([] { Messages().clear(); });

}  // namespace

bool SessionMessage::Has(std::string_view key) {
    RefuseOutsidePlay("Cant check session message outside playmode!");
    return Messages().find(key) != Messages().end();
}

void SessionMessage::Remove(std::string_view key) {
    RefuseOutsidePlay("Cant remove session message outside playmode!");
    Erase(key);
}

void SessionMessage::Store(std::string_view key, std::any value) {
    Board& board = Messages();
    const auto found = board.find(key);
    if (found != board.end()) {
        found->second = std::move(value);
    } else {
        board.emplace(std::string(key), std::move(value));
    }
}

// The reference points into the map and ends with the entry, which is why Use copies the value
// before it calls Erase.
const std::any& SessionMessage::Find(std::string_view key) {
    const auto found = Messages().find(key);
    if (found == Messages().end()) {
        throw std::out_of_range("No session message under \"" + std::string(key) + "\"");
    }
    return found->second;
}

void SessionMessage::Erase(std::string_view key) {
    const auto found = Messages().find(key);
    if (found != Messages().end()) Messages().erase(found);
}

void SessionMessage::RefuseOutsidePlay(const char* message) {
    if (!engine::Application::isPlaying()) throw Ondravex::Exceptions::OndravexException(message);
}
