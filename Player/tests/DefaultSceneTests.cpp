#include "Classes/PlayerEntry.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/networking/LocalAddress.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/manager/PhysicsStartup.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/textures/ScreenshotPicture.h"
#include "script_api/cameras/Camera.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/meshes/Primitives.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "script_api/networking/Network.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIBTButton.h"
#include "sprite_ui/sprites/Rect3D.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/ColorTweens.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/KitFont.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace api = OxlenEngine;

using DefaultSceneTest = FullScreenFrames<PlayerBundleTest>;

// The shapes are drawn lit: the quad faces the camera, so the sun meets it at its pitch and it reads its
// colour times its lightmap plus the sun's cosine (the red lamp's range ends before it). The sphere is
// brighter on top, where the sun shines, than below, and redder on the side that faces the lamp.
TEST_F(DefaultSceneTest, TheFirstScenesShapesShowLitOverTheBackground)
{
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    EXPECT_TRUE(Near(frame.At(frame.width / 10, frame.height / 10), ToRgb(kDefaultBackgroundColor)));
    EXPECT_TRUE(Near(frame.At(frame.width - 2, frame.height - 2), ToRgb(kDefaultBackgroundColor)));

    // The lightmapped quad's middle reads the middle of the lightmap's gradient instead of the ambient.
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    const float sunCosine = std::cos(kSunPitchDegrees * 3.14159265f / 180.0f);
    const float lightmapped = (kShowcaseLightmapDark + kShowcaseLightmapBright) * 0.5f;
    const auto lit = [&](float sun, float color) { return color * (lightmapped + sun * sunCosine); };
    const ColorRGBA quadLit(lit(kSunColor.r, quad.color.r), lit(kSunColor.g, quad.color.g),
                            lit(kSunColor.b, quad.color.b), 1.0f);
    EXPECT_TRUE(Near(AtWorld(frame, quad.position.x, quad.position.y), ToRgb(quadLit)));

    const DefaultSceneShape& sphere = kDefaultSceneShapes[1];
    constexpr float kOffset = 0.6f;
    const Rgb top = AtWorld(frame, sphere.position.x, sphere.position.y + kOffset);
    const Rgb bottom = AtWorld(frame, sphere.position.x, sphere.position.y - kOffset);
    const Rgb towardLamp = AtWorld(frame, sphere.position.x - kOffset, sphere.position.y);
    const Rgb awayFromLamp = AtWorld(frame, sphere.position.x + kOffset, sphere.position.y);
    EXPECT_GT(top.g, bottom.g + 40);
    EXPECT_GT(towardLamp.r, awayFromLamp.r + 10);
}

// The script's primitive has the default material, which draws with the error shader: magenta.
TEST_F(DefaultSceneTest, APrimitiveAScriptMakesShowsInTheNextFrame)
{
    // Left of the sprite, where the first scene shows only its background.
    constexpr float kLeft = -6.0f;
    constexpr float kUp = 1.0f;
    RunFrame();
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    EXPECT_TRUE(Near(AtWorld(before, kLeft, kUp), ToRgb(kDefaultBackgroundColor)));

    api::GameObject* cube = api::GameObject::CreatePrimitive(api::PrimitiveType::Cube);
    ASSERT_NE(cube, nullptr);
    cube->get_transform()->set_position(api::Vector3{kLeft, kUp, 0.0f});
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded) << console->All();
    EXPECT_TRUE(Near(AtWorld(after, kLeft, kUp), Rgb{255, 0, 255}));
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    EXPECT_TRUE(Near(AtWorld(after, quad.position.x, quad.position.y),
                     AtWorld(before, quad.position.x, quad.position.y)));
}

Rgb ToRgb(const ColorRGBA32& color)
{
    return {color.r, color.g, color.b};
}

