/*
 * Draws a texture, or a part of it, as a single quad. The setters store a value and mark what
 * depends on it dirty; OnPopulateMesh later builds the quad from the current rect, color and uv
 * rect. Both the mesh and the native size ask get_mainTexture, so they follow the same fallbacks
 * when no texture is set. The registration at the end describes the class to the script runtime.
 */
#include "ui_package/images/RawImage.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/textures/Textures.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/VertexHelper.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;
} // namespace

void RawImage::Construct()
{
    m_UVRect = api::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    MaskableGraphic::Construct();
    // Set after the base construction, so this value stands whatever the base assigned.
    useLegacyMeshGeneration = false;
}

api::Texture* RawImage::get_mainTexture()
{
    if (IsAlive(m_Texture))
        return m_Texture;
    api::Material* graphicMaterial = get_material();
    if (IsAlive(graphicMaterial) && IsAlive(graphicMaterial->get_mainTexture()))
        return graphicMaterial->get_mainTexture();
    // Returned without a check, which is why SetNativeSize and OnPopulateMesh still test the
    // result for null.
    return s_WhiteTexture;
}

void RawImage::set_texture(api::Texture* value)
{
    if (EngineEqual(m_Texture, value))
        return;
    m_Texture = value;
    SetVerticesDirty();
    // The material depends on what get_mainTexture returns, and that may now differ.
    SetMaterialDirty();
}

void RawImage::set_uvRect(api::Rect value)
{
    // An exact comparison of all four parts; setting an equal rect causes no rebuild.
    if (m_UVRect.x == value.x && m_UVRect.y == value.y && m_UVRect.width == value.width &&
        m_UVRect.height == value.height)
        return;
    m_UVRect = value;
    // The uv rect only enters the vertices' uvs, so the material stays as it is.
    SetVerticesDirty();
}

void RawImage::SetNativeSize()
{
    api::Texture* tex = get_mainTexture();
    if (IsEngineNull(tex))
        return;
    // A 256 x 128 texture with a uv rect 0.5 wide and 1 high gives 128 x 128.
    const int32_t w = api::Mathf::RoundToInt(static_cast<float>(tex->get_width()) * m_UVRect.width);
    const int32_t h = api::Mathf::RoundToInt(static_cast<float>(tex->get_height()) * m_UVRect.height);
    api::RectTransform* transform = get_rectTransform();
    // The size delta is added to the span between the anchors, so it equals the size only once
    // both anchors coincide.
    transform->set_anchorMax(transform->get_anchorMin());
    transform->set_sizeDelta(api::Vector2{static_cast<float>(w), static_cast<float>(h)});
}

void RawImage::OnPopulateMesh(VertexHelper* vh)
{
    // Comes before the texture test, so that losing the texture also removes the old quad.
    vh->Clear();
    if (IsEngineNull(get_mainTexture()))
        return;
    const api::Rect r = GetPixelAdjustedRect();
    const float left = r.x;
    const float bottom = r.y;
    const float right = r.x + r.width;
    const float top = r.y + r.height;
    const api::Color32 color32 = api::Color32::op_ImplicitFromColor(m_Color);
    const float uMin = m_UVRect.x;
    const float vMin = m_UVRect.y;
    // A rect at x 0.25 with width 0.5 runs from u 0.25 to 0.75. Nothing is clamped: a width of 2
    // runs past 1, where the texture's wrap mode decides.
    const float uMax = m_UVRect.x + m_UVRect.width;
    const float vMax = m_UVRect.y + m_UVRect.height;
    vh->AddVert(api::Vector3{left, bottom, 0.0f}, color32, api::Vector2{uMin, vMin});
    vh->AddVert(api::Vector3{left, top, 0.0f}, color32, api::Vector2{uMin, vMax});
    vh->AddVert(api::Vector3{right, top, 0.0f}, color32, api::Vector2{uMax, vMax});
    vh->AddVert(api::Vector3{right, bottom, 0.0f}, color32, api::Vector2{uMax, vMin});
    // The indices count on the helper having been cleared: vertices 0 to 3 go clockwise from the
    // lower left, and both triangles share the diagonal from 0 to 2.
    vh->AddTriangle(0, 1, 2);
    vh->AddTriangle(2, 3, 0);
}

void RegisterRawImage(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kRawImageMenu), 12);
    // Lets data saved under the former field name load into m_Texture.
    auto* formerTexture = script_runtime::New<api::FormerlySerializedAsAttribute>();
    formerTexture->Construct(script_runtime::NewStringFromUtf8("m_Tex"));

    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using R = RawImage;
    using BuilderFill = void (R::*)(VertexHelper*);
    // Each field attribute follows the field it belongs to. The cast at the end picks the
    // VertexHelper overload, since the class also brings in the base's OnPopulateMesh overloads.
    image.Class<R, MaskableGraphic>(kUINamespace, "RawImage")
        .AttributeObject(menu)
        .Field<&R::m_Texture>("m_Texture", kFieldAttributePrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerTexture)
        .Field<&R::m_UVRect>("m_UVRect", kFieldAttributePrivate)
        .FieldAttribute(serializeField)
        .Constructor<&R::Construct>()
        .Method<&R::get_mainTexture>("get_mainTexture", kVirtual)
        .Method<&R::get_texture>("get_texture")
        .Method<&R::set_texture>("set_texture")
        .Method<&R::get_uvRect>("get_uvRect")
        .Method<&R::set_uvRect>("set_uvRect")
        .Method<&R::SetNativeSize>("SetNativeSize", kVirtual)
        .Method<static_cast<BuilderFill>(&R::OnPopulateMesh)>("OnPopulateMesh", kProtectedVirtual);
}
} // namespace UIPackage
