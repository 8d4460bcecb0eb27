/*
 * Implements effects that rewrite a graphic's vertices after it has filled its builder. Shadow and
 * Outline expand the geometry into a pooled stream of triangle corners, multiply it there and load
 * it back, whereas PositionAsUV1 edits vertices in place. Both shadow effects depend on order
 * within the stream: copies stand before the originals so that the originals are drawn over them.
 * Property setters mark the graphic dirty so that its mesh is built again with the new values.
 */
#include "ui_package/effects/MeshEffects.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/text/TextGenerator.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/VertexHelper.h"

#include <algorithm>
#include <cstring>

namespace UIPackage
{
namespace api = OxlenEngine;

namespace
{
using VertexList = ScriptingList<api::UIVertex>;

// Gives the list room for the count of vertices, keeping what it holds.
void ReserveVertices(VertexList* verts, int32_t count)
{
    // A list without a backing array counts as having capacity zero, so it gets a new array below
    // with nothing to copy.
    const uint64_t capacity =
        verts->items != nullptr ? reinterpret_cast<ScriptingArray*>(verts->items)->length : 0;
    if (capacity >= static_cast<uint64_t>(count))
        return;
    auto* grown = static_cast<ScriptingArrayOf<api::UIVertex>*>(script_runtime::AllocateArray(
        script_runtime::ClassOfSignatureType<api::UIVertex>(), static_cast<uint64_t>(count)));
    // Copies just the elements in use, not the spare capacity. The list's count is left as it is,
    // so the existing vertices keep their indices once the array is swapped.
    if (verts->items != nullptr)
        std::memcpy(grown->Data(), reinterpret_cast<ScriptingArray*>(verts->items)->Data(),
                    static_cast<size_t>(verts->GetCount()) * sizeof(api::UIVertex));
    verts->items = grown;
}
} // namespace

void Shadow::Construct()
{
    m_EffectColor = api::Color{0.0f, 0.0f, 0.0f, 0.5f};
    m_EffectDistance = api::Vector2{1.0f, -1.0f};
    m_UseGraphicAlpha = true;
    BaseMeshEffect::Construct();
}

// Marks the graphic even when the colour is unchanged, unlike set_effectDistance, which compares
// first.
void Shadow::set_effectColor(api::Color value)
{
    m_EffectColor = value;
    SetGraphicVerticesDirty();
}

void Shadow::set_effectDistance(api::Vector2 value)
{
    // Clamping precedes the comparison, so the test is made against the value that would be
    // stored. With 600 stored on an axis, a request for 700 becomes 600 and, if the other axis is
    // equal too, causes no rebuild.
    value.x = std::clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance);
    value.y = std::clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance);
    if (api::Vector2::op_Equality(m_EffectDistance, value))
        return;
    m_EffectDistance = value;
    SetGraphicVerticesDirty();
}

void Shadow::set_useGraphicAlpha(bool value)
{
    m_UseGraphicAlpha = value;
    SetGraphicVerticesDirty();
}

// The range must lie within the list and is fixed by the caller, so the vertices appended during
// the loop are not visited. Each step puts the original at the end and the shadow in its old
// place; in a list of 6 with range [0, 6), the shadows end up at 0 to 5 and the originals at 6 to
// 11.
void Shadow::ApplyShadowZeroAlloc(VertexList* verts, api::Color32 color, int32_t start, int32_t end, float x,
                                  float y)
{
    ReserveVertices(verts, verts->GetCount() * 2);
    for (int32_t i = start; i < end; ++i)
    {
        // A copy rather than a reference, because Add may change the list's storage and because
        // the untouched record has to be appended before it is moved.
        api::UIVertex vt = (*verts)[i];
        verts->Add(vt);
        vt.position.x += x;
        vt.position.y += y;
        api::Color32 shadowColor = color;
        // Element i still holds the original here, so its own alpha is used. The product is formed
        // as an int before the division: shadow alpha 128 with vertex alpha 100 gives 12,800 /
        // 255, cut to 50. A fully opaque vertex leaves the shadow alpha unchanged.
        if (m_UseGraphicAlpha)
            shadowColor.a = static_cast<uint8_t>(shadowColor.a * (*verts)[i].color.a / 255);
        vt.color = shadowColor;
        (*verts)[i] = vt;
    }
}

void Shadow::ApplyShadow(VertexList* verts, api::Color32 color, int32_t start, int32_t end, float x, float y)
{
    ReserveVertices(verts, verts->GetCount() * 2);
    ApplyShadowZeroAlloc(verts, color, start, end, x, y);
}

void Shadow::ModifyMesh(VertexHelper* vh)
{
    if (!IsActive())
        return;
    VertexList* output = ListPool<api::UIVertex>::Get();
    vh->GetUIVertexStream(output);
    // The end of the range is the count before duplication, since arguments are evaluated before
    // the call. A quad arrives as 6 records and leaves as 12.
    ApplyShadow(output, api::Color32::op_ImplicitFromColor(m_EffectColor), 0, output->GetCount(),
                m_EffectDistance.x, m_EffectDistance.y);
    vh->Clear();
    vh->AddUIVertexTriangleStream(output);
    ListPool<api::UIVertex>::Release(output);
}