// The kit's simple sprite draws its sheet cell through the engine's mesh and renderer: its colour fills the
// square up to its edges (the texel inset keeps the frame below the cell out of its lower edge), and the
// background shows just outside it.
TEST_F(DefaultSceneTest, TheKitsSimpleSpriteShowsItsSheetCellOverTheBackground)
{
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const Vector3f centre = kKitSpritePosition;
    constexpr float kInside = kKitSpriteSide / 2.0f - 0.05f;
    constexpr float kOutside = kKitSpriteSide / 2.0f + 0.1f;
    const Rgb cell = ToRgb(kKitSheetCellColors[0]);
    EXPECT_TRUE(Near(AtWorld(frame, centre.x, centre.y), cell));
    for (const auto& [dx, dy] : {std::pair{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}})
    {
        SCOPED_TRACE("edge " + std::to_string(dx) + ", " + std::to_string(dy));
        EXPECT_TRUE(Near(AtWorld(frame, centre.x + dx * kInside, centre.y + dy * kInside), cell));
        EXPECT_TRUE(Near(AtWorld(frame, centre.x + dx * kOutside, centre.y + dy * kOutside),
                         ToRgb(kDefaultBackgroundColor)));
    }
}

// The batch's sprites overlap their right neighbours: the higher draw layer covers the lower where they
// overlap. Moving a batched sprite's transform moves its pixels; hiding it removes them.
TEST_F(DefaultSceneTest, TheKitsBatchDrawsItsSpritesByLayerAndFollowsTheirTransforms)
{
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    constexpr float kHalf = kKitBatchSpriteSide / 2.0f;
    for (int32_t index = 0; index + 1 < kKitBatchColumns; ++index)
    {
        SCOPED_TRACE("sprites " + std::to_string(index) + " and " + std::to_string(index + 1));
        const int32_t top = KitBatchSpriteLayer(index + 1) > KitBatchSpriteLayer(index) ? index + 1 : index;
        const Vector3f left = KitBatchSpritePosition(index);
        const Vector3f right = KitBatchSpritePosition(index + 1);
        const float overlap = (left.x + kHalf + right.x - kHalf) / 2.0f;
        EXPECT_TRUE(
            Near(AtWorld(frame, overlap, left.y), ToRgb(kKitSheetCellColors[KitBatchSpriteCell(top)])));
    }
    EXPECT_TRUE(Near(AtWorld(frame, KitBatchSpritePosition(0).x - kHalf * 0.5f, KitBatchSpritePosition(0).y),
                     ToRgb(kKitSheetCellColors[KitBatchSpriteCell(0)])));

    GameObject* first = FindSceneGameObject("Kit Batch Sprite");
    ASSERT_NE(first, nullptr);
    Transform* transform = first->GetTransformComponent();
    const Vector3f home = transform->GetPosition();
    ASSERT_NEAR(home.x, KitBatchSpritePosition(0).x, 1e-4f);
    ASSERT_NEAR(home.y, KitBatchSpritePosition(0).y, 1e-4f);
    // The batch's engine mesh as uploaded: a move changes its sprite's bone, not the vertices.
    GameObject* batchObject = FindSceneGameObject("Kit Batch");
    ASSERT_NE(batchObject, nullptr);
    auto* batchRenderer = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(batchObject))
                              ->GetComponent<api::SkinnedMeshRenderer>();
    ASSERT_NE(batchRenderer, nullptr);
    api::Mesh* batchMesh = batchRenderer->get_sharedMesh();
    ASSERT_NE(batchMesh, nullptr);
    const auto verticesOf = [&]
    {
        ScriptingArrayOf<api::Vector3>* vertices = batchMesh->get_vertices();
        std::vector<float> values;
        for (uint64_t index = 0; index < vertices->length; ++index)
            values.insert(values.end(), {(*vertices)[index].x, (*vertices)[index].y, (*vertices)[index].z});
        return values;
    };
    const std::vector<float> uploaded = verticesOf();
    EXPECT_GE(uploaded.size(), static_cast<size_t>(kKitBatchSpriteCount) * 4 * 3);

    // Down into the free space right of the sprite scene.
    const Vector3f moved(home.x, home.y - 4.0f, home.z);
    transform->SetPosition(moved);
    const PresentedFrame afterMove(&RunFrame);
    ASSERT_TRUE(afterMove.decoded);
    EXPECT_EQ(verticesOf(), uploaded);
    const Rgb cell = ToRgb(kKitSheetCellColors[KitBatchSpriteCell(0)]);
    EXPECT_TRUE(Near(AtWorld(afterMove, moved.x, moved.y), cell));
    EXPECT_TRUE(Near(AtWorld(afterMove, home.x - kHalf * 0.5f, home.y), ToRgb(kDefaultBackgroundColor)));

    auto* sprite = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(first))
                       ->GetComponent<SpriteUI::SimpleSprite>();
    ASSERT_NE(sprite, nullptr);
    sprite->Hide(true);
    const PresentedFrame afterHide(&RunFrame);
    ASSERT_TRUE(afterHide.decoded);
    EXPECT_TRUE(Near(AtWorld(afterHide, moved.x, moved.y), ToRgb(kDefaultBackgroundColor)));
}

