#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cstdint>
#include <vector>

// The pictures of the kit sheet, each a cell of kKitSheetCellSide in the sheet's free places: two rows of two
// right of the bordered frame and four along the bottom row. The top row's four plain cells and the frame
// stay where the sprites that show them expect them.
enum class KitPicture : int32_t
{
    Cart,
    Ox,
    Traveller,
    Goods,
    Trophy,
    Fish,
    Raft,
    Target,
};
inline constexpr int32_t kKitPictureCount = 8;

// A picture's top-left texel, rows counted from the sheet's top.
struct KitSheetTexel
{
    int32_t x;
    int32_t row;
};
constexpr KitSheetTexel KitPictureCorner(KitPicture picture)
{
    constexpr KitSheetTexel kCorners[kKitPictureCount] = {{64, 32}, {96, 32}, {64, 64}, {96, 64},
                                                          {0, 96},  {32, 96}, {64, 96}, {96, 96}};
    return kCorners[static_cast<int32_t>(picture)];
}

// A rectangle of the sheet in texels, its corner's rows counted from the sheet's top.
struct KitSheetArea
{
    int32_t x;
    int32_t row;
    int32_t width;
    int32_t height;
};

// The top row's plain cells, the sheet's four colours.
constexpr KitSheetTexel KitPlainCellCorner(int32_t cell)
{
    return {kKitSheetCellSide * cell, 0};
}

// The button states' cells (normal, over, pressed, disabled, in the order of the button's states) right of
// the top row's plain cells.
inline constexpr int32_t kKitButtonStateCount = 4;
constexpr KitSheetTexel KitButtonStateCorner(int32_t state)
{
    return {128 + kKitSheetCellSide * state, 0};
}

// The screens' marks, in the top row right of the button states: the sky clock's sun and moon, a locked
// choice's padlock, an option's box empty and ticked, and the key navigator's pointer.
enum class MarkPicture : int32_t
{
    Sun,
    Moon,
    Lock,
    Box,
    TickedBox,
    Pointer,
};
inline constexpr int32_t kKitMarkPictureCount = 6;
constexpr KitSheetTexel KitMarkPictureCorner(MarkPicture mark)
{
    return {128 + kKitSheetCellSide * (kKitButtonStateCount + static_cast<int32_t>(mark)), 0};
}

// The achievements' icons, by key, sixteen a row below the first 128 rows.
inline constexpr int32_t kKitAchievementIconCount = 28;
constexpr KitSheetTexel KitAchievementIconCorner(int32_t key)
{
    return {kKitSheetCellSide * (key % 16), 128 + kKitSheetCellSide * (key / 16)};
}

// The pond's fish, one a species in the species book's order, sixteen a row below the icons.
inline constexpr int32_t kKitFishPictureCount = 21;
constexpr KitSheetTexel KitFishPictureCorner(int32_t species)
{
    return {kKitSheetCellSide * (species % 16), 192 + kKitSheetCellSide * (species / 16)};
}

// The goods' icons, in the trade panel's order of its deals' icon looks, after the last fish.
enum class GoodsPicture : int32_t
{
    Shot,
    Food,
    Rations,
    Water,
    Cloth,
    Tools,
};
inline constexpr int32_t kKitGoodsPictureCount = 6;
constexpr KitSheetTexel KitGoodsPictureCorner(GoodsPicture good)
{
    return {160 + kKitSheetCellSide * static_cast<int32_t>(good), 224};
}

// The field's bodies, shots and things, right of the first 128 columns below the button states: the chasing
// runner a wolf, the carrier a fox, the boss a bear, the thrower a bandit, the players' shot a lead ball, the
// thrown object a stone, the terrains' scenery a bush, a rock, a stump and a cactus, the weighted drop a
// crate, all in one row, and a downed runner, the wolf on its back, in the sheet's right half below the
// arcade vehicle's frames (the row's cell after the crate holds the empty look).
enum class FieldPicture : int32_t
{
    Wolf,
    Fox,
    Bear,
    Bandit,
    Shot,
    Stone,
    Bush,
    Rock,
    Stump,
    Cactus,
    Crate,
    WolfDown,
};
inline constexpr int32_t kKitFieldPictureCount = 12;
constexpr KitSheetTexel KitFieldPictureCorner(FieldPicture picture)
{
    if (picture == FieldPicture::WolfDown)
        return {kKitSheetSide / 2, 3 * kKitSheetCellSide};
    return {128 + kKitSheetCellSide * static_cast<int32_t>(picture), 32};
}

// The field's player actor, a hunter seen from the side with his rifle, facing right: one picture per aim
// facing (A0 the rifle up, each next one 22.5 degrees further round, A4 level, A8 down), kKitHunterWidth by
// kKitHunterHeight texels, eight in the row below the field's pictures and the last below the first.
inline constexpr int32_t kKitHunterFacingCount = 9;
inline constexpr int32_t kKitHunterWidth = 48;
inline constexpr int32_t kKitHunterHeight = 32;
// The hunter's shoulder in his picture and how far his rifle's barrel reaches from it (less where the
// picture's top or bottom edge comes first), in texels.
inline constexpr double kHunterShoulder[2] = {20.0, 13.0};
inline constexpr double kHunterBarrelReach = 19.0;
constexpr KitSheetArea KitHunterArea(int32_t facing)
{
    if (facing < 8)
        return {128 + kKitHunterWidth * facing, 64, kKitHunterWidth, kKitHunterHeight};
    return {128, 96, kKitHunterWidth, kKitHunterHeight};
}