// Runs the shadow step four times, each on the originals that the previous pass moved to the end.
// Every pass adds one full set, so a quad's 6 records become 30. That counts towards the limit in
// FillMesh: 2,166 such quads give 64,980 vertices and fit, while 2,167 give 65,010 and do not.
void Outline::ModifyMesh(VertexHelper* vh)
{
    if (!IsActive())
        return;
    VertexList* verts = ListPool<api::UIVertex>::Get();
    vh->GetUIVertexStream(verts);
    // Kept from before the passes, because the list grows and all four ranges are multiples of the
    // initial size.
    const int32_t count = verts->GetCount();
    ReserveVertices(verts, count * 5);
    const api::Color32 color = api::Color32::op_ImplicitFromColor(m_EffectColor);
    const float dx = m_EffectDistance.x;
    const float dy = m_EffectDistance.y;
    ApplyShadowZeroAlloc(verts, color, 0, count, dx, dy);
    // The range starts at count because the first pass left its shadows in [0, count) and appended
    // the originals behind them. Starting at 0 again would shadow the shadows. After the fourth
    // pass the originals occupy [4 * count, 5 * count).
    ApplyShadowZeroAlloc(verts, color, count, count * 2, dx, -dy);
    ApplyShadowZeroAlloc(verts, color, count * 2, count * 3, -dx, dy);
    ApplyShadowZeroAlloc(verts, color, count * 3, count * 4, -dx, -dy);
    vh->Clear();
    vh->AddUIVertexTriangleStream(verts);
    ListPool<api::UIVertex>::Release(verts);
}

void PositionAsUV1::ModifyMesh(VertexHelper* vh)
{
    // One record is reused for all vertices. PopulateUIVertex refreshes every channel before each
    // write, so nothing carries over from the previous vertex.
    api::UIVertex vert{};
    for (int32_t i = 0; i < vh->get_currentVertCount(); ++i)
    {
        vh->PopulateUIVertex(vert, i);
        // Takes x and y and drops z. The whole record is then written back, which leaves the other
        // channels with the values just read.
        vert.uv1 = api::Vector2{vert.position.x, vert.position.y};
        vh->SetUIVertex(vert, i);
    }
}

void RegisterMeshEffects(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    using BuilderForm = void (Shadow::*)(VertexHelper*);

    using S = Shadow;
    // Each field is private in script and is followed by its serialize attribute. ModifyMesh needs
    // the cast because the using declaration in the class also brings in the mesh form.
    image.Class<S, BaseMeshEffect>(kUINamespace, "Shadow")
        .AttributeObject(MenuEntry(Texts::kShadowMenu, 14))
        .Field<&S::m_EffectColor>("m_EffectColor", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&S::m_EffectDistance>("m_EffectDistance", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&S::m_UseGraphicAlpha>("m_UseGraphicAlpha", kSerialized)
        .FieldAttribute(serializeField)
        .Constructor<&S::Construct>()
        .Method<&S::get_effectColor>("get_effectColor")
        .Method<&S::set_effectColor>("set_effectColor")
        .Method<&S::get_effectDistance>("get_effectDistance")
        .Method<&S::set_effectDistance>("set_effectDistance")
        .Method<&S::get_useGraphicAlpha>("get_useGraphicAlpha")
        .Method<&S::set_useGraphicAlpha>("set_useGraphicAlpha")
        .Method<&S::ApplyShadowZeroAlloc>("ApplyShadowZeroAlloc", kMethodAttributeFamily)
        .Method<&S::ApplyShadow>("ApplyShadow", kMethodAttributeFamily)
        .Method<static_cast<BuilderForm>(&S::ModifyMesh)>("ModifyMesh", kVirtual);

    using OutlineForm = void (Outline::*)(VertexHelper*);
    // Outline has no fields of its own, and its constructor is the one inherited from Shadow, so
    // it starts with the same colour, distance and alpha setting.
    image.Class<Outline, Shadow>(kUINamespace, "Outline")
        .AttributeObject(MenuEntry(Texts::kOutlineMenu, 15))
        .Constructor<&Outline::Construct>()
        .Method<static_cast<OutlineForm>(&Outline::ModifyMesh)>("ModifyMesh", kVirtual);

    using PositionForm = void (PositionAsUV1::*)(VertexHelper*);
    image.Class<PositionAsUV1, BaseMeshEffect>(kUINamespace, "PositionAsUV1")
        .AttributeObject(MenuEntry(Texts::kPositionAsUV1Menu, 16))
        .Method<static_cast<PositionForm>(&PositionAsUV1::ModifyMesh)>("ModifyMesh", kVirtual);
}
} // namespace UIPackage