// The nine-part frame keeps its borders of 16 texels at their world size however large the frame is: inside
// each border its colour, past it the frame's inner colour, outside the frame the background.
TEST_F(DefaultSceneTest, TheKitsSlicedFrameKeepsItsBordersAtTwoSizes)
{
    RunFrame();
    GameObject* gameObject = FindSceneGameObject("Kit Frame");
    ASSERT_NE(gameObject, nullptr);
    auto* frame = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(gameObject))
                      ->GetComponent<SpriteUI::UIBTButton>();
    ASSERT_NE(frame, nullptr);
    constexpr float kBorder = static_cast<float>(kKitSheetFrameBorder) * kKitFrameUnitsPerTexel;
    const Rgb border = ToRgb(kKitSheetFrameBorderColor);
    const Rgb inner = ToRgb(kKitSheetFrameInnerColor);
    const Rgb background = ToRgb(kDefaultBackgroundColor);
    for (const Vector2f size : {kKitFrameSize, Vector2f(4.0f, 1.6f)})
    {
        SCOPED_TRACE("size " + std::to_string(size.x) + " x " + std::to_string(size.y));
        frame->SetSize(size.x, size.y);
        const PresentedFrame shown(&RunFrame);
        ASSERT_TRUE(shown.decoded) << console->All();
        const float left = kKitFramePosition.x - size.x / 2.0f;
        const float right = kKitFramePosition.x + size.x / 2.0f;
        const float top = kKitFramePosition.y + size.y / 2.0f;
        const float bottom = kKitFramePosition.y - size.y / 2.0f;
        const float y = kKitFramePosition.y;
        const float x = kKitFramePosition.x;
        EXPECT_TRUE(Near(AtWorld(shown, left - 0.1f, y), background));
        EXPECT_TRUE(Near(AtWorld(shown, left + kBorder * 0.5f, y), border));
        EXPECT_TRUE(Near(AtWorld(shown, left + kBorder + 0.1f, y), inner));
        EXPECT_TRUE(Near(AtWorld(shown, right - kBorder * 0.5f, y), border));
        EXPECT_TRUE(Near(AtWorld(shown, right - kBorder - 0.1f, y), inner));
        EXPECT_TRUE(Near(AtWorld(shown, x, top - kBorder * 0.5f), border));
        EXPECT_TRUE(Near(AtWorld(shown, x, top - kBorder - 0.1f), inner));
        EXPECT_TRUE(Near(AtWorld(shown, x, bottom + kBorder * 0.5f), border));
        EXPECT_TRUE(Near(AtWorld(shown, x, bottom + kBorder + 0.1f), inner));
        EXPECT_TRUE(Near(AtWorld(shown, left + kBorder + 0.1f, top - kBorder - 0.1f), inner));
    }
}

