/*
 * Checks how ad settings are read from a JSON file in the content folder, and that bad input is
 * logged and leaves the default values. The fixture points the engine's global content folder at a
 * temporary directory; a case writes its text there and then loads it, with the log cleared
 * beforehand so that only its own errors are compared. The first test switches to the game's real
 * content instead.
 */
#include "shell/game_ads_settings.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/content_folder.hpp"
#include "support/engine_test.hpp"

namespace Gorlanveil {
namespace {

class AdsSettingsTest : public testing_support::EngineTest {
protected:
    AdsSettingsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ads-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it gets the string's own buffer,
        // and the string then names the new directory.
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        std::filesystem::create_directories(folder / "ads");
        engine::SetContentFolder(folder);
    }
    ~AdsSettingsTest() override {
        engine::SetContentFolder({});
        // The overload with an error code reports failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Write(const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is complete before
        // the load. Opening it also drops the text of the previous case.
        std::ofstream(folder / std::string(kAdsSettingsFile)) << text;
    }
    std::filesystem::path folder;
};

TEST_F(AdsSettingsTest, GameContentNamesEveryIdentifier) {
    engine::SetContentFolder(GORLANVEIL_CONTENT_DIR);
    const engine::AdsSettings settings = LoadAdsSettings();
    EXPECT_FALSE(settings.appKey.empty());
    EXPECT_FALSE(settings.interstitialUnitId.empty());
    EXPECT_FALSE(settings.bannerUnitId.empty());
    EXPECT_FALSE(settings.rewardedVideoUnitId.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdsSettingsTest, BrokenFileOrMemberIsLoggedAndKeepsTheDefaults) {
    struct Case {
        std::string text;
        std::string appKey;
        float timeout;
        std::vector<std::string> errors;
    };
    const float fallback = engine::AdsSettings::kDefaultAnswerTimeoutSeconds;
    // A bad case has one mistake, so its single message can be compared whole. Zero is already
    // refused as a timeout, and member names are case-sensitive: appkey is not appKey.
    const Case cases[] = {
        {R"({"appKey":"k","answerTimeoutSeconds":30})", "k", 30, {}},
        {R"({"appKey":5})",
         "",
         fallback,
         {"ads/settings.json: /appKey: expected a string, found a number"}},
        {R"({"answerTimeoutSeconds":0})",
         "",
         fallback,
         {"ads/settings.json: /answerTimeoutSeconds: must be above 0"}},
        {R"({"appkey":"k"})", "", fallback, {"ads/settings.json: /appkey: unknown member"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        Write(c.text);
        const engine::AdsSettings settings = LoadAdsSettings();
        EXPECT_EQ(settings.appKey, c.appKey);
        EXPECT_EQ(settings.answerTimeoutSeconds, c.timeout);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), c.errors);
    }
    Write("{");
    log.Clear();
    EXPECT_EQ(LoadAdsSettings().appKey, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace Gorlanveil
