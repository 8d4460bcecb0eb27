/*
 * Draws a sprite sheet, wraps it in a material over the built-in sprite shader, and fills the
 * first scene with sample sprites that use both. AddKitSpriteScene drives it: it gives the
 * material to users from scenes made earlier, then runs the adders one after another. The adders
 * share a DataFolderContent, in which they collect game objects and assets; only afterwards are
 * these given their layer and moved into the output files. The camera comes last, as it needs the
 * field of view of a camera already in the scene. KitCellFrames also serves callers outside.
 */
#include "tools/datafolder/KitSpriteScene.h"

#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/application/Application.h"
#include "script_api/materials/Materials.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIBTButton.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/CodeTexture.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/DefaultScene.h"
#include "tools/datafolder/KitFont.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SheetCells.h"
#include "tools/datafolder/SpriteScene.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

namespace
{
// Gives null when the shader is not found or the material cannot be produced; reporting is left to
// the caller. The new material is put into no asset list here, so each caller has to add it,
// together with its texture.
Material* MakeKitMaterial(const FileObjects& builtinResources, const char* name, Texture2D& sheet)
{
    auto* shader = static_cast<Shader*>(FindFileObject(builtinResources, kBuiltinSpriteShaderPathID));
    if (shader == nullptr)
        return nullptr;
    auto* material =
        static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    // The shader first: a material reset without one would look for the error shader.
    material->SetShader(shader);
    // The name and the texture are set after the reset, so that nothing it does can overwrite
    // them.
    material->Reset();
    material->SetName(name);
    material->SaveTexture(GetFastPropertyID("_MainTex"), &sheet);
    return material;
}

void DrawMaterial(Renderer& renderer, const Material& material)
{
    // The renderer is cut to a single slot before slot 0 is filled, so materials it had in further
    // slots are dropped. The slot takes the material's instance ID, not a pointer.
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(material.GetInstanceID(), 0);
}

// An inactive game object at the point, so that the behaviour added to it wakes only once its fields are set;
// with the renderer of the class (none for null) drawing the material.
GameObject& MakeKitObject(DataFolderContent& kit, const char* name, Vector3f position,
                          const char* rendererClass, const Material& material)
{
    // The null test has to come first, since a string_view must not be built from a null pointer.
    // A mesh renderer gets a mesh filter beside it; another class, such as the batch's skinned
    // mesh renderer, is added alone.
    GameObject& gameObject =
        rendererClass == nullptr
            ? CreateGameObject(name, "Transform", nullptr)
            : (std::string_view(rendererClass) == "MeshRenderer"
                   ? CreateGameObject(name, "Transform", "MeshFilter", "MeshRenderer", nullptr)
                   : CreateGameObject(name, "Transform", rendererClass, nullptr));
    gameObject.Deactivate(kDeactivateNormal);
    gameObject.GetTransformComponent()->SetPosition(position);
    // The search accepts classes derived from Renderer, so it finds the mesh renderer and the
    // skinned one alike. An object made without a renderer skips this and leaves the material
    // unused.
    if (auto* renderer = static_cast<Renderer*>(gameObject.FindComponentDerived(ClassID::Renderer)))
        DrawMaterial(*renderer, material);
    kit.sceneGameObjects.push_back(&gameObject);
    return gameObject;
}

// T and className have to name the same class, because the static cast checks nothing at run time.
// A null from AddScriptBehaviour is passed on for the caller to test.
template <typename T>
T* AddKitSpriteBehaviour(DataFolderContent& kit, GameObject& gameObject, const char* className)
{
    return static_cast<T*>(AddScriptBehaviour(kit, gameObject, SpriteUI::kSpriteUIImageName, className));
}

// The quad's size around its object, half a texel in from each edge of its frame, so that the filtering
// reads none of the neighbouring cells.
void PlaceQuad(SpriteUI::SpriteRoot& sprite, float side)
{
    sprite.anchor = SpriteUI::AnchorPoint::MiddleCenter;
    sprite.width = side;
    sprite.height = side;
    sprite.texelInset = {0.5f, 0.5f};
}

// The simple sprite shows the sheet's cell of the index.
void ShowCell(SpriteUI::SimpleSprite& sprite, int32_t cell)
{
    // The cell's lower-left texel, its row counted from the sheet's top.
    sprite.originPixel = {static_cast<float>(cell * kKitSheetCellSide),
                          static_cast<float>(kKitSheetCellSide - 1)};
    // Cell 2, for example, starts at texel (64, 31) and covers columns 64 to 95 and rows 31 up to
    // 0. The row is fixed, so only indices 0 to 3 reach a coloured cell.
    sprite.pixelSize = {static_cast<float>(kKitSheetCellSide), static_cast<float>(kKitSheetCellSide)};
}

// Like the state sprite and the frame below, the object is activated and stays in the kit's list
// even when its behaviour could not be added; only the result tells the caller.
bool AddSimpleSprite(DataFolderContent& kit, const Material& material)
{
    GameObject& gameObject = MakeKitObject(kit, "Kit Sprite", kKitSpritePosition, "MeshRenderer", material);
    auto* sprite = AddKitSpriteBehaviour<SpriteUI::SimpleSprite>(kit, gameObject, "SimpleSprite");
    if (sprite != nullptr)
    {
        PlaceQuad(*sprite, kKitSpriteSide);
        ShowCell(*sprite, 0);
    }
    gameObject.Activate();
    return sprite != nullptr;
}

// The animation through the sheet's cells, endless.
SpriteUI::FrameAnimDef* CellAnimation()
{
    SpriteUI::FrameAnimDef* definition =
        KitCellFrames(ScriptingStringNew(kKitAnimationName), std::size(kKitSheetCellColors), 0);
    // KitCellFrames leaves rate and loop count to its caller. Four frames at 10 a second make one
    // round last 0.4 seconds.
    definition->framesPerSecond = kKitAnimationFramesPerSecond;
    definition->loopCount = -1;
    return definition;
}

bool AddStateSprite(DataFolderContent& kit, const Material& material)
{
    GameObject& gameObject =
        MakeKitObject(kit, "Kit Animation", kKitAnimationPosition, "MeshRenderer", material);
    auto* sprite = AddKitSpriteBehaviour<SpriteUI::StateSprite>(kit, gameObject, "StateSprite");
    if (sprite != nullptr)
    {
        PlaceQuad(*sprite, kKitSpriteSide);
        // The array holds a single state, so 0 is the only index the default animation may have.
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] = CellAnimation();
        sprite->playDefaultOnStart = true;
        sprite->defaultAnimIndex = 0;
    }
    gameObject.Activate();
    return sprite != nullptr;
}

