/*
 * Draws the kit sheet once and checks its pixels and its layout. The table from Families() drives
 * the first two tests: one measures how much of each picture is covered and compares the pictures
 * of a family with each other, the other checks only the areas' coordinates, with some further
 * areas added by hand. The third test compares the outer columns of the ground and horizon tiles.
 * Pixel reads go through Texel, which turns rows counted from the top into the drawn buffer's
 * order.
 */
#include "tools/datafolder/FieldKindPictures.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The tests share one drawn sheet and only read it, so they can run in any order. A test that
// wrote to it would change what later tests see.
class KitSheetPicturesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { sheet = new std::vector<ColorRGBA32>(DrawKitSheet()); }
    static void TearDownTestSuite()
    {
        delete sheet;
        sheet = nullptr;
    }

    // The sheet's texel, rows counted from its top.
    static ColorRGBA32 Texel(int32_t x, int32_t row)
    {
        // The buffer starts with the bottom row, so row 0 is read from its last kKitSheetSide
        // texels. Nothing is range-checked here: an x equal to kKitSheetSide would silently read
        // from the neighbouring row, and a row outside the sheet would index outside the vector.
        return (
            *sheet)[static_cast<size_t>(kKitSheetSide - 1 - row) * kKitSheetSide + static_cast<size_t>(x)];
    }
    static int32_t Difference(ColorRGBA32 a, ColorRGBA32 b)
    {
        // Alpha counts like a colour: opaque black and fully transparent black differ by 255,
        // opaque black and opaque white by 765.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
    }
    // The share of the area's texels that are opaque.
    static double OpaqueShare(KitSheetArea area)
    {
        // Alpha from 250 up counts as opaque, so soft edges and translucent parts don't add to the
        // share.
        int32_t opaque = 0;
        for (int32_t row = 0; row < area.height; ++row)
            for (int32_t x = 0; x < area.width; ++x)
                opaque += Texel(area.x + x, area.row + row).a >= 250 ? 1 : 0;
        // The cast comes before the division, since whole-number division would give 0 for any
        // area not fully covered.
        return static_cast<double>(opaque) / (area.width * area.height);
    }
    // The share of the texels in which two areas of one size differ clearly.
    static double DifferingShare(KitSheetArea a, KitSheetArea b)
    {
        // Area b is read with a's width and height, so a smaller b would bring in texels beside
        // it. A difference of exactly 60, such as 15 in each of four channels, doesn't count yet.
        int32_t differing = 0;
        for (int32_t row = 0; row < a.height; ++row)
            for (int32_t x = 0; x < a.width; ++x)
                differing +=
                    Difference(Texel(a.x + x, a.row + row), Texel(b.x + x, b.row + row)) > 60 ? 1 : 0;
        return static_cast<double>(differing) / (a.width * a.height);
    }

    static inline std::vector<ColorRGBA32>* sheet = nullptr;
};

// One row of the table: area is called with indexes 0 to count - 1, and name only labels failures.
struct PictureFamily
{
    const char* name;
    int32_t count;
    std::function<KitSheetArea(int32_t)> area;
    // The least share of its texels that each picture covers.
    double leastOpaque;
};

std::vector<PictureFamily> Families()
{
    // The lambdas cast a plain index to the picture enums, so an enum's values have to run from 0
    // without gaps for each picture to be reached. Single pictures have a count of 1 and ignore
    // the index. A family added here is taken up by both the drawing test and the overlap test.
    return {
        {"screen marks", kKitMarkPictureCount,
         [](int32_t mark) { return KitCellArea(KitMarkPictureCorner(static_cast<MarkPicture>(mark))); }, 0.1},
        {"achievement icons", kKitAchievementIconCount,
         [](int32_t key) { return KitCellArea(KitAchievementIconCorner(key)); }, 0.5},
        {"fish", kKitFishPictureCount,
         [](int32_t species) { return KitCellArea(KitFishPictureCorner(species)); }, 0.1},
        {"goods", kKitGoodsPictureCount,
         [](int32_t good) { return KitCellArea(KitGoodsPictureCorner(static_cast<GoodsPicture>(good))); },
         0.2},
        {"field pictures", kKitFieldPictureCount,
         [](int32_t picture)
         { return KitCellArea(KitFieldPictureCorner(static_cast<FieldPicture>(picture))); },
         0.1},
        {"field kinds' pictures", kFieldKindPictureCount,
         [](int32_t picture)
         { return KitCellArea(FieldKindPictureCorner(static_cast<FieldKindPicture>(picture))); },
         0.1},
        {"field kinds' wide pictures", kFieldWidePictureCount,
         [](int32_t picture) { return FieldWidePictureArea(static_cast<FieldWidePicture>(picture)); }, 0.3},
        {"cliff", 1, [](int32_t) { return kKitCliffArea; }, 0.99},
        {"slot strips", kSlotStripPictureCount, &SlotStripArea, 0.3},
        {"hunter facings", kKitHunterFacingCount, &KitHunterArea, 0.1},
        {"ground tiles", kKitTerrainCount, &KitGroundTileArea, 0.99},
        {"horizon tiles", kKitTerrainCount, &KitHorizonTileArea, 0.1},
        {"vehicles", kKitVehiclePictureCount,
         [](int32_t vehicle) { return KitCellArea(KitVehiclePictureCorner(vehicle)); }, 0.2},
        {"scene pictures", kKitScenePictureCount,
         [](int32_t picture)
         { return KitCellArea(KitScenePictureCorner(static_cast<ScenePicture>(picture))); },
         0.2},
        {"pieces", kKitPropPictureCount,
         [](int32_t picture) { return KitCellArea(KitPropPictureCorner(static_cast<PropPicture>(picture))); },
         0.1},
        {"arcade vehicle frames", kKitArcadeVehicleFrameCount, &KitArcadeVehicleArea, 0.2},
        {"screen props", kKitScreenPropPictureCount,
         [](int32_t picture)
         { return KitCellArea(KitScreenPropPictureCorner(static_cast<ScreenPropPicture>(picture))); },
         0.1},
        {"fortune wheel frames", kKitFortuneWheelFrameCount, &KitFortuneWheelArea, 0.5},
        {"arcade post", 1, [](int32_t) { return kKitArcadePostArea; }, 0.5},
        {"arcade splat", 1, [](int32_t) { return kKitArcadeSplatArea; }, 0.3},
        {"crossing ferry", 1, [](int32_t) { return kKitCrossingFerryArea; }, 0.5},
        {"pictures", kKitPictureCount,
         [](int32_t picture) { return KitCellArea(KitPictureCorner(static_cast<KitPicture>(picture))); },
         0.2},
    };
}

