/*
 * Tests NavmeshPathTest in a scene with a wall between two points: how it finds a path, thins its
 * corners, smooths them and moves a follower along the result. The fixture loads the scene, and
 * Make builds a path object whose points are computed as it wakes. Some tests read those points
 * directly, while others change the component's fields and call CalculatePath again. Frames run
 * afterwards advance the follower, and the last test reads the debug lines drawn from the same
 * points.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/path_utility.hpp"
#include "engine/app/application.hpp"
#include "engine/debug/debug_lines.hpp"
#include "engine/object/game_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "shell/navmesh_path_test.hpp"
#include "support/engine_test.hpp"

namespace {

using engine::GameObject;
using engine::Vector3;

// South and north of the "NavTest" wall, which runs along X from -10 to 10.
const Vector3 kSouth{0, 0, -8};
const Vector3 kNorth{0, 0, 8};

class NavmeshPathFollowTest : public testing_support::EngineTest {
protected:
    // The frame after the load lets the scene take effect before a test creates objects. The mesh
    // must exist by the time Make wakes the path object.
    NavmeshPathFollowTest() {
        engine::SceneManager::LoadScene("NavTest");
        RunFrames(1);
    }
    // Made as the scene would, its ends and follower set before it wakes.
    NavmeshPathTest& Make(Vector3 from, Vector3 to, bool smooth = false, float merge = 3) {
        GameObject& start = GameObject::Create("Start");
        start.transform().SetPosition(from);
        GameObject& end = GameObject::Create("End");
        end.transform().SetPosition(to);
        // Left at the origin where it was created. The test without a path relies on that to show
        // the follower never moved.
        follower = &GameObject::Create("Follower");
        GameObject& object = GameObject::Create("Path");
        object.SetActive(false);
        auto& test = object.AddComponent<NavmeshPathTest>();
        test.Point1 = &start.transform();
        test.Point2 = &end.transform();
        test.SampleFollower = &follower->transform();
        test.UseCatmullRom = smooth;
        test.MergeDistance = merge;
        object.SetActive(true);
        return test;
    }
    // Points at the follower of the latest Make call, so a test that calls Make in a loop checks
    // the newest one.
    GameObject* follower = nullptr;
};

// With 11 points at 0 to 10 and a spacing of 3, the point at 9 is kept and the one at 10 is only 1
// away from it, so the end of the line is dropped. One point stays as it is and an empty line
// gives an empty result.
TEST_F(NavmeshPathFollowTest, MergingKeepsPointsTheSpacingApartFromTheFirst) {
    struct Case {
        int count;
        std::vector<float> kept;
    };
    // Points one unit apart along X: every third stays; the end may go.
    const Case cases[] = {
        {10, {0, 3, 6, 9}},
        {11, {0, 3, 6, 9}},
        {1, {0}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Vector3> line;
        for (int i = 0; i < c.count; ++i) line.push_back({static_cast<float>(i), 0, 0});
        std::vector<Vector3> expected;
        for (const float x : c.kept) expected.push_back({x, 0, 0});
        EXPECT_EQ(NavmeshPathTest::Merge(line, 3), expected);
    }
}

TEST_F(NavmeshPathFollowTest, APathRoundTheWallStartsAndEndsAtTheTwoPoints) {
    // The small spacing of 0.5 keeps the corners round the wall. The default of 3 could merge some
    // of them away.
    NavmeshPathTest& test = Make(kSouth, kNorth, false, 0.5f);
    ASSERT_GE(test.points.size(), 3u);
    // The start goes in front of the mesh's first corner, which is then too
    // near to keep; the end lies within the spacing of its mesh corner.
    EXPECT_EQ(test.points.front(), kSouth);
    // The bound is tighter than the 0.5 spacing, which is as far as merging alone could leave the
    // last kept point from the end.
    EXPECT_LT(Vector3::Distance(test.points.back(), kNorth), 0.3f);
    // The wall reaches to 10 on both sides, so a point beyond that on X shows that the path went
    // round an end and not through the wall.
    bool roundAnEnd = false;
    for (const Vector3& point : test.points) roundAnEnd = roundAnEnd || std::abs(point.x) > 10;
    EXPECT_TRUE(roundAnEnd);
    EXPECT_NEAR(test.sampleLength, PathUtility::CalculatePathLength(test.points), 1e-4);
}

TEST_F(NavmeshPathFollowTest, AnEndOffTheMeshGivesNoPath) {
    // One point lies far to the side and the other high above the ground, so both a horizontal and
    // a vertical miss are covered.
    for (const Vector3 off : {Vector3{0, 0, 100}, Vector3{0, 50, 0}}) {
        SCOPED_TRACE(off.z);
        NavmeshPathTest& test = Make(kSouth, off);
        EXPECT_FALSE(test.CalculatePath().has_value());
        EXPECT_TRUE(test.points.empty());
        // Nothing to follow: the follower stays where it is.
        RunFrames(10);
        EXPECT_EQ(follower->transform().position(), Vector3::zero);
    }
}

TEST_F(NavmeshPathFollowTest, SmoothingGivesQualityPointsPerKeptPointUpToTheMaximum) {
    NavmeshPathTest& test = Make(kSouth, kNorth, false, 0.5f);
    // The merged points are taken from an unsmoothed path first. The same component is then
    // switched to smoothing, so the counts below can be given as multiples of this list.
    const std::vector<Vector3> kept = test.points;
    struct Case {
        int quality;
        int maxPoints;
        std::size_t count;
    };
    // A quality of 1 adds no points and -4 is treated the same way. A quality of 3 would give
    // three points for each kept one, but the maximum of 5 wins in the last row.
    const Case cases[] = {
        {3, 150, kept.size() * 3},
        {1, 150, kept.size()},
        {-4, 150, kept.size()},
        {3, 5, 5},
    };
    test.UseCatmullRom = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality * 1000 + c.maxPoints);
        test.Quality = c.quality;
        test.MaxPoints = c.maxPoints;
        const std::optional<std::vector<Vector3>> smooth = test.CalculatePath();
        ASSERT_TRUE(smooth.has_value());
        ASSERT_EQ(smooth->size(), c.count);
        EXPECT_EQ(smooth->front(), kept.front());
        // The last point must still be the path's end when the maximum applies, so a curve simply
        // cut off after five points would fail.
        EXPECT_EQ(smooth->back(), kept.back());
    }
}

TEST_F(NavmeshPathFollowTest, TheFollowerRunsAlongThePathAtOneUnitASecondAndStartsOver) {
    NavmeshPathTest& test = Make(kSouth, kNorth, false, 0.5f);
    // A way round the wall is at least about 25.6 long, twice the 12.8 from a point to the wall's
    // end. The follower is therefore far from starting over after two seconds.
    ASSERT_GT(test.sampleLength, 20);
    RunFor(2.0f);
    // Computed from the component's own distance, so the exact comparison below does not depend on
    // how the frames divide the two seconds.
    const Vector3 expected = PathUtility::EvaluatePointAtDistance(test.points, test.sampleDistance);
    EXPECT_NEAR(test.sampleDistance, 2.0f, 0.05f);
    EXPECT_EQ(follower->transform().position(), expected);
    EXPECT_NEAR(Vector3::Distance(follower->transform().position(), kSouth), 2.0f, 0.1f);
    // Two seconds and then the length less one come to one unit past the end, so the distance must
    // have wrapped to about 1. Without the wrap it would exceed the whole length.
    RunFor(test.sampleLength - 1.0f);
    EXPECT_LT(test.sampleDistance, 1.5f);
}

TEST_F(NavmeshPathFollowTest, TheEditorDrawsThePathAndARedMarker) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    NavmeshPathTest& test = Make(kSouth, kNorth, false, 0.5f);
    engine::DebugLines::BeginFrame();
    test.OnDrawGizmos();
    const auto lines = engine::DebugLines::Lines();
    // N points make N - 1 segments, drawn first and in order. More lines than that means that the
    // marker was drawn as well, and those remaining lines must be red.
    ASSERT_GT(lines.size(), test.points.size() - 1);
    for (std::size_t i = 0; i + 1 < test.points.size(); ++i) {
        EXPECT_EQ(lines[i].from, test.points[i]);
        EXPECT_EQ(lines[i].to, test.points[i + 1]);
    }
    for (std::size_t i = test.points.size() - 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].color, engine::Color::red);
}

}  // namespace
