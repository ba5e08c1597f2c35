#pragma once
// The hand-target templates of held items, as content:
//
//   player/ik_templates.json
//       {"Templates": [{"ID": "TwoHandGrip",
//                       "FirstPerson": {"LeftHand": {"Active": true, "Position": [x, y, z],
//                                                    "Rotation": [x, y, z], "Pole": [x, y, z]},
//                                       "RightHand": {...}},
//                       "ThirdPerson": {...}}]}
//
// A view or hand left out stays inactive. A broken template (no ID, an ID
// used before, a vector that is not three numbers) is logged and left out.

#include <filesystem>
#include <vector>

#include "player/holdable/holdable.hpp"

namespace Ondravex::Holdable {

std::vector<HoldableIKTemplate> LoadIKTemplates(
    const std::filesystem::path& relativePath = "player/ik_templates.json");

}  // namespace Ondravex::Holdable
