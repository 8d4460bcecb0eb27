#include "tools/datafolder/KitSpriteScene.h"

#include "Platform/script_runtime/Runtime.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/textures/Texture2D.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "tools/datafolder/CodeTexture.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SpriteScene.h"

namespace
{
// The sheet's colour at (x, y), rows counted from the bottom as the texture stores them.
ColorRGBA32 KitSheetPixel(int32_t x, int32_t y)
{
    const int32_t row = kKitSheetSide - 1 - y;
    if (row < kKitSheetCellSide)
        return kKitSheetCellColors[x / kKitSheetCellSide];
    const int32_t frameRow = row - kKitSheetCellSide;
    if (frameRow < kKitSheetFrameSide && x < kKitSheetFrameSide)
    {
        const bool border = x < kKitSheetFrameBorder || frameRow < kKitSheetFrameBorder ||
                            x >= kKitSheetFrameSide - kKitSheetFrameBorder ||
                            frameRow >= kKitSheetFrameSide - kKitSheetFrameBorder;
        return border ? kKitSheetFrameBorderColor : kKitSheetFrameInnerColor;
    }
    return ColorRGBA32(0, 0, 0, 0);
}

Material* MakeKitMaterial(const FileObjects& builtinResources, Texture2D& sheet)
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
    material->Reset();
    material->SetName("Kit Sprites");
    material->SaveTexture(GetFastPropertyID("_MainTex"), &sheet);
    return material;
}

// A game object at the point with a mesh filter and a mesh renderer drawing the material, inactive so that
// the behaviour added to it wakes only once its fields are set.
GameObject& MakeKitSpriteObject(const char* name, Vector3f position, const Material& material)
{
    GameObject& gameObject = CreateGameObject(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
    gameObject.Deactivate(kDeactivateNormal);
    gameObject.GetTransformComponent()->SetPosition(position);
    auto* renderer = static_cast<MeshRenderer*>(gameObject.FindComponentExact(ClassID::MeshRenderer));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material.GetInstanceID(), 0);
    return gameObject;
}

SpriteUI::SimpleSprite* AddSimpleSprite(DataFolderContent& kit, const Material& material)
{
    GameObject& gameObject = MakeKitSpriteObject("Kit Sprite", kKitSpritePosition, material);
    auto* sprite = static_cast<SpriteUI::SimpleSprite*>(
        AddScriptBehaviour(kit, gameObject, SpriteUI::kSpriteUIImageName, "SimpleSprite"));
    if (sprite != nullptr)
    {
        sprite->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        sprite->width = kKitSpriteSide;
        sprite->height = kKitSpriteSide;
        // The cell's lower-left texel, its row counted from the sheet's top.
        sprite->originPixel = {0.0f, static_cast<float>(kKitSheetCellSide - 1)};
        sprite->pixelSize = {static_cast<float>(kKitSheetCellSide), static_cast<float>(kKitSheetCellSide)};
        // Half a texel in from each edge, so that the filtering reads none of the neighbouring cells.
        sprite->texelInset = {0.5f, 0.5f};
    }
    kit.sceneGameObjects.push_back(&gameObject);
    gameObject.Activate();
    return sprite;
}
} // namespace

bool AddKitSpriteScene(const FileObjects& builtinResources, FileObjects& mainData, FileObjects& sharedAssets)
{
    if (!script_runtime::IsInitialized() || script_runtime::FindImage(SpriteUI::kSpriteUIImageName) == nullptr)
        return true;
    Texture2D* sheet = MakeCodeTexture("Kit Sheet", kKitSheetSide, &KitSheetPixel);
    Material* material = sheet != nullptr ? MakeKitMaterial(builtinResources, *sheet) : nullptr;
    if (material == nullptr)
    {
        ErrorString("The data folder's kit sprites could not be made: no sheet or no built-in sprite shader");
        return false;
    }
    AddObject(sharedAssets, *sheet);
    AddObject(sharedAssets, *material);
    DataFolderContent kit;
    const bool made = AddSimpleSprite(kit, *material) != nullptr;
    for (Object* asset : kit.sharedAssets)
        AddObject(sharedAssets, *asset);
    for (GameObject* gameObject : kit.sceneGameObjects)
        AddGameObject(mainData, *gameObject);
    return made;
}
