/*
 * Puts a GUI layer on the camera and makes a screen title and a sign standing in the scene.
 * Components are looked up after creation and skipped when absent, so both returned objects are
 * set even if one lacks its text.
 */
#include "tools/datafolder/SceneTexts.h"

#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/text/elements/GUIText.h"
#include "Runtime/text/elements/TextMesh.h"

namespace
{
// Anchors count row by row from the upper left, 0 to 8, so 4 is the middle; alignments count left,
// centre, right.
constexpr int16_t kMiddleCentre = 4;
constexpr int16_t kAlignCentre = 1;
} // namespace

SceneTexts AddSceneTexts(GameObject& mainCamera)
{
    // The component names form a variable argument list, which must end with nullptr.
    AddComponentsByName(mainCamera, "GUILayer", nullptr);

    SceneTexts texts;
    GameObject& title = CreateGameObject(kTitleObjectName, "Transform", "GUIText", nullptr);
    title.GetTransformComponent()->SetLocalPosition(Vector3f(0.5f, 0.9f, 0.0f));
    if (auto* text = static_cast<GUIText*>(title.FindComponentExact(GUIText::kClassID)))
    {
        text->SetText(kTitleText);
        text->SetAnchor(kMiddleCentre);
        text->SetAlignment(kAlignCentre);
    }
    texts.title = &title;

    GameObject& sign = CreateGameObject(kSignObjectName, "Transform", "MeshRenderer", "TextMesh", nullptr);
    sign.GetTransformComponent()->SetLocalPosition(kSignPosition);
    if (auto* renderer = static_cast<MeshRenderer*>(sign.FindComponentExact(MeshRenderer::kClassID)))
        renderer->SetMaterialCount(1);
    if (auto* text = static_cast<TextMesh*>(sign.FindComponentExact(TextMesh::kClassID)))
    {
        text->SetText(kSignText);
        text->SetAnchor(kMiddleCentre);
        text->SetAlignment(kAlignCentre);
    }
    texts.sign = &sign;
    return texts;
}
