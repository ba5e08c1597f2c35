// The program started in the fish chest's test scene: a fish moved into the
// chest on a first run is still held on the next run from the same data folder.

#include <string>
#include <utility>

#include "program_run_fixture.hpp"

namespace {

class ChestProgramRun : public ProgramRunFixture {
protected:
    std::pair<std::string, int> Run(const std::string& arguments) const {
        return RunOn(folder, "--headless " + arguments);
    }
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

}  // namespace
