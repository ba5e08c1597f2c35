// The program started in the fish chest's test scene: a fish moved into the
// chest on a first run is still held on the next run from the same data folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace {

class ChestProgramRun : public ::testing::Test {
protected:
    ChestProgramRun() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gorlanveil-chest-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    }
    ~ChestProgramRun() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Standard output and error together, and the exit status.
    std::pair<std::string, int> Run(const std::string& arguments) const {
        const std::string command = std::string(GORLANVEIL_APP_PATH) + " --data-dir '" +
                                    folder.string() + "' --headless " + arguments + " 2>&1";
        std::FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return {"", -1};
        std::string out;
        std::array<char, 512> chunk{};
        while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
        const int status = pclose(pipe);
        return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }
    std::filesystem::path folder;
};

TEST_F(ChestProgramRun, AFishMovedIntoTheChestIsHeldOnTheNextRun) {
    ASSERT_FALSE(folder.empty());
    const auto [first, firstStatus] = Run("--frames 30 --scene ChestTest");
    EXPECT_EQ(firstStatus, 0);
    EXPECT_EQ(first,
              "gorlanveil: running headless (--headless)\n"
              "[info] The fish chest held no fish; one Sardine was moved in\n"
              "[info] The fish chest holds Sardine x1\n"
              "scene: ChestTest\n");
    const auto [second, secondStatus] = Run("--frames 30 --scene ChestTest");
    EXPECT_EQ(secondStatus, 0);
    EXPECT_EQ(second,
              "gorlanveil: running headless (--headless)\n"
              "[info] The fish chest holds Sardine x1\n"
              "scene: ChestTest\n");
}

TEST_F(ChestProgramRun, AnUnknownSceneExitsWithStatusTwo) {
    const auto [out, status] = Run("--frames 5 --scene Nowhere");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out,
              "gorlanveil: running headless (--headless)\n"
              "gorlanveil: unknown scene 'Nowhere'\n");
}

}  // namespace
