/*
 * Checks a line of segments laid cell by cell between two grid-snapped ends, and the second line
 * that hooks onto its seventh segment. The tests place the ends while the line's object is still
 * inactive, then activate it and run a frame, so that the start sees the final positions. After
 * that, SetAngle and SetDirection move the end at once, but the segments follow only in the next
 * frame. Segments() reads the result back from activeSegments, with the main line first and the
 * second line after it; SegmentObjects() gives the same list as pointers, for the test of reuse.
 */
#include "game/field/GridAimLine.h"
#include "game/screens/RoutePath.h"
#include "game/state/GameStateStore.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/MeshComponents.h"
#include "support/FishingFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using fishing_test::FishingSceneTest;

// A line (inactive until its ends are placed), the store's StoreIntA at 1.
class GridAimLineTest : public FishingSceneTest
{
protected:
    void SetUp() override
    {
        FishingSceneTest::SetUp();
        // Set before the line is made, so that the line finds the value from its first moment on.
        // The store is static and outlives the fixture, which is why TearDown puts it back to 0.
        Morrowcart::GameStateStore::StoreIntA = 1;
        line = NewGridAimLine("Line");
        lineObject = static_cast<GameObject*>(line->get_gameObject()->GetCachedPtr());
    }
    void TearDown() override
    {
        Morrowcart::GameStateStore::StoreIntA = 0;
        FishingSceneTest::TearDown();
    }

    void Place(api::GameObject* end, api::Vector3 at) { end->get_transform()->set_position(at); }
    static api::Vector3 PlaceOf(api::GameObject* object) { return object->get_transform()->get_position(); }

    struct Segment
    {
        api::Vector3 at;
        std::string name;
    };
    // Reading the segments also checks what holds for every active one: it is switched on, hangs
    // directly below the line, and has a world scale of 9 on each axis. A test that compares
    // positions gets these checks for free.
    std::vector<Segment> Segments() const
    {
        std::vector<Segment> segments;
        for (int32_t i = 0; i < line->activeSegments->GetCount(); ++i)
        {
            api::GameObject* segment = (*line->activeSegments)[i];
            const std::string name = Morrowcart::Utf8(segment->get_name());
            EXPECT_TRUE(segment->get_activeSelf()) << name;
            EXPECT_EQ(segment->get_transform()->get_parent(), line->get_transform()) << name;
            // A segment's name must equal the name of its shared material. The matcher below
            // therefore covers the material too when it compares only the name.
            EXPECT_EQ(
                Morrowcart::Utf8(segment->GetComponent<api::Renderer>()->get_sharedMaterial()->get_name()),
                name);
            const api::Vector3 scale = segment->get_transform()->get_lossyScale();
            EXPECT_TRUE(scale.x == 9.0f && scale.y == 9.0f && scale.z == 9.0f) << name;
            segments.push_back({PlaceOf(segment), name});
        }
        return segments;
    }
    // Pointers instead of positions: only identity tells a reused segment from a new one laid in
    // the same place.
    std::vector<api::GameObject*> SegmentObjects() const
    {
        std::vector<api::GameObject*> objects;
        for (int32_t i = 0; i < line->activeSegments->GetCount(); ++i)
            objects.push_back((*line->activeSegments)[i]);
        return objects;
    }

    GameObject* lineObject = nullptr;
    Morrowcart::GridAimLine* line = nullptr;
};

// Exact float comparison is fine here, since the expected coordinates are small whole numbers,
// which a float holds without rounding.
MATCHER_P4(LineSegmentAt, x, y, z, name, "")
{
    return arg.at.x == x && arg.at.y == y && arg.at.z == z && arg.name == name;
}
MATCHER_P3(LineEndAt, x, y, z, "")
{
    return arg.x == x && arg.y == y && arg.z == z;
}

TEST_F(GridAimLineTest, SnapTakesTheNearestCellWithHalvesToTheEvenCell)
{
    EXPECT_EQ(line->length, 99.0f);
    EXPECT_EQ(line->grid, 9);
    // With a grid of 9, 40.5 is 4.5 cells and goes down to 4 (36), while 49.5 is 5.5 cells and
    // goes up to 6 (54). 13 is about 1.44 cells and becomes 9.
    for (const auto& [value, snapped] : std::vector<std::pair<float, float>>{
             {40.5f, 36.0f}, {49.5f, 54.0f}, {-40.5f, -36.0f}, {4.5f, 0.0f}, {13.0f, 9.0f}, {13.5f, 18.0f}})
        EXPECT_EQ(line->Snap(value), snapped) << value;
    line->grid = 2;
    // 5 over a grid of 2 is 2.5 cells, so the even 2 wins and gives 4. For the route path, 4.5 is
    // 1.5 of its own cells and gives 6, whatever grid the line has been given.
    EXPECT_EQ(line->Snap(5.0f), 4.0f) << "the grid given";
    EXPECT_EQ(Morrowcart::RoutePath::SnapToGrid(4.5f), 6.0f) << "the route path keeps its 3-unit grid";
}

