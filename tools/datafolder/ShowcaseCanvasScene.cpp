/*
 * Builds a canvas object with two quads below it, adds the script behaviour that drives them and
 * hands it the quads' renderers and a small picture as script handles. The picture and the
 * behaviour's own assets go to the shared assets, the three game objects to the scene. The objects
 * are added last, after every exit that reports failure, so a false result leaves the scene
 * unchanged, though the shared assets may already have grown.
 */
#include "tools/datafolder/ShowcaseCanvasScene.h"

#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture2D.h"
#include "game/MorrowcartImage.h"
#include "game/screens/ShowcaseCanvas.h"
#include "tools/datafolder/CodeTexture.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"

namespace
{
// The cast is unchecked: T must be the script class that belongs to the object's native class.
template <typename T> T* ScriptHandleOf(Object& object)
{
    return static_cast<T*>(GetOrCreateScriptingWrapper(&object));
}

// A rect transform with a canvas renderer below the canvas, at its origin.
GameObject& MakeShowcaseQuad(const char* name, GameObject& canvas)
{
    GameObject& quad = CreateGameObject(name, "RectTransform", "CanvasRenderer", nullptr);
    quad.GetTransformComponent()->SetParent(canvas.GetTransformComponent(), kWorldPositionStays);
    // Has to follow SetParent, which keeps the world position and so may leave a local offset from
    // the canvas.
    quad.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
    return quad;
}

// The picture is a single row, so y is ignored and x, 0 or 1, picks the texel.
ColorRGBA32 ShowcasePictureTexel(int32_t x, int32_t)
{
    const OxlenEngine::Color32& texel = Morrowcart::kShowcasePictureTexels[x];
    return ColorRGBA32(texel.r, texel.g, texel.b, texel.a);
}
} // namespace

bool AddShowcaseCanvas(FileObjects& scene, FileObjects& sharedAssets)
{
    // A missing script image counts as success, since the canvas is then simply left out. The
    // runtime is asked first, so the image is looked up only once it is initialized.
    if (!script_runtime::IsInitialized() ||
        script_runtime::FindImage(Morrowcart::kMorrowcartImageName) == nullptr)
        return true;
    Texture2D* picture = MakeCodeTexture("Showcase Picture", 2, 1, &ShowcasePictureTexel);
    if (picture == nullptr)
        return false;
    // Point filtering keeps the two texels as separate flat colours; a blending filter would smear
    // them into each other.
    picture->SetFilterMode(GLTextureSettings::kFilterPoint);
    AddObject(sharedAssets, *picture);

    GameObject& canvasObject = CreateGameObject("Showcase Canvas", "RectTransform", "Canvas", nullptr);
    if (auto* canvas = static_cast<Canvas*>(canvasObject.FindComponentExact(Canvas::kClassID)))
        canvas->SetRenderMode(RenderMode::Overlay);
    GameObject& coloured = MakeShowcaseQuad("Coloured Quad", canvasObject);
    GameObject& textured = MakeShowcaseQuad("Textured Quad", canvasObject);
    // A temporary holder: only its shared assets are carried over, in the loop below.
    DataFolderContent behaviours;
    auto* showcase = static_cast<Morrowcart::ShowcaseCanvas*>(
        AddScriptBehaviour(behaviours, canvasObject, Morrowcart::kMorrowcartImageName, "ShowcaseCanvas"));
    for (Object* asset : behaviours.sharedAssets)
        AddObject(sharedAssets, *asset);
    if (showcase == nullptr)
        return false;
    // The result of the lookup is dereferenced directly, so MakeShowcaseQuad must go on giving
    // each quad a CanvasRenderer.
    showcase->coloured =
        ScriptHandleOf<OxlenEngine::CanvasRenderer>(*coloured.FindComponentExact(CanvasRenderer::kClassID));
    showcase->textured =
        ScriptHandleOf<OxlenEngine::CanvasRenderer>(*textured.FindComponentExact(CanvasRenderer::kClassID));
    showcase->picture = ScriptHandleOf<OxlenEngine::Texture>(*picture);
    for (GameObject* gameObject : {&canvasObject, &coloured, &textured})
        AddGameObject(scene, *gameObject);
    return true;
}
