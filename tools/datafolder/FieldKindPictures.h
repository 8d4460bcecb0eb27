#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>
#include <cstdint>

// The pictures of the field kinds' own pieces, each a cell of kKitSheetCellSide, sixteen a row in the sheet's
// right half below its middle (apart from the other pictures' areas):
// - the practice course's: a smouldering fire in four flickers, a thorn patch, a log fence, a bird's nest, a
//   pit, a practice target board swinging in four frames, a course stake with one to four ribbons and a
//   pennant;
// - the raids' walker, a raider in four strides, and the lurker, a bush rustling in four frames and a wolf
//   springing out of it in four;
// - the wandering target, a hare, and the hare knocked down;
// - the sequence's prize (a gold nugget), its hook on a rope, its treasure chest, its pinwheel, its crank
//   wheel, a charging ram, a cloth drape, a bottle whole, cracked and broken, and a boulder;
// - the climb race's climber in four holds;
// - the ambush's thrower knocked down;
// - the drifting pool's pieces: a drifting log whole and split, a goose and the goose caught, a boar and the
//   boar down, a puff of dust and a dust cloud (from the third row's last cell on, then along the bottom
//   row).
enum class FieldKindPicture : int32_t
{
    Smoulder0,
    Smoulder1,
    Smoulder2,
    Smoulder3,
    Thorns,
    Fence,
    Nest,
    Pit,
    Board0,
    Board1,
    Board2,
    Board3,
    Stake1,
    Stake2,
    Stake3,
    Stake4,
    Pennant,
    Raider0,
    Raider1,
    Raider2,
    Raider3,
    Rustle0,
    Rustle1,
    Rustle2,
    Rustle3,
    Spring0,
    Spring1,
    Spring2,
    Spring3,
    Hare,
    HareDown,
    Nugget,
    Hook,
    Chest,
    Pinwheel,
    Crank,
    Ram,
    Drape,
    Bottle,
    CrackedBottle,
    BrokenBottle,
    Boulder,
    Climber0,
    Climber1,
    Climber2,
    Climber3,
    BanditDown,
    Log,
    SplitLog,
    Goose,
    GooseCaught,
    Boar,
    BoarDown,
    DustPuff,
    DustCloud,
};
inline constexpr int32_t kFieldKindPictureCount = 55;
inline constexpr int32_t kFieldKindPicturesRow = 864;
// The first cell past the three rows of cells: the row below the wide pictures holds the rest.
inline constexpr int32_t kFieldKindCellsAbove = 48;
inline constexpr int32_t kFieldKindBottomRow = kKitSheetSide - kKitSheetCellSide;
constexpr KitSheetTexel FieldKindPictureCorner(FieldKindPicture picture)
{
    const auto index = static_cast<int32_t>(picture);
    if (index >= kFieldKindCellsAbove)
        return {kKitSheetSide / 2 + kKitSheetCellSide * (index - kFieldKindCellsAbove), kFieldKindBottomRow};
    return {kKitSheetSide / 2 + kKitSheetCellSide * (index % 16),
            kFieldKindPicturesRow + kKitSheetCellSide * (index / 16)};
}
// The picture that follows the first by the steps, for the pieces whose frames stand side by side.
constexpr FieldKindPicture FieldKindPictureAfter(FieldKindPicture first, int32_t steps)
{
    return static_cast<FieldKindPicture>(static_cast<int32_t>(first) + steps);
}

// The field kinds' wider pictures, each kKitFieldWidePictureWidth by kKitSheetCellSide, in the row below the
// cells: the sequence's scene closed (a rock face with a sealed cave), open (the cave with its gold) and its
// final look (the gold lit by the sunrise), and the intro panel's card, a parchment with a rim.
enum class FieldWidePicture : int32_t
{
    SceneClosed,
    SceneOpen,
    SceneFinal,
    Card,
};
inline constexpr int32_t kFieldWidePictureCount = 4;
inline constexpr int32_t kKitFieldWidePictureWidth = 64;
constexpr KitSheetArea FieldWidePictureArea(FieldWidePicture picture)
{
    return {kKitSheetSide / 2 + kKitFieldWidePictureWidth * static_cast<int32_t>(picture),
            kFieldKindPicturesRow + 3 * kKitSheetCellSide, kKitFieldWidePictureWidth, kKitSheetCellSide};
}

// The kind-11 set's slot strip, the ridge the throwers stand below: kKitSlotStripWidth by kKitSlotStripHeight
// texels, four looks (a grassy ridge, a rocky one, a fence line, a hedge) one below the other right of the
// wide pictures.
inline constexpr int32_t kSlotStripPictureCount = 4;
inline constexpr int32_t kKitSlotStripWidth = 256;
inline constexpr int32_t kKitSlotStripHeight = 8;
constexpr KitSheetArea SlotStripArea(int32_t look)
{
    return {kKitSheetSide - kKitSlotStripWidth,
            kFieldKindPicturesRow + 3 * kKitSheetCellSide + kKitSlotStripHeight * look, kKitSlotStripWidth,
            kKitSlotStripHeight};
}

// The climb race's cliff, a tall rock face with ledges, kKitCliffWidth by kKitCliffHeight texels at the
// sheet's right edge above the field kinds' cells.
inline constexpr int32_t kKitCliffWidth = 32;
inline constexpr int32_t kKitCliffHeight = 352;
inline constexpr KitSheetArea kKitCliffArea{
    kKitSheetSide - kKitCliffWidth, kFieldKindPicturesRow - kKitCliffHeight, kKitCliffWidth, kKitCliffHeight};

// The picture in its cell from the origin.
void DrawFieldKindPicture(cairo_t* cr, FieldKindPicture picture);
// The wide picture in its area from the origin.
void DrawFieldWidePicture(cairo_t* cr, FieldWidePicture picture);
// The cliff in its area from the origin.
void DrawCliff(cairo_t* cr);
// The slot strip's look in its area from the origin.
void DrawSlotStrip(cairo_t* cr, int32_t look);