// The label of "A", a red colour tag and "B" shows A in its base colour and B red where the font's glyphs
// lie: a glyph's 5 x 7 bitmap, each texel a square of the glyph scale, in its cell of the line, the cells
// one advance apart from the label's upper-left corner, one font pixel 1/16 of the line's height.
TEST_F(DefaultSceneTest, TheKitsLabelShowsItsGlyphsInTheirTaggedColours)
{
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    constexpr float kUnitsPerPixel = kKitLabelCharacterSize / static_cast<float>(kKitFontLineHeight);
    // The centre of the glyph texel (column, row) of the glyph in the cell of the index.
    const auto atTexel = [&](int32_t cell, int32_t column, int32_t row)
    {
        const float x = static_cast<float>(cell * kKitFontCellWidth + 2 + kKitFontGlyphScale * column);
        const float y = static_cast<float>(2 + kKitFontGlyphScale * row);
        return AtWorld(frame, kKitLabelPosition.x + x * kUnitsPerPixel,
                       kKitLabelPosition.y - y * kUnitsPerPixel);
    };
    const Rgb base = ToRgb(kKitLabelColor);
    const Rgb red{255, 0, 0};
    const Rgb background = ToRgb(kDefaultBackgroundColor);
    // A's crossbar, its open middle above it; B's upper left corner and its open inside.
    EXPECT_TRUE(Near(atTexel(0, 0, 3), base));
    EXPECT_TRUE(Near(atTexel(0, 4, 3), base));
    EXPECT_TRUE(Near(atTexel(0, 2, 1), background));
    EXPECT_TRUE(Near(atTexel(1, 0, 0), red));
    EXPECT_TRUE(Near(atTexel(1, 4, 1), red));
    EXPECT_TRUE(Near(atTexel(1, 2, 1), background));
    EXPECT_TRUE(Near(atTexel(2, 2, 3), background));
}

// A simple sprite the script side makes at run time over the kit's material, showing the sheet's texels
// from the lower-left texel (x, y from the sheet's top), the given size of texels.
SpriteUI::SimpleSprite* NewKitSprite(const char* name, Vector3f position, OxlenEngine::Vector2 origin,
                                     OxlenEngine::Vector2 texels, bool pixelPerfect,
                                     SpriteUI::SpriteWinding winding)
{
    GameObject* kitSprite = FindSceneGameObject("Kit Sprite");
    if (kitSprite == nullptr)
        return nullptr;
    api::Material* material = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(kitSprite))
                                  ->GetComponent<api::Renderer>()
                                  ->get_sharedMaterial();
    SpriteUI::SimpleSprite* sprite =
        SpriteUI::SimpleSprite::Create(ScriptingStringNew(name), {position.x, position.y, position.z});
    sprite->anchor = SpriteUI::AnchorPoint::MiddleCenter;
    sprite->pixelPerfect = pixelPerfect;
    sprite->SetWinding(winding);
    sprite->SetCamera(api::Camera::get_main());
    sprite->texelInset = {0.5f, 0.5f};
    sprite->Setup(2.0f, 2.0f * texels.y / texels.x, origin, texels, material);
    return sprite;
}

