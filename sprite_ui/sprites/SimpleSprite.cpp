/*
 * Turns a texel rectangle into the UV rectangle of a one-frame sprite. The setters and CopyFrom
 * store the texels first, then derive uvRect and frame.uvs from them, and recompute the size when
 * autoResize or pixelPerfect is on. Mesh set-up notes whether a render camera was present, and
 * Start later uses that note to decide whether to take the UI manager's camera. Outside play mode,
 * changes are replayed through a mirror type instead.
 */
#include "sprite_ui/sprites/SimpleSprite.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "script_api/materials/Materials.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/sprites/SpriteMirrors.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

SimpleSprite* SimpleSprite::Create(ScriptingString* name, api::Vector3 position)
{
    api::GameObject* gameObject = script_runtime::New<api::GameObject>();
    gameObject->ConstructWithName(name);
    // Placed before the component is added, so code that runs during AddComponent already finds
    // the object in position.
    gameObject->get_transform()->set_position(position);
    return gameObject->AddComponent<SimpleSprite>();
}

SimpleSprite* SimpleSprite::CreateRotated(ScriptingString* name, api::Vector3 position,
                                          api::Quaternion rotation)
{
    api::GameObject* gameObject = script_runtime::New<api::GameObject>();
    gameObject->ConstructWithName(name);
    gameObject->get_transform()->set_position(position);
    gameObject->get_transform()->set_rotation(rotation);
    return gameObject->AddComponent<SimpleSprite>();
}

void SimpleSprite::Awake()
{
    SpriteRoot::Awake();
    SetupMesh();
}

void SimpleSprite::SetupMesh()
{
    // Recorded before the base set-up runs, and again at each later set-up; Start reads it.
    useUICamera = !api::Object::op_Implicit(renderCamera);
    SpriteRoot::SetupMesh();
}

void SimpleSprite::CheckEditorChanges()
{
    if (api::Application::get_isPlaying())
        return;
    // The call names the base class, so this class's own Start and its camera lookup do not run
    // here.
    if (LacksCameraPixelSize())
        SpriteRoot::Start();
    ReplayEditorChanges<SimpleSpriteMirror>();
}

void SimpleSprite::Start()
{
    SpriteRoot::Start();
    // Existence is tested before the instance is fetched. A sprite that had a render camera at
    // set-up stops here and keeps it.
    if (!UIManager::get_Exists() || !useUICamera)
        return;
    ScriptingArrayOf<InputCamera*>* cameras = UIManager::get_Instance()->uiCameras;
    if (cameras != nullptr && cameras->length >= 1)
        SetCamera((*cameras)[0]->camera);
}

void SimpleSprite::CopyFrom(SpriteRoot* other)
{
    SpriteRoot::CopyFrom(other);
    // A source of another sprite class gives null here, and only the base settings are copied.
    SimpleSprite* simple = api::AsInstanceOf<SimpleSprite>(other);
    if (simple == nullptr)
        return;
    originPixel = simple->originPixel;
    pixelSize = simple->pixelSize;
    // Must follow the two texel fields, from which it rebuilds the UV rectangle.
    RestoreFrameUVs();
    SetTexelInset(simple->texelInset);
    if (autoResize || pixelPerfect)
        CalcSize();
    else
        SetSize(simple->width, simple->height);
}

void SimpleSprite::RestoreFrameUVs()
{
    UVRectFromTexels();
    SpriteRoot::RestoreFrameUVs();
}

void SimpleSprite::Setup(float w, float h, api::Vector2 origin, api::Vector2 size, api::Material* material)
{
    width = w;
    height = h;
    originPixel = origin;
    pixelSize = size;
    uvsInitialized = false;
    // The material is set only on a mesh of the sprite's own; a managed sprite ignores the
    // argument.
    if (!managed)
        if (SpriteMesh* own = api::AsInstanceOf<SpriteMesh>(spriteMesh))
            own->set_Material(material);
    SetupMesh();
}

void SimpleSprite::SetupWithCurrentMaterial(float w, float h, api::Vector2 origin, api::Vector2 size)
{
    Setup(w, h, origin, size, spriteMesh != nullptr ? spriteMesh->get_Material() : nullptr);
}

void SimpleSprite::SetOriginPixel(api::Vector2 value)
{
    originPixel = value;
    UVRectFromTexels();
    // The inset is set again, to its present value, after the rebuild has overwritten uvRect and
    // frame.uvs.
    SetTexelInset(texelInset);
    if (autoResize || pixelPerfect)
        CalcSize();
}

void SimpleSprite::SetPixelSize(api::Vector2 value)
{
    pixelSize = value;
    // The origin edges stay put: with uvRect.x at 0.25, a UV width of 0.5 puts the right edge at
    // 0.75.
    scratchUV = PixelSizeToUV(pixelSize);
    uvRect.set_xMax(uvRect.x + scratchUV.x);
    uvRect.set_yMax(uvRect.y + scratchUV.y);
    frame.uvs = uvRect;
    if (autoResize || pixelPerfect)
        CalcSize();
}

void SimpleSprite::UVRectFromTexels()
{
    scratchUV = PixelPointToUV(originPixel);
    // The origin must be written before the far edges, which are computed from uvRect.x and
    // uvRect.y; the other order would measure them from the old corner.
    uvRect.x = scratchUV.x;
    uvRect.y = scratchUV.y;
    scratchUV = PixelSizeToUV(pixelSize);
    uvRect.set_xMax(uvRect.x + scratchUV.x);
    uvRect.set_yMax(uvRect.y + scratchUV.y);
    frame.uvs = uvRect;
}

void RegisterSimpleSprite(script_runtime::ImageBuilder& image)
{
    // Some pairs of C++ methods share one script name, such as Create and CreateRotated, so
    // scripts see overloads told apart by their parameters.
    image.Class<SimpleSprite, SpriteRoot>("", "SimpleSprite")
        .Field<&SimpleSprite::originPixel>("originPixel")
        .Field<&SimpleSprite::pixelSize>("pixelSize")
        .Field<&SimpleSprite::useUICamera>("useUICamera", kFieldAttributePrivate)
        .Constructor<&SimpleSprite::Construct>()
        .Method<&SimpleSprite::Create>("Create")
        .Method<&SimpleSprite::CreateRotated>("Create")
        .VirtualMethod<&SimpleSprite::Awake>("Awake")
        .VirtualMethod<&SimpleSprite::SetupMesh>("SetupMesh")
        .VirtualMethod<&SimpleSprite::Start>("Start")
        .VirtualMethod<&SimpleSprite::CopyFrom>("CopyFrom")
        .VirtualMethod<&SimpleSprite::RestoreFrameUVs>("RestoreFrameUVs")
        .VirtualMethod<&SimpleSprite::ShowState>("ShowState")
        .VirtualMethod<&SimpleSprite::GetDefaultPixelSize>("GetDefaultPixelSize")
        .VirtualMethod<&SimpleSprite::CheckEditorChanges>("CheckEditorChanges")
        .Method<&SimpleSprite::GetCurStateIndex>("GetCurStateIndex")
        .Method<&SimpleSprite::Setup>("Setup")
        .Method<&SimpleSprite::SetupWithCurrentMaterial>("Setup")
        .Method<&SimpleSprite::SetOriginPixel>("SetOriginPixel")
        .Method<&SimpleSprite::SetOriginPixelInts>("SetOriginPixel")
        .Method<&SimpleSprite::SetPixelSize>("SetPixelSize")
        .Method<&SimpleSprite::SetPixelSizeInts>("SetPixelSize");
}
} // namespace SpriteUI
