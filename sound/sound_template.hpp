#pragma once
// A reusable block of library entries that several sound settings can include.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.hpp"
#include "sound/multi_clip_info.hpp"
#include "sound/single_clip_info.hpp"

namespace Ondravex::Sounds {

class SoundTemplate : public engine::Asset {
public:
    SoundTemplate() = default;
    explicit SoundTemplate(std::string templateName) : Asset(std::move(templateName)) {}

    std::vector<SingleClipInfo> Clips;
    std::vector<MultiClipInfo> GroupedClips;
};

// The ready-made record type new templates are authored as.
class OXSoundTemplate : public SoundTemplate {
public:
    static constexpr const char* kDefaultName = "New Sound Template";

    OXSoundTemplate() : SoundTemplate(kDefaultName) {}
    explicit OXSoundTemplate(std::string templateName) : SoundTemplate(std::move(templateName)) {}
};

}  // namespace Ondravex::Sounds