// A pixel-perfect sprite of the sheet's 64 x 64 frame covers 64 x 64 pixels of the frame around its centre,
// its border 16 pixels wide; a counter-clockwise sprite of the four cells of the sheet's top row shows them
// mirrored.
TEST_F(DefaultSceneTest, TheKitsPixelPerfectSpriteCoversItsPixelsAndACounterClockwiseOneShowsMirrored)
{
    RunFrame();
    constexpr Vector3f kPerfectPosition{6.5f, -3.0f, 0.0f};
    constexpr Vector3f kMirroredPosition{-7.0f, -4.5f, 0.0f};
    constexpr auto kFrameSide = static_cast<float>(kKitSheetFrameSide);
    ASSERT_NE(NewKitSprite("Perfect", kPerfectPosition,
                           {0.0f, static_cast<float>(kKitSheetCellSide + kKitSheetFrameSide - 1)},
                           {kFrameSide, kFrameSide}, true, SpriteUI::SpriteWinding::Clockwise),
              nullptr);
    ASSERT_NE(NewKitSprite("Mirrored", kMirroredPosition, {0.0f, static_cast<float>(kKitSheetCellSide - 1)},
                           {static_cast<float>(std::size(kKitSheetCellColors) * kKitSheetCellSide),
                            static_cast<float>(kKitSheetCellSide)},
                           false, SpriteUI::SpriteWinding::CounterClockwise),
              nullptr);
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();

    api::Camera* camera = api::Camera::get_main();
    ASSERT_NE(camera, nullptr);
    const api::Vector3 centre =
        camera->WorldToScreenPoint({kPerfectPosition.x, kPerfectPosition.y, kPerfectPosition.z});
    // Screen y counts up from the bottom, the frame's rows down from the top.
    const auto cx = static_cast<int32_t>(centre.x);
    const auto cy = frame.height - 1 - static_cast<int32_t>(centre.y);
    const Rgb border = ToRgb(kKitSheetFrameBorderColor);
    const Rgb inner = ToRgb(kKitSheetFrameInnerColor);
    const Rgb background = ToRgb(kDefaultBackgroundColor);
    constexpr int32_t kHalf = kKitSheetFrameSide / 2;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    {
        SCOPED_TRACE("direction " + std::to_string(dx) + ", " + std::to_string(dy));
        EXPECT_TRUE(Near(frame.At(cx + dx * (kHalf - 2), cy + dy * (kHalf - 2)), border));
        EXPECT_TRUE(Near(frame.At(cx + dx * (kHalf - kKitSheetFrameBorder - 2),
                                  cy + dy * (kHalf - kKitSheetFrameBorder - 2)),
                         inner));
        EXPECT_TRUE(Near(frame.At(cx + dx * (kHalf + 2), cy + dy * (kHalf + 2)), background));
    }

    // The mirrored row: its last cell on the left, its first on the right.
    constexpr float kQuarter = 2.0f / 4.0f;
    EXPECT_TRUE(Near(AtWorld(frame, kMirroredPosition.x - 1.5f * kQuarter, kMirroredPosition.y),
                     ToRgb(kKitSheetCellColors[3])));
    EXPECT_TRUE(Near(AtWorld(frame, kMirroredPosition.x + 1.5f * kQuarter, kMirroredPosition.y),
                     ToRgb(kKitSheetCellColors[0])));
}

