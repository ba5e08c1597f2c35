#pragma once
// Levels of detail of one object: each level shows its renderers while the
// object covers at least its share of the screen's height; levels go from
// the most detailed to the least.

#include <span>
#include <vector>

#include "engine/object/component.hpp"
#include "engine/object/ref.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

struct LOD {
    // 0..1 of the screen's height, below which the next level takes over.
    float screenRelativeTransitionHeight = 0;
    // A destroyed renderer reads as null and stays listed until the list is set again.
    std::vector<Ref<Renderer>> renderers;
};

class LODGroup : public Component {
public:
    // A copy: changing it changes nothing until it is set back.
    std::vector<LOD> GetLODs() const { return lods_; }
    void SetLODs(std::span<const LOD> lods) { lods_.assign(lods.begin(), lods.end()); }

private:
    std::vector<LOD> lods_;
};

}  // namespace engine