// Every picture of a family is drawn, and no two of a family are alike: an achievement, a species, a good, a
// terrain each has its own.
TEST_F(KitSheetPicturesTest, EachPictureIsDrawnAndDiffersFromTheOthersOfItsFamily)
{
    // This has to stop the test on failure, because Texel relies on the full size.
    ASSERT_EQ(sheet->size(), static_cast<size_t>(kKitSheetSide) * kKitSheetSide);
    for (const PictureFamily& family : Families())
        for (int32_t index = 0; index < family.count; ++index)
        {
            const std::string which = std::string(family.name) + " " + std::to_string(index);
            EXPECT_GE(OpaqueShare(family.area(index)), family.leastOpaque) << which;
            // Comparing only with earlier indexes takes each pair once: four pictures give 0 + 1 +
            // 2 + 3 = 6 comparisons. In an area of 100 x 100 texels, more than 300 must differ
            // clearly. Likeness between pictures of different families isn't checked.
            for (int32_t other = 0; other < index; ++other)
                EXPECT_GT(DifferingShare(family.area(index), family.area(other)), 0.03)
                    << which << " and " << other;
        }
}

// Every area of the sheet lies inside it and apart from every other: no picture draws over another's cell.
TEST_F(KitSheetPicturesTest, NoTwoAreasOfTheSheetOverlap)
{
    // These areas belong to no family, so they are listed by hand; an area found neither here nor
    // in Families() takes no part in the check.
    std::vector<std::pair<std::string, KitSheetArea>> areas = {
        {"bordered frame", {0, kKitSheetCellSide, kKitSheetFrameSide, kKitSheetFrameSide}},
        {"wheel", KitCellArea(kKitWheelCorner)},
        {"empty cell", KitCellArea(kKitEmptyCorner)},
        {"snow strip", KitConditionStripArea(ConditionStrip::Snow)},
        {"rain strip", KitConditionStripArea(ConditionStrip::Rain)}};
    for (int32_t cell = 0; cell < 4; ++cell)
        areas.emplace_back("plain cell " + std::to_string(cell), KitCellArea({cell * kKitSheetCellSide, 0}));
    for (int32_t state = 0; state < kKitButtonStateCount; ++state)
        areas.emplace_back("button state " + std::to_string(state), KitCellArea(KitButtonStateCorner(state)));
    for (const PictureFamily& family : Families())
        for (int32_t index = 0; index < family.count; ++index)
            areas.emplace_back(std::string(family.name) + " " + std::to_string(index), family.area(index));
    for (size_t index = 0; index < areas.size(); ++index)
    {
        const auto& [name, area] = areas[index];
        // The right and lower edges are exclusive, so an area may end exactly at kKitSheetSide.
        EXPECT_TRUE(area.x >= 0 && area.row >= 0 && area.x + area.width <= kKitSheetSide &&
                    area.row + area.height <= kKitSheetSide)
            << name;
        for (size_t other = 0; other < index; ++other)
        {
            const KitSheetArea& b = areas[other].second;
            // One true condition is enough: the areas then lie side by side or one above the
            // other. Touching is allowed: an area at x 0 with width 64 and one at x 64 are apart,
            // since 0 + 64 <= 64.
            const bool apart = area.x + area.width <= b.x || b.x + b.width <= area.x ||
                               area.row + area.height <= b.row || b.row + b.height <= area.row;
            EXPECT_TRUE(apart) << name << " and " << areas[other].first;
        }
    }
}

// A terrain tile's right edge continues into its left edge, so that the strip's copies join without a seam.
TEST_F(KitSheetPicturesTest, TheTerrainTilesJoinTheirOwnCopiesWithoutASeam)
{
    for (const auto& tile : {std::function<KitSheetArea(int32_t)>(&KitGroundTileArea),
                             std::function<KitSheetArea(int32_t)>(&KitHorizonTileArea)})
        for (int32_t code = 0; code < kKitTerrainCount; ++code)
        {
            const KitSheetArea area = tile(code);
            // The first and last columns' differences are summed over the rows and averaged by
            // whole-number division: over 10 rows a sum of 399 gives 39 and passes, 400 gives 40
            // and fails. A single row with a strong jump can still pass when the others match
            // well.
            int32_t difference = 0;
            for (int32_t row = 0; row < area.height; ++row)
                difference +=
                    Difference(Texel(area.x, area.row + row), Texel(area.x + area.width - 1, area.row + row));
            EXPECT_LT(difference / area.height, 40)
                << "terrain " << code << ", " << area.height << " rows high";
        }
}
} // namespace