// A sprite truncated to its left half shows only that half; a fade to transparent over 1 s shows half the
// alpha half-way; a position tween moves the sprite's pixels to its end.
TEST_F(DefaultSceneTest, TheKitsTruncationFadeAndPositionTweenChangeTheSpritesPixels)
{
    RunFrame();
    constexpr Vector3f kTruncatedPosition{-4.5f, 4.5f, 0.0f};
    constexpr Vector3f kFadingPosition{4.5f, 1.0f, 0.0f};
    constexpr Vector3f kMovingPosition{-9.0f, -4.5f, 0.0f};
    constexpr Vector3f kMovedPosition{-4.8f, 1.5f, 0.0f};
    const OxlenEngine::Vector2 cellOrigin{0.0f, static_cast<float>(kKitSheetCellSide - 1)};
    const OxlenEngine::Vector2 cellTexels{static_cast<float>(kKitSheetCellSide),
                                          static_cast<float>(kKitSheetCellSide)};
    SpriteUI::SimpleSprite* truncated = NewKitSprite("Truncated", kTruncatedPosition, cellOrigin, cellTexels,
                                                     false, SpriteUI::SpriteWinding::Clockwise);
    SpriteUI::SimpleSprite* fading = NewKitSprite("Fading", kFadingPosition, cellOrigin, cellTexels, false,
                                                  SpriteUI::SpriteWinding::Clockwise);
    SpriteUI::SimpleSprite* moving = NewKitSprite("Moving", kMovingPosition, cellOrigin, cellTexels, false,
                                                  SpriteUI::SpriteWinding::Clockwise);
    ASSERT_TRUE(truncated != nullptr && fading != nullptr && moving != nullptr);
    truncated->TruncateRight(0.5f);
    SpriteUI::Interpolator* linear = SpriteUI::KitAnimation::GetInterpolator(SpriteUI::EasingType::Linear);
    SpriteUI::FadeSprite::Do(fading, SpriteUI::AnimMode::To, {1.0f, 1.0f, 1.0f, 0.0f}, linear, 1.0f, 0.0f,
                             nullptr, nullptr);
    SpriteUI::AnimatePosition::Do(moving->get_gameObject(), SpriteUI::AnimMode::To,
                                  {kMovedPosition.x, kMovedPosition.y, kMovedPosition.z}, linear, 0.25f, 0.0f,
                                  nullptr, nullptr);
    // Half of the fade: four frames of 1/8 s.
    for (int32_t frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const Rgb cell = ToRgb(kKitSheetCellColors[0]);
    const Rgb background = ToRgb(kDefaultBackgroundColor);

    EXPECT_TRUE(Near(AtWorld(frame, kTruncatedPosition.x - 0.5f, kTruncatedPosition.y), cell));
    EXPECT_TRUE(Near(AtWorld(frame, kTruncatedPosition.x + 0.5f, kTruncatedPosition.y), background));

    const Rgb faded = AtWorld(frame, kFadingPosition.x, kFadingPosition.y);
    const float alpha =
        static_cast<float>(faded.r - background.r) / static_cast<float>(cell.r - background.r);
    EXPECT_NEAR(alpha, 0.5f, 0.15f) << faded.r << ", " << faded.g << ", " << faded.b;

    EXPECT_TRUE(Near(AtWorld(frame, kMovedPosition.x, kMovedPosition.y), cell));
    EXPECT_TRUE(Near(AtWorld(frame, kMovingPosition.x, kMovingPosition.y), background));
}

// A clipping rectangle in world space cuts a sprite and a label off at its edge.
TEST_F(DefaultSceneTest, TheKitsClippedSpriteAndLabelStopAtTheClipEdge)
{
    RunFrame();
    constexpr Vector3f kClippedPosition{4.5f, 1.0f, 0.0f};
    constexpr float kClipRight = kClippedPosition.x + 0.3f;
    SpriteUI::SimpleSprite* sprite =
        NewKitSprite("Clipped", kClippedPosition, {0.0f, static_cast<float>(kKitSheetCellSide - 1)},
                     {static_cast<float>(kKitSheetCellSide), static_cast<float>(kKitSheetCellSide)}, false,
                     SpriteUI::SpriteWinding::Clockwise);
    ASSERT_NE(sprite, nullptr);
    const auto clipTo = [](float xMin, float xMax, float yMin, float yMax)
    {
        SpriteUI::Rect3D clip;
        clip.ConstructFromRect(OxlenEngine::Rect::MinMaxRect(xMin, yMin, xMax, yMax));
        return clip;
    };
    sprite->SetClippingRect(
        clipTo(kClippedPosition.x - 2.0f, kClipRight, kClippedPosition.y - 2.0f, kClippedPosition.y + 2.0f));
    // The label keeps its first cell, A.
    GameObject* labelObject = FindSceneGameObject("Kit Label");
    ASSERT_NE(labelObject, nullptr);
    auto* label = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(labelObject))
                      ->GetComponent<SpriteUI::SpriteText>();
    ASSERT_NE(label, nullptr);
    constexpr float kUnitsPerPixel = kKitLabelCharacterSize / static_cast<float>(kKitFontLineHeight);
    const float labelClip = kKitLabelPosition.x + static_cast<float>(kKitFontCellWidth) * kUnitsPerPixel;
    label->set_ClippingRect(clipTo(kKitLabelPosition.x - 1.0f, labelClip, kKitLabelPosition.y - 2.0f,
                                   kKitLabelPosition.y + 1.0f));
    RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const Rgb background = ToRgb(kDefaultBackgroundColor);

    EXPECT_TRUE(Near(AtWorld(frame, kClipRight - 0.1f, kClippedPosition.y), ToRgb(kKitSheetCellColors[0])));
    EXPECT_TRUE(Near(AtWorld(frame, kClipRight + 0.1f, kClippedPosition.y), background));
    // A's crossbar stays; B's upper-left texel is gone.
    const auto labelPoint = [&](float x, float y)
    {
        return AtWorld(frame, kKitLabelPosition.x + x * kUnitsPerPixel,
                       kKitLabelPosition.y - y * kUnitsPerPixel);
    };
    EXPECT_TRUE(Near(labelPoint(2.0f, 8.0f), ToRgb(kKitLabelColor)));
    EXPECT_TRUE(Near(labelPoint(static_cast<float>(kKitFontCellWidth) + 2.0f, 2.0f), background));
}

