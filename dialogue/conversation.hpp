#pragma once
// An authored conversation. Its asset name is the first part of every
// dialogue text and choice key in the string table "Dialogues"; the graph
// itself joins when the dialogue runner is built.

#include "engine/assets/asset.hpp"

namespace Ondravex::Dialogue {

class Conversation : public engine::Asset {};

}  // namespace Ondravex::Dialogue
