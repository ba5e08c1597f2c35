#pragma once
// An editor marker asking for a method to be offered as a button; the game
// itself never reads it.

#include <string>
#include <utility>

namespace Ondravex {

struct OXButtonAttribute {
    explicit OXButtonAttribute(std::string label, bool playModeOnly = false)
        : Label(std::move(label)), PlayModeOnly(playModeOnly) {}

    std::string Label;
    bool PlayModeOnly = false;
};

}  // namespace Ondravex