// The state sprite plays the sheet's cells in order at 10 frames a second: with the player's frames 1/8 s
// apart on the injected clock, each frame shows the next cell or the one after it.
TEST_F(DefaultSceneTest, TheKitsStateSpritePlaysThroughTheSheetsCells)
{
    RunFrame();
    const auto shownCell = [](const PresentedFrame& frame)
    {
        const Rgb shown = AtWorld(frame, kKitAnimationPosition.x, kKitAnimationPosition.y);
        for (int32_t cell = 0; cell < 4; ++cell)
            if (Near(shown, ToRgb(kKitSheetCellColors[cell])))
                return cell;
        return -1;
    };
    int32_t previous = -1;
    for (int32_t step = 0; step < 6; ++step)
    {
        const PresentedFrame frame(&RunFrame);
        ASSERT_TRUE(frame.decoded) << console->All();
        const int32_t cell = shownCell(frame);
        SCOPED_TRACE("frame " + std::to_string(step));
        ASSERT_NE(cell, -1);
        if (previous != -1)
        {
            EXPECT_TRUE(cell == (previous + 1) % 4 || cell == (previous + 2) % 4)
                << cell << " after " << previous;
        }
        previous = cell;
    }
}

// The simple sprite draws through the engine: its filter holds the engine mesh of its quad, its renderer the
// sheet's material.
TEST_F(DefaultSceneTest, TheKitsSpriteDrawsThroughTheEnginesMeshAndRenderer)
{
    RunFrame();
    GameObject* gameObject = FindSceneGameObject("Kit Sprite");
    ASSERT_NE(gameObject, nullptr);
    auto* handle = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(gameObject));
    auto* filter = handle->GetComponent<api::MeshFilter>();
    auto* renderer = handle->GetComponent<api::MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    api::Mesh* mesh = filter->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ScriptingArrayOf<api::Vector3>* vertices = mesh->get_vertices();
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(vertices->length, 4u);
    EXPECT_EQ(mesh->get_triangles()->length, 6u);
    api::Material* material = renderer->get_sharedMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->get_mainTexture(), nullptr);
    EXPECT_EQ(material->get_mainTexture()->get_width(), kKitSheetSide);
    EXPECT_TRUE(renderer->get_enabled());
}