// Every state of the frame button shows the sheet's bordered frame.
void ShowFrameInEveryState(ScriptingArrayOf<SpriteUI::FrameAnimDef*>& states)
{
    constexpr float kSide = static_cast<float>(kKitSheetSide);
    // The rectangle counts v from the bottom of the sheet, while the sheet's rows count from its
    // top. The frame ends 32 + 64 = 96 rows down, so its lower edge is 1 - 96/1024 = 0.90625; with
    // a height of 64/1024 = 0.0625 its upper edge meets the row of cells at 0.96875.
    const OxlenEngine::Rect frameUVs{
        0.0f, 1.0f - static_cast<float>(kKitSheetCellSide + kKitSheetFrameSide) / kSide,
        static_cast<float>(kKitSheetFrameSide) / kSide, static_cast<float>(kKitSheetFrameSide) / kSide};
    for (size_t index = 0; index < states.length; ++index)
    {
        // An empty entry stays empty, as there is no name to carry over.
        if (states[index] == nullptr)
            continue;
        // Each state gets a definition and a frame of its own. Only the name is taken from the old
        // definition, so a state can still be found by it.
        auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
        definition->ConstructWithName(states[index]->name);
        definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        frame->uvs = frameUVs;
        (*definition->frameObjects)[0] = frame;
        states[index] = definition;
    }
}

