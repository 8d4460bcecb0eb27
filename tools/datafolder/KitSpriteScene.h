#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "tools/datafolder/FileObjects.h"

#include <cstdint>

struct KitAssetUsers;
struct ScriptingString;
namespace SpriteUI
{
struct FrameAnimDef;
}

// The kit's sprites in the data folder's first scene, drawn by the main camera left of the shapes: the sprite
// sheet "Kit Sheet", a kKitSheetSide square texture drawn with cairo and written as PNG (DrawKitSheet,
// MakePngTexture; rows counted from its top: four cells of kKitSheetCellSide square across the top row in
// kKitSheetCellColors, the frames of an animation; below them on the left a kKitSheetFrameSide square frame
// with a border kKitSheetFrameBorder wide in kKitSheetFrameBorderColor around kKitSheetFrameInnerColor; the
// pictures of KitPicture in the cells right of the frame and along the bottom row of that first 128 square;
// the other pictures where KitSheetPictures.h places them), its material "Kit
// Sprites" over the built-in sprite shader, both in the shared assets; the game object "Kit Sprite" at
// kKitSpritePosition with a mesh filter, a mesh renderer drawing that material and a SimpleSprite
// kKitSpriteSide square around its object showing the sheet's first cell; "Kit Animation" at
// kKitAnimationPosition, the same with a StateSprite playing through the four cells at
// kKitAnimationFramesPerSecond without end; and the batch "Kit Batch" (a SpriteBatchManager with a skinned
// mesh renderer drawing the material) with kKitBatchSpriteCount managed SimpleSprites "Kit Batch Sprite" of
// kKitBatchSpriteSide, at KitBatchSpritePosition, showing KitBatchSpriteCell on KitBatchSpriteLayer; and the
// nine-part frame "Kit Frame" at kKitFramePosition, a UIBTButton of kKitFrameSize around its object whose
// states show the sheet's bordered frame, its corners and edges kKitFrameUnitsPerTexel world units a texel
// and its edges and centre stretched. All of them are on kKitLayer, which the orthographic "Kit Camera"
// alone draws (see kKitCameraDepth).
inline constexpr int32_t kKitSheetSide = 1024;
// The kit's layer. "Kit Camera", at the main camera's place and looking the same way, draws only it after
// the main camera (depth kKitCameraDepth, clearing depth only); the cameras already in the scene leave it
// out. Its orthographic size is the main camera's half height at the kit's plane z = 0, so every kit object
// on that plane shows at the pixels the main camera would give it.
inline constexpr int32_t kKitLayer = 8;
inline constexpr float kKitCameraDepth = 1.0f;
inline constexpr int32_t kKitSheetCellSide = 32;
inline constexpr ColorRGBA32 kKitSheetCellColors[] = {
    ColorRGBA32(230, 40, 40, 255), ColorRGBA32(40, 200, 60, 255), ColorRGBA32(50, 90, 230, 255),
    ColorRGBA32(240, 210, 40, 255)};
inline constexpr int32_t kKitSheetFrameSide = 64;
inline constexpr int32_t kKitSheetFrameBorder = 16;
inline constexpr ColorRGBA32 kKitSheetFrameBorderColor = ColorRGBA32(255, 255, 255, 255);
inline constexpr ColorRGBA32 kKitSheetFrameInnerColor = ColorRGBA32(90, 40, 120, 255);
inline constexpr Vector3f kKitSpritePosition{-7.5f, 3.0f, 0.0f};
inline constexpr float kKitSpriteSide = 2.0f;
inline constexpr Vector3f kKitAnimationPosition{-7.5f, 0.0f, 0.0f};
constexpr const char* kKitAnimationName = "Cells";
inline constexpr float kKitAnimationFramesPerSecond = 10.0f;
inline constexpr int32_t kKitBatchSpriteCount = 20;
inline constexpr int32_t kKitBatchColumns = 5;
inline constexpr float kKitBatchSpriteSide = 0.8f;
inline constexpr Vector3f kKitBatchOrigin{5.5f, 4.0f, 0.0f};
inline constexpr Vector3f kKitFramePosition{7.5f, -0.2f, 0.0f};
inline constexpr Vector2f kKitFrameSize{3.0f, 2.0f};
inline constexpr float kKitFrameUnitsPerTexel = 1.0f / 32.0f;
inline constexpr Vector3f kKitLabelPosition{-9.0f, -2.5f, 0.0f};
constexpr const char* kKitLabelText = "A[#FF0000]B";
inline constexpr ColorRGBA kKitLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float kKitLabelCharacterSize = 1.0f;

// Sprite i of the batch: column i mod kKitBatchColumns, row i / kKitBatchColumns (downwards), three
// quarters of a side apart; the cell i mod 4; the draw layer i mod 3.
constexpr Vector3f KitBatchSpritePosition(int32_t index)
{
    constexpr float kStep = kKitBatchSpriteSide * 0.75f;
    return Vector3f(kKitBatchOrigin.x + kStep * static_cast<float>(index % kKitBatchColumns),
                    kKitBatchOrigin.y - kStep * static_cast<float>(index / kKitBatchColumns), 0.0f);
}
constexpr int32_t KitBatchSpriteCell(int32_t index)
{
    return index % 4;
}
constexpr int32_t KitBatchSpriteLayer(int32_t index)
{
    return index % 3;
}

// An animation of the name over the sheet's top-row cells: frame i shows cell (firstCell + i) mod the cells.
// Its rate and loop count are a new animation's, for the caller to set.
SpriteUI::FrameAnimDef* KitCellFrames(ScriptingString* name, uint64_t frames, int32_t firstCell);

// Adds the sheet and its material to the shared assets and the kit's sprites, with their script assets, to
// scene 0, when the running script runtime holds the kit's image (nothing otherwise); the users' sheet
// renderers, made with other scenes before, draw the sheet's material as their one material, their material
// users are handed it, their labels the kit's font through its material. The users' sheet sprites rest on
// their cells (SettleSheetSpriteCells). False, with a report, when one of them cannot be made (the kit's
// image missing among the script manager's images, or no built-in sprite shader) or a sheet sprite has no
// cell.
bool AddKitSpriteScene(const FileObjects& builtinResources, FileObjects& mainData, FileObjects& sharedAssets,
                       const KitAssetUsers& users);
