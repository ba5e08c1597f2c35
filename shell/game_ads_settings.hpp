#pragma once
// The advertising network's keys and unit ids for this build, authored in the
// content folder (ads/settings.json), never in code. Nothing of them is logged.

#include <filesystem>
#include <string_view>

#include "engine/ads/ads_settings.hpp"

namespace Gorlanveil {

inline constexpr std::string_view kAdsSettingsFile = "ads/settings.json";

// A missing or broken file, or member, is logged by file and member, and that
// part keeps its default.
engine::AdsSettings LoadAdsSettings(const std::filesystem::path& relativePath = kAdsSettingsFile);

}  // namespace Gorlanveil