TEST_F(GridAimLineTest, StartSnapsTheEndsAndLaysAHorizontalLineWithTheSecondLineOnItsSeventhSegment)
{
    // All three axes snap, z included. The end's 95 is about 10.6 cells and becomes 99, its z of
    // 13 becomes 9; the second start's -40 becomes -36 and its 14 becomes 18.
    Place(line->startObject, {1.0f, -2.0f, 4.0f});
    Place(line->endObject, {95.0f, 3.0f, 13.0f});
    Place(line->secondStart, {-2.0f, -40.0f, 14.0f});
    lineObject->Activate();
    RunFrame();
    EXPECT_THAT(PlaceOf(line->startObject), LineEndAt(0.0f, 0.0f, 0.0f));
    EXPECT_THAT(PlaceOf(line->endObject), LineEndAt(99.0f, 0.0f, 9.0f));
    EXPECT_THAT(PlaceOf(line->secondStart), LineEndAt(0.0f, -36.0f, 18.0f));

    // Twelve grid points from 0 to 99, eleven materials: two heads and nine bodies. The second line's end
    // takes the seventh segment's place; from there, a line of six cells with the second materials, one unit
    // behind its start, steps up by the snapped slope of 36 over 54.
    EXPECT_EQ(line->mainMaterials->GetCount(), 11);
    EXPECT_THAT(PlaceOf(line->secondEnd), LineEndAt(54.0f, 0.0f, 0.0f));
    // The seventh main segment, at x = 54, stays in the list although the second line ends there.
    // The main segments keep the start's z of 0, not the end's 9.
    std::vector<testing::Matcher<Segment>> expected;
    for (int32_t i = 0; i < 11; ++i)
        expected.push_back(LineSegmentAt(9.0f * static_cast<float>(i), 0.0f, 0.0f, i < 2 ? "Head" : "Body"));
    // The slope adds 6 per cell, so the raw heights are -36, -30, -24, -18, -12 and -6. Snapping
    // each to the grid of 9 makes the uneven steps: -30 and -24 both land on -27, and -12 and -6
    // both on -9.
    const float secondYs[] = {-36.0f, -27.0f, -27.0f, -18.0f, -9.0f, -9.0f};
    for (int32_t i = 0; i < 6; ++i)
        expected.push_back(LineSegmentAt(9.0f * static_cast<float>(i), secondYs[i], 17.0f,
                                         "C" + std::to_string(i + 1) + "-1"));
    EXPECT_THAT(Segments(), testing::ElementsAreArray(expected));
}

TEST_F(GridAimLineTest, AnAngleOf45DegreesIsSteepWithXEqualToTheStep)
{
    Place(line->endObject, {99.0f, 0.0f, 0.0f});
    Place(line->secondStart, {0.0f, -36.0f, 0.0f});
    lineObject->Activate();
    RunFrame();
    // 99 times the cosine of 45 degrees is about 70, or 7.8 cells, so both coordinates snap to 72.
    // The returned place is already the snapped one.
    EXPECT_THAT(line->SetAngle(45.0f), LineEndAt(72.0f, 72.0f, 0.0f));
    // SetAngle has only moved the end; this frame lays the segments for it.
    RunFrame();
    const std::vector<Segment> segments = Segments();
    // An assertion that stops the test, because the loop below indexes the first nine entries.
    ASSERT_EQ(segments.size(), 9u + 6u) << "nine points from 0 to 72 on the main line";
    for (size_t i = 0; i < 9; ++i)
        EXPECT_THAT(segments[i], LineSegmentAt(9.0f * static_cast<float>(i), 9.0f * static_cast<float>(i),
                                               0.0f, i < 2 ? "Head" : "Body"));
    EXPECT_THAT(PlaceOf(line->secondEnd), LineEndAt(54.0f, 54.0f, 0.0f));
}

TEST_F(GridAimLineTest, TheLineIsDrawnAgainOnlyWhenTheEndMovesAndReusesItsSegments)
{
    Place(line->endObject, {99.0f, 0.0f, 0.0f});
    Place(line->secondStart, {0.0f, -36.0f, 0.0f});
    lineObject->Activate();
    RunFrame();
    RunFrame();
    const std::vector<api::GameObject*> laid = SegmentObjects();
    // Eleven segments of the main line and six of the second.
    ASSERT_EQ(laid.size(), 17u);

    // An unmoved end draws nothing: a segment moved aside stays where it was put.
    laid[3]->get_transform()->set_position({500.0f, 500.0f, 0.0f});
    RunFrame();
    EXPECT_THAT(PlaceOf(laid[3]), LineEndAt(500.0f, 500.0f, 0.0f));

    // Straight down: eleven cells again, and a vertical second line of three cells from (0, -36) to the
    // seventh one at (0, -54), all of them the segments laid before, in the order they were freed.
    EXPECT_THAT(line->SetDirection(0.0f, 3.0f), LineEndAt(0.0f, -99.0f, 0.0f));
    // The end went opposite to the direction given: (0, 3) is brought to the length of 99 and
    // turned round to (0, -99). The frame then sees that the end has moved.
    RunFrame();
    std::vector<testing::Matcher<Segment>> expected;
    for (int32_t i = 0; i < 11; ++i)
        expected.push_back(LineSegmentAt(0.0f, -9.0f * static_cast<float>(i), 0.0f, i < 2 ? "Head" : "Body"));
    // Unlike the slanted second line, which stops one cell short of the seventh segment, the
    // vertical one includes that cell: -36, -45 and -54.
    for (int32_t i = 0; i < 3; ++i)
        expected.push_back(LineSegmentAt(0.0f, -36.0f - 9.0f * static_cast<float>(i), -1.0f,
                                         "C" + std::to_string(i + 1) + "-1"));
    EXPECT_THAT(Segments(), testing::ElementsAreArray(expected));
    // Eleven and three make 14 of the 17 segments laid before. The other three must be waiting in
    // freeSegments, switched off.
    std::vector<api::GameObject*> reused(laid.begin(), laid.begin() + 14);
    EXPECT_EQ(SegmentObjects(), reused);
    for (int32_t i = 0; i < line->freeSegments->GetCount(); ++i)
        EXPECT_FALSE((*line->freeSegments)[i]->get_activeSelf());
    EXPECT_EQ(line->freeSegments->GetCount(), 3);
}
} // namespace