// The run scene's other pictures: the cart's turning wheel in a cell below the hunter's last facing; the
// timed conditions' strips over the ground (a cold snap's snowfall, heavy rain), 128 by 16 texels each after
// the goods' icons; and a transparent cell after the field's pictures, the look of no condition.
inline constexpr KitSheetTexel kKitWheelCorner{176, 96};
enum class ConditionStrip : int32_t
{
    Snow,
    Rain,
};
inline constexpr int32_t kKitConditionStripWidth = 128;
inline constexpr int32_t kKitConditionStripHeight = 16;
constexpr KitSheetArea KitConditionStripArea(ConditionStrip strip)
{
    return {352, 224 + kKitConditionStripHeight * static_cast<int32_t>(strip), kKitConditionStripWidth,
            kKitConditionStripHeight};
}
inline constexpr KitSheetTexel kKitEmptyCorner{480, 32};

// The run scene's terrain tiles, one per terrain code: the ground's 128 by 64 texels, four a row below the
// fish; the horizon's 128 by 32, the first four beside the last ground tiles, the others below them.
inline constexpr int32_t kKitTerrainCount = 10;
inline constexpr int32_t kKitTileWidth = 128;
inline constexpr int32_t kKitGroundTileHeight = 64;
inline constexpr int32_t kKitHorizonTileHeight = 32;
constexpr KitSheetArea KitGroundTileArea(int32_t code)
{
    return {kKitTileWidth * (code % 4), 256 + kKitGroundTileHeight * (code / 4), kKitTileWidth,
            kKitGroundTileHeight};
}
constexpr KitSheetArea KitHorizonTileArea(int32_t code)
{
    if (code < 4)
        return {256 + kKitTileWidth * (code % 2), 384 + kKitHorizonTileHeight * (code / 2), kKitTileWidth,
                kKitHorizonTileHeight};
    return {kKitTileWidth * ((code - 4) % 4), 448 + kKitHorizonTileHeight * ((code - 4) / 4), kKitTileWidth,
            kKitHorizonTileHeight};
}

// The vehicles' pictures, one per choice of the option screen (0 to the store's last vehicle): the first nine
// in the row of the cart's wheel after it, the rest right of the last horizon tiles.
inline constexpr int32_t kKitVehiclePictureCount = 17;
constexpr KitSheetTexel KitVehiclePictureCorner(int32_t vehicle)
{
    if (vehicle < 9)
        return {208 + kKitSheetCellSide * vehicle, 96};
    return {256 + kKitSheetCellSide * (vehicle - 9), 480};
}

// The scenes' own pictures: the travel screen's walking traveller in its two strides, in the top row after
// the marks; the field goal's flag, the pond's water and its grassy shore, after the last achievement icons.
enum class ScenePicture : int32_t
{
    StrideA,
    StrideB,
    GoalFlag,
    PondWater,
    PondShore,
};
inline constexpr int32_t kKitScenePictureCount = 5;
constexpr KitSheetTexel KitScenePictureCorner(ScenePicture picture)
{
    const auto index = static_cast<int32_t>(picture);
    if (index < 2)
        return {448 + kKitSheetCellSide * index, 0};
    return {384 + kKitSheetCellSide * (index - 2), 160};
}

// The ground tile that shows a stage of the run (0 to 5) as its land: the first thaw's green grass,
// spring's meadow stream, midsummer's dry grass, late summer's rolling fields, the harvest's fenced farms and
// winter's snow.
constexpr KitSheetArea KitStageGroundArea(int32_t stage)
{
    constexpr int32_t kStageTerrains[] = {0, 7, 1, 3, 9, 6};
    return KitGroundTileArea(kStageTerrains[stage]);
}

// The pictures of the run's, the pond's, the launch's and the fields' smaller props, sixteen a row from the
// sheet's middle across its top rows: the practice course's signpost, the pond's hook, its tension marker,
// its miss flash and its rod's segment, the launch's aim dot, the mini map's stop, the repair game's gap and
// its new plank, a party member lost, dead and sick, the field's delivery post and its trap waiting and armed
// (its jaws glowing red), and the pond's finds (weed, a tin of food, a boot, a coil of rope, a wheel rim, a
// pouch of coins; the empty crate is the field's crate), and the lives display's life, a red heart, and a
// life lost, its empty outline.
enum class PropPicture : int32_t
{
    CourseSign,
    Hook,
    TensionMarker,
    MissFlash,
    RodSegment,
    AimDot,
    MapStop,
    RepairGap,
    RepairPlank,
    MemberLost,
    MemberDead,
    MemberSick,
    DeliveryPost,
    Trap,
    ArmedTrap,
    Weed,
    FoodTin,
    Boot,
    Rope,
    WheelRim,
    CoinPouch,
    Heart,
    EmptyHeart,
};
inline constexpr int32_t kKitPropPictureCount = 23;
constexpr KitSheetTexel KitPropPictureCorner(PropPicture picture)
{
    const auto index = static_cast<int32_t>(picture);
    return {kKitSheetSide / 2 + kKitSheetCellSide * (index % 16), kKitSheetCellSide * (index / 16)};
}

