#pragma once
// A text label. The front end lays out and draws the characters; the model
// keeps what to show and how.

#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Whether markup tags in the text are read as styling rather than shown.
    bool richText = true;
};

}  // namespace engine