// The kit's camera lookups answer with the scene's real main camera, and a component that is no camera has no
// pixels and casts the zero ray.
TEST_F(DefaultSceneTest, TheKitsCameraLookupsAnswerWithTheScenesCamera)
{
    RunFrame();
    api::Camera* camera = api::Camera::get_main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(SpriteUI::CameraOf(camera), camera);
    ScriptingArrayOf<api::Camera*>* all = api::Camera::get_allCameras();
    EXPECT_NE(std::find(all->Elements(), all->Elements() + all->length, camera),
              all->Elements() + all->length);

    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const api::Vector2 pixels = SpriteUI::PixelSizeOf(camera);
    EXPECT_EQ(pixels.x, static_cast<float>(frame.width));
    EXPECT_EQ(pixels.y, static_cast<float>(frame.height));
    const api::Color background = camera->get_backgroundColor();
    EXPECT_NEAR(background.r, kDefaultBackgroundColor.r, 1e-6f);
    EXPECT_NEAR(background.b, kDefaultBackgroundColor.b, 1e-6f);

    // The screen's centre lies on the camera's axis, 10 ahead of it at the scene's plane.
    const api::Vector3 centre{static_cast<float>(frame.width) / 2.0f, static_cast<float>(frame.height) / 2.0f,
                              -kMainCameraPosition.z};
    const api::Vector3 world = camera->ScreenToWorldPoint(centre);
    EXPECT_NEAR(world.x, kMainCameraPosition.x, 1e-3f);
    EXPECT_NEAR(world.y, kMainCameraPosition.y, 1e-3f);
    EXPECT_NEAR(world.z, 0.0f, 1e-3f);
    const api::Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, centre.x, 1e-2f);
    EXPECT_NEAR(screen.z, centre.z, 1e-3f);
    EXPECT_NEAR(SpriteUI::RayThrough(camera, centre).m_Direction.z, 1.0f, 1e-4f);
    // A pixel at the scene's plane is the view's height there over the frame's rows.
    const float viewHeight = api::Vector3::Distance(
        camera->ScreenToWorldPoint({centre.x, 0.0f, centre.z}),
        camera->ScreenToWorldPoint({centre.x, static_cast<float>(frame.height), centre.z}));
    EXPECT_NEAR(SpriteUI::PixelWorldSizeAt(camera, world), viewHeight / static_cast<float>(frame.height),
                1e-5f);

    api::Component* transform = camera->get_transform();
    EXPECT_EQ(SpriteUI::CameraOf(transform), nullptr);
    EXPECT_EQ(SpriteUI::PixelSizeOf(transform).x, 0.0f);
    EXPECT_EQ(SpriteUI::RayThrough(transform, centre).m_Direction.z, 0.0f);
    EXPECT_EQ(SpriteUI::PixelWorldSizeAt(transform, world), 0.0f);
}

// The main data's network manager, idle every frame: no connection, so the scripts' own player is -1 and its
// address the local one.
TEST_F(DefaultSceneTest, AScriptsNetworkPlayerIsMinusOneWithTheLocalAddress)
{
    const NetworkManager* manager = FindNetworkManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetSendRate(), 15.0f);
    EXPECT_EQ(manager->GetDebugLevel(), 0);
    RunFrame();
    RunFrame();

    const api::NetworkPlayer player = api::Network::get_player();
    EXPECT_EQ(player.index, -1);
    EXPECT_EQ(script_runtime::StringToUtf8(player.get_ipAddress()), GetLocalIP());
    EXPECT_EQ(manager->GetPlayerID(), -1);
}

// The main data's physics manager steps the kit's (empty) scene on the main thread once per fixed step: the
// simulated time follows the fixed time; with time standing still no step runs.
TEST_F(DefaultSceneTest, ThePhysicsSceneStepsOncePerFixedStepAndNotWhileTimeStandsStill)
{
    PhysicsManager* manager = FindPhysicsManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(GetPhysXScene(), nullptr);
    EXPECT_EQ(manager->GetGravity(), Vector3f(0.0f, -9.81f, 0.0f));
    TimeManager& time = GetTimeManager();
    RunFrame();

    const double simulatedBefore = manager->GetSimulatedTime();
    const double fixedBefore = time.GetFixedTime().currentTime;
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const double fixedAdvance = time.GetFixedTime().currentTime - fixedBefore;
    EXPECT_GT(fixedAdvance, 0.0);
    EXPECT_NEAR(manager->GetSimulatedTime() - simulatedBefore, fixedAdvance, 1e-6);

    time.SetTimeScale(0.0f);
    const double simulatedStopped = manager->GetSimulatedTime();
    RunFrame();
    RunFrame();
    EXPECT_EQ(manager->GetSimulatedTime(), simulatedStopped);
    time.SetTimeScale(1.0f);
}
} // namespace