// The arcade's vehicle, a covered wagon from the side kKitArcadeVehicleWidth by kKitArcadeVehicleHeight
// texels, in two frames whose wheels stand a spoke's half turn apart, below the props' pictures.
inline constexpr int32_t kKitArcadeVehicleFrameCount = 2;
inline constexpr int32_t kKitArcadeVehicleWidth = 64;
inline constexpr int32_t kKitArcadeVehicleHeight = 32;
constexpr KitSheetArea KitArcadeVehicleArea(int32_t frame)
{
    return {kKitSheetSide / 2 + kKitArcadeVehicleWidth * frame, 2 * kKitSheetCellSide, kKitArcadeVehicleWidth,
            kKitArcadeVehicleHeight};
}

// The pictures of the run's screens and the scenes it passes through, sixteen a row in the sheet's right half
// from row 128: the route path's dots in their four looks (green, blue, the highlighted gold, red), the
// destination's pennant over a cairn, a fitting's golden badge, the repair game's hit flash, the crossing's
// drifting log and its splash once struck, a companion's call on the raft, the hub's trader in his five poses
// (standing, hands on hips, offering a sack, pointing, arms crossed) and waving, and the event's hare sitting
// and leaping.
enum class ScreenPropPicture : int32_t
{
    GreenPathDot,
    BluePathDot,
    GoldPathDot,
    RedPathDot,
    DestinationFlag,
    FittingBadge,
    HitFlash,
    DriftLog,
    DriftSplash,
    ReactionCall,
    TraderStanding,
    TraderHandsOnHips,
    TraderOffering,
    TraderPointing,
    TraderArmsCrossed,
    TraderWaving,
    HareSitting,
    HareLeaping,
};
inline constexpr int32_t kKitScreenPropPictureCount = 18;
constexpr KitSheetTexel KitScreenPropPictureCorner(ScreenPropPicture picture)
{
    const auto index = static_cast<int32_t>(picture);
    return {kKitSheetSide / 2 + kKitSheetCellSide * (index % 16),
            4 * kKitSheetCellSide + kKitSheetCellSide * (index / 16)};
}

// The pictures whose sprites are far from square, below the screens' props: the arcade's segment post, a
// pole in red and white bands, red at its middle; the splat a crashed chaser leaves; the crossing's ferry, a
// flat wooden barge.
inline constexpr KitSheetArea kKitArcadePostArea{kKitSheetSide / 2, 6 * kKitSheetCellSide, 16, 128};
inline constexpr KitSheetArea kKitArcadeSplatArea{kKitSheetSide / 2 + 16, 6 * kKitSheetCellSide, 32, 8};
inline constexpr KitSheetArea kKitCrossingFerryArea{kKitSheetSide / 2 + 48, 6 * kKitSheetCellSide, 96, 16};

// The launch's wheel of fortune in the frames it turns through, kKitWheelFrameSide square each, eight a row
// below the far-from-square pictures: eighteen segments, a poor turn's red, a fair one's gold and a lucky
// one's green, under a pointer at the top; frame i turned so that segment i stands under the pointer.
inline constexpr int32_t kKitFortuneWheelFrameCount = 18;
inline constexpr int32_t kKitWheelFrameSide = 64;
constexpr KitSheetArea KitFortuneWheelArea(int32_t frame)
{
    return {kKitSheetSide / 2 + kKitWheelFrameSide * (frame % 8),
            10 * kKitSheetCellSide + kKitWheelFrameSide * (frame / 8), kKitWheelFrameSide,
            kKitWheelFrameSide};
}

// An area's texture rectangle in the sheet, its origin at the sheet's lower left.
struct KitPictureRect
{
    float x;
    float y;
    float width;
    float height;
};
constexpr KitPictureRect KitSheetUVs(KitSheetArea area)
{
    constexpr auto kSide = static_cast<float>(kKitSheetSide);
    return {static_cast<float>(area.x) / kSide, 1.0f - static_cast<float>(area.row + area.height) / kSide,
            static_cast<float>(area.width) / kSide, static_cast<float>(area.height) / kSide};
}
// The cell of kKitSheetCellSide at the corner.
constexpr KitSheetArea KitCellArea(KitSheetTexel corner)
{
    return {corner.x, corner.row, kKitSheetCellSide, kKitSheetCellSide};
}

// The whole kit sheet drawn with cairo: kKitSheetSide square, rows counted from the bottom as the texture
// stores them, straight (not premultiplied) alpha. Empty when cairo cannot draw it.
std::vector<ColorRGBA32> DrawKitSheet();
