/*
 * Makes a sprite scene out of code: a painted texture, a quad sprite over it, a material and a
 * game object that draws them. MakeBuiltinSpriteMaterial has to run before AddSpriteScene, which
 * looks the material up in the same built-in objects by its path ID. Texture, sprite and material
 * are tied together by instance ID, not by pointer. Sizes follow from the side and pixels-per-unit
 * constants, so the quad and its texture mapping change together.
 */
#include "tools/datafolder/SpriteScene.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/Texture2D.h"
#include "tools/datafolder/CodeTexture.h"

namespace
{
constexpr const char* kSpriteSceneName = "Sprite";

// The texture's colour at (x, y), rows counted from the bottom.
ColorRGBA32 SpriteScenePixel(int32_t x, int32_t y)
{
    constexpr int32_t kSide = kSpriteSceneTextureSide;
    // The frame is tested first, so it wins over the quarters: rows and columns 0 to 3 and 60 to
    // 63 are white. Pixel (10, 40) passes the test, lies left of 32 and not below it, and is blue.
    if (x < kSpriteSceneFrameWidth || y < kSpriteSceneFrameWidth || x >= kSide - kSpriteSceneFrameWidth ||
        y >= kSide - kSpriteSceneFrameWidth)
        return ColorRGBA32(255, 255, 255, 255);
    const bool right = x >= kSide / 2;
    if (y < kSide / 2)
        return right ? ColorRGBA32(0, 255, 0, 255) : ColorRGBA32(255, 0, 0, 255);
    return right ? ColorRGBA32(255, 255, 0, 255) : ColorRGBA32(0, 0, 255, 255);
}

Texture2D* MakeSpriteSceneTexture()
{
    return MakeCodeTexture(kSpriteSceneName, kSpriteSceneTextureSide, &SpriteScenePixel);
}

// The whole texture as one quad around its centre, in units of kSpriteScenePixelsToUnits pixels.
Sprite* MakeSpriteSceneSprite(const Texture2D& texture)
{
    auto* sprite =
        static_cast<Sprite*>(ProduceObject(ClassID::Sprite, 0, kMemBaseObject, kCreateObjectDefault));
    if (sprite == nullptr)
        return nullptr;
    constexpr auto kSide = static_cast<float>(kSpriteSceneTextureSide);
    // 64 × 0.5 / 16 = 2, so the quad runs from -2 to 2 on both axes.
    constexpr float kHalf = kSide * 0.5f / kSpriteScenePixelsToUnits;
    sprite->SetName(kSpriteSceneName);
    sprite->SetRect(Rectf(0.0f, 0.0f, kSide, kSide));
    sprite->SetPixelsToUnits(kSpriteScenePixelsToUnits);
    SpriteRenderData& data = sprite->GetRenderData();
    data.texture.SetInstanceID(texture.GetInstanceID());
    data.textureRect = Rectf(0.0f, 0.0f, kSide, kSide);
    // Texture pixel = position × pixels per unit + half the side.
    data.uvTransform =
        Vector4f(kSpriteScenePixelsToUnits, kSide * 0.5f, kSpriteScenePixelsToUnits, kSide * 0.5f);
    // Clockwise from the bottom left as seen along +z; the indices below split the quad along the
    // diagonal from vertex 0 to vertex 2 and keep that winding in both triangles.
    data.vertices = {{Vector3f(-kHalf, -kHalf, 0.0f), Vector2f(0.0f, 0.0f)},
                     {Vector3f(-kHalf, kHalf, 0.0f), Vector2f(0.0f, 1.0f)},
                     {Vector3f(kHalf, kHalf, 0.0f), Vector2f(1.0f, 1.0f)},
                     {Vector3f(kHalf, -kHalf, 0.0f), Vector2f(1.0f, 0.0f)}};
    data.indices = {0, 1, 2, 2, 3, 0};
    return sprite;
}
} // namespace

bool MakeBuiltinSpriteMaterial(FileObjects& builtinResources)
{
    // The cast is unchecked: what is stored under this path ID must be a shader.
    auto* shader = static_cast<Shader*>(FindFileObject(builtinResources, kBuiltinSpriteShaderPathID));
    if (shader == nullptr)
    {
        ErrorString("The built-in sprite material needs the built-in sprite shader, which was not made");
        return false;
    }
    auto* material =
        static_cast<Material*>(ProduceObject(ClassID::Material, 0, kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return false;
    // The shader first: a material reset without one would look for the error shader.
    material->SetShader(shader);
    material->Reset();
    material->SetName("Sprites-Default");
    builtinResources.emplace_back(kBuiltinSpriteMaterialPathID, material);
    return true;
}

bool AddSpriteScene(const FileObjects& builtinResources, FileObjects& mainData, FileObjects& sharedAssets)
{
    Texture2D* texture = MakeSpriteSceneTexture();
    // A missing texture gives a null sprite too, so the one test of the sprite below covers both.
    Sprite* sprite = texture != nullptr ? MakeSpriteSceneSprite(*texture) : nullptr;
    Object* material = FindFileObject(builtinResources, kBuiltinSpriteMaterialPathID);
    if (sprite == nullptr || material == nullptr)
    {
        ErrorString("The data folder's sprite could not be made");
        return false;
    }
    AddObject(sharedAssets, *texture);
    AddObject(sharedAssets, *sprite);
    GameObject& gameObject = CreateGameObject(kSpriteSceneName, "Transform", "SpriteRenderer", nullptr);
    auto* renderer = static_cast<SpriteRenderer*>(gameObject.FindComponentExact(ClassID::SpriteRenderer));
    if (renderer == nullptr)
        return false;
    // The slot count comes before the material, which goes into slot 0.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    renderer->SetSprite(sprite->GetInstanceID());
    AddGameObject(mainData, gameObject);
    return true;
}