bool AddSlicedFrame(DataFolderContent& kit, const Material& material)
{
    GameObject& gameObject = MakeKitObject(kit, "Kit Frame", kKitFramePosition, "MeshRenderer", material);
    auto* frame = AddKitSpriteBehaviour<SpriteUI::UIBTButton>(kit, gameObject, "UIBTButton");
    if (frame != nullptr)
    {
        frame->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        frame->width = kKitFrameSize.x;
        frame->height = kKitFrameSize.y;
        frame->stretchHorizontal = true;
        frame->stretchVertical = true;
        constexpr auto kBorder = static_cast<float>(kKitSheetFrameBorder);
        frame->borderLeftTop = {kBorder, kBorder};
        frame->borderRightBottom = {kBorder, kBorder};
        // At 1/32 of a unit per texel the 16 texel border is 0.5 units wide, which leaves 2 by 1
        // units of the 3 by 2 frame for the stretched centre.
        frame->tileScale = {kKitFrameUnitsPerTexel, kKitFrameUnitsPerTexel};
        // The array is dereferenced without a test: the button must already hold its state
        // animations once the behaviour has been added.
        ShowFrameInEveryState(*frame->stateAnimations);
    }
    gameObject.Activate();
    return frame != nullptr;
}

// The label over the kit's font: its glyph texture, its material and its definition into the shared assets;
// the users' labels draw that font too, and their input managers give it to the texts of their controls.
bool AddLabel(DataFolderContent& kit, const FileObjects& builtinResources, const KitAssetUsers& users)
{
    Texture2D* glyphs = MakeKitFontTexture();
    Material* material = glyphs != nullptr ? MakeKitMaterial(builtinResources, "Kit Text", *glyphs) : nullptr;
    auto* definition =
        static_cast<TextAsset*>(ProduceObject(ClassID::TextAsset, 0, kMemBaseObject, kCreateObjectDefault));
    // Leaving here touches neither the shared assets nor any user, so no label is woken without a
    // font.
    if (material == nullptr || definition == nullptr)
        return false;
    definition->SetName("Kit Font");
    definition->SetScript(EngineString(KitFontDefinition().c_str()), false);
    kit.sharedAssets.insert(kit.sharedAssets.end(), {glyphs, material, definition});
    // This one wrapper goes to the input managers, the users' labels and the kit's own label.
    auto* fontAsset = static_cast<OxlenEngine::TextAsset*>(GetOrCreateScriptingWrapper(definition));
    for (SpriteUI::UIManager* manager : users.inputManagers)
    {
        manager->defaultFont = fontAsset;
        manager->defaultFontMaterial =
            static_cast<OxlenEngine::Material*>(GetOrCreateScriptingWrapper(material));
    }
    for (const KitLabelUser& user : users.labels)
    {
        DrawMaterial(*user.renderer, *material);
        user.label->fontAsset = fontAsset;
        // The line span a label keeps (character scale × line spacing × the font's line height): the kit's
        // font is as high as its size, so the span is the character size × the spacing. Left 0, the lines of
        // a multi-line label would lie on top of each other.
        user.label->lineSpan = user.label->characterSize * user.label->lineSpacing;
        // The label wakes only now, with material, font and line span in place. LaunchLabel relies
        // on this: it leaves its object inactive and names it here. Null means that there is
        // nothing to wake.
        if (user.activateWithFont != nullptr)
            user.activateWithFont->Activate();
    }
    // These steps may count on every user's label having its font, but they run before the kit's
    // own label exists.
    for (const std::function<void()>& step : users.afterFonts)
        step();
    GameObject& gameObject = MakeKitObject(kit, "Kit Label", kKitLabelPosition, "MeshRenderer", *material);
    auto* label = AddKitSpriteBehaviour<SpriteUI::SpriteText>(kit, gameObject, "SpriteText");
    if (label != nullptr)
    {
        label->text = ScriptingStringNew(kKitLabelText);
        label->anchor = SpriteUI::TextAnchorPoint::UpperLeft;
        label->characterSize = kKitLabelCharacterSize;
        label->color = {kKitLabelColor.r, kKitLabelColor.g, kKitLabelColor.b, kKitLabelColor.a};
        label->fontAsset = fontAsset;
    }
    gameObject.Activate();
    // The users were given the same wrapper, so testing it here also catches a missing font on
    // their side.
    return label != nullptr && label->fontAsset != nullptr;
}

