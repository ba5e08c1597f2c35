#pragma once
// The graphics levels the settings menu offers, authored as content: one
// entry per level, indexed 0 low, 1 medium, 2 high.

#include <vector>

#include "engine/assets/asset.hpp"

class GraphicSettings final : public engine::Asset {
public:
    struct GraphicLevel {
        // The renderer's LOD distance factor at this level.
        float LODBias = 1.0f;
    };

    using engine::Asset::Asset;

    std::vector<GraphicLevel> Levels;
};
