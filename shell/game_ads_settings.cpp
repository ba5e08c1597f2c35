/*
 * Starts from the default settings and lays the file's members over them one at a time, so the
 * caller gets a complete settings object even when no file loads.
 */
#include "shell/game_ads_settings.hpp"

#include <optional>
#include <string>

#include "engine/assets/content_file.hpp"

namespace Gorlanveil {

engine::AdsSettings LoadAdsSettings(const std::filesystem::path& relativePath) {
    engine::AdsSettings settings;
    const std::optional<engine::ContentFile> file = engine::ContentFile::Load(relativePath);
    if (!file) return settings;
    engine::ContentReader root = file->Reader();
    // The fallback is the field's own current value, so an absent member changes nothing.
    settings.appKey = root.Optional<std::string>("appKey", settings.appKey);
    settings.interstitialUnitId =
        root.Optional<std::string>("interstitialUnitId", settings.interstitialUnitId);
    settings.bannerUnitId = root.Optional<std::string>("bannerUnitId", settings.bannerUnitId);
    settings.rewardedVideoUnitId =
        root.Optional<std::string>("rewardedVideoUnitId", settings.rewardedVideoUnitId);
    const float timeout =
        root.Optional<float>("answerTimeoutSeconds", settings.answerTimeoutSeconds);
    // Only a value above 0 replaces the default: 0 or -5 is reported and the default stays.
    if (timeout > 0) {
        settings.answerTimeoutSeconds = timeout;
    } else {
        root.Report("answerTimeoutSeconds", "must be above 0");
    }
    root.ReportUnknownMembers();
    return settings;
}

}  // namespace Gorlanveil