// The batch's manager, then its sprites: a grid of kKitBatchColumns, from kKitBatchOrigin rightwards and
// downwards, each overlapping its right neighbour by a quarter, of the cells and draw layers in turn.
bool AddBatch(DataFolderContent& kit, const Material& material)
{
    GameObject& managerObject =
        MakeKitObject(kit, "Kit Batch", Vector3f(0.0f, 0.0f, 0.0f), "SkinnedMeshRenderer", material);
    auto* manager =
        AddKitSpriteBehaviour<SpriteUI::SpriteBatchManager>(kit, managerObject, "SpriteBatchManager");
    // The manager is activated before its sprites are made, so that each of them wakes with a
    // manager already awake.
    managerObject.Activate();
    if (manager == nullptr)
        return false;
    for (int32_t index = 0; index < kKitBatchSpriteCount; ++index)
    {
        // Sprite 7, for example, falls in column 2 of row 1: x = 5.5 + 2 × 0.6 = 6.7 and y = 4.0 -
        // 0.6 = 3.4. It shows cell 3 on draw layer 1.
        const Vector3f position = KitBatchSpritePosition(index);
        // No renderer is asked for: the skinned mesh renderer on the manager's object draws the
        // whole batch.
        GameObject& gameObject = MakeKitObject(kit, "Kit Batch Sprite", position, nullptr, material);
        auto* sprite = AddKitSpriteBehaviour<SpriteUI::SimpleSprite>(kit, gameObject, "SimpleSprite");
        if (sprite == nullptr)
            return false;
        PlaceQuad(*sprite, kKitBatchSpriteSide);
        ShowCell(*sprite, KitBatchSpriteCell(index));
        sprite->managed = true;
        sprite->manager = manager;
        sprite->drawLayer = KitBatchSpriteLayer(index);
        gameObject.Activate();
    }
    return true;
}

// The cameras already in the scene leave the kit's layer out; "Kit Camera" draws it alone, orthographic,
// over what they drew.
bool AddKitCamera(FileObjects& mainData)
{
    constexpr uint32_t kKitLayerBit = 1u << kKitLayer;
    float fieldOfView = 0.0f;
    // This has to run before the kit camera joins mainData, or that camera would lose its only
    // layer too. Of several cameras, the last one visited supplies the field of view.
    for (const auto& [pathID, object] : mainData)
        if (object->GetClassID() == ClassID::Camera)
        {
            auto* camera = static_cast<Camera*>(object);
            camera->SetCullingMask(camera->GetCullingMask() & ~kKitLayerBit);
            fieldOfView = camera->GetFieldOfView();
        }
    GameObject& gameObject = CreateGameObject("Kit Camera", "Transform", nullptr);
    gameObject.GetTransformComponent()->SetPosition(kMainCameraPosition);
    Camera* camera = AddCameraForMainDisplay(gameObject);
    // The field of view is still 0 when the loop met no camera, so this test covers that case as
    // well.
    if (camera == nullptr || fieldOfView <= 0.0f)
    {
        ErrorString("The data folder's kit camera could not be made: no camera component or no main camera");
        return false;
    }
    constexpr int32_t kDepthOnlyClearFlags = 3;
    camera->SetOrthographic(true);
    // Half the visible height at a distance is the distance times the tangent of half the field of
    // view, here turned from degrees into radians. At 60 degrees and 10 units, for instance, it is
    // about 5.77. The absolute value allows for a camera on either side of the plane z = 0.
    camera->SetOrthographicSize(std::fabs(kMainCameraPosition.z) *
                                std::tan(fieldOfView * 0.5f * 3.14159265358979f / 180.0f));
    // The colours drawn so far stay, while the cleared depth lets the kit cover them whatever
    // their distance.
    camera->SetClearFlags(kDepthOnlyClearFlags);
    camera->SetCullingMask(kKitLayerBit);
    camera->SetDepth(kKitCameraDepth);
    AddGameObject(mainData, gameObject);
    return true;
}
} // namespace

SpriteUI::FrameAnimDef* KitCellFrames(ScriptingString* name, uint64_t frames, int32_t firstCell)
{
    constexpr float kCellUV = static_cast<float>(kKitSheetCellSide) / static_cast<float>(kKitSheetSide);
    constexpr uint64_t kCells = std::size(kKitSheetCellColors);
    auto* animation = script_runtime::New<SpriteUI::FrameAnimDef>();
    animation->ConstructWithName(name);
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(frames);
    for (uint64_t index = 0; index < frames; ++index)
    {
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        // The index wraps round the cells: three frames from cell 3 show cells 3, 0 and 1. Zero
        // frames give an empty array.
        const uint64_t cell = (static_cast<uint64_t>(firstCell) + index) % kCells;
        frame->uvs = {kCellUV * static_cast<float>(cell), 1.0f - kCellUV, kCellUV, kCellUV};
        (*animation->frameObjects)[index] = frame;
    }
    return animation;
}

bool AddKitSpriteScene(const FileObjects& builtinResources, FileObjects& mainData, FileObjects& sharedAssets,
                       const KitAssetUsers& users)
{
    // Success is reported although nothing was made: the users get neither material nor font, and
    // the cameras keep their masks.
    if (!script_runtime::IsInitialized() ||
        script_runtime::FindImage(SpriteUI::kSpriteUIImageName) == nullptr)
        return true;
    // An empty result means that the drawing failed; it must not reach the pixel callback, which
    // indexes without a check.
    const std::vector<ColorRGBA32> sheetPixels = DrawKitSheet();
    Texture2D* sheet =
        sheetPixels.empty()
            ? nullptr
            : MakePngTexture("Kit Sheet", kKitSheetSide,
                             [&sheetPixels](int32_t x, int32_t y)
                             { return sheetPixels[static_cast<size_t>(y) * kKitSheetSide + x]; });
    Material* material =
        sheet != nullptr ? MakeKitMaterial(builtinResources, "Kit Sprites", *sheet) : nullptr;
    if (material == nullptr)
    {
        ErrorString("The data folder's kit sprites could not be made: no sheet or no built-in sprite shader");
        return false;
    }
    AddObject(sharedAssets, *sheet);
    AddObject(sharedAssets, *material);
    // A failure here ends the build before any user's renderer has been given the material.
    if (!SettleSheetSpriteCells(users.sheetRenderers))
        return false;
    for (Renderer* renderer : users.sheetRenderers)
        DrawMaterial(*renderer, *material);
    // The callbacks run long after they were registered, so whatever they captured must still be
    // alive. The launch scene's aim line, for one, fills its material lists this way.
    for (const std::function<void(Material&)>& hand : users.sheetMaterialUsers)
        hand(*material);
    DataFolderContent kit;
    // The chain stops at the first failure. The label comes last, so the users' labels get their
    // font only when all the sprites before it were made.
    const bool made = AddSimpleSprite(kit, *material) && AddStateSprite(kit, *material) &&
                      AddBatch(kit, *material) && AddSlicedFrame(kit, *material) &&
                      AddLabel(kit, builtinResources, users);
    for (Object* asset : kit.sharedAssets)
        AddObject(sharedAssets, *asset);
    // What was made before a failure is still written. The layer is set here for every kit object,
    // since the kit camera draws nothing else.
    for (GameObject* gameObject : kit.sceneGameObjects)
    {
        gameObject->SetLayer(kKitLayer);
        AddGameObject(mainData, *gameObject);
    }
    return made && AddKitCamera(mainData);
}
