/*
 * Makes a graphic follow the masks above it, along two separate paths. For stencil masks, a change
 * only sets m_ShouldRecalculateStencil and marks the material dirty; the depth is counted later,
 * in GetModifiedMaterial, which then borrows a matching copy from StencilMaterial. For rect masks,
 * UpdateClipParent registers the graphic with the mask it finds, and that mask calls back into
 * SetClipRect and Cull. Enabling, disabling, reparenting and canvas changes refresh both paths.
 * The borrowed copy is kept in m_MaskMaterial and goes back through StencilMaterial::Remove.
 */
#include "ui_package/masks/MaskableGraphic.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/materials/Materials.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/masks/Mask.h"
#include "ui_package/masks/RectMask2D.h"
#include "ui_package/masks/StencilMaterial.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;
namespace V = StencilValues;

constexpr uint64_t kCornerCount = 4;

// Each one's minimum strictly below the other's maximum on both axes: touching edges do not overlap.
bool Overlaps(const api::Rect& a, const api::Rect& b)
{
    // Empty rects get no special treatment: zero width at x 5 still overlaps the range 0 to 10,
    // since 5 < 10 and 0 < 5.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

void MaskableGraphic::Construct()
{
    m_ShouldRecalculateStencil = true;
    m_Maskable = true;
    m_OnCullStateChanged = script_runtime::New<CullStateChangedEvent>();
    m_OnCullStateChanged->Construct();
    m_Corners = static_cast<ScriptingArrayOf<api::Vector3>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<api::Vector3>(), kCornerCount));
    Graphic::Construct();
}

void MaskableGraphic::set_maskable(bool value)
{
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    m_ShouldRecalculateStencil = true;
    SetMaterialDirty();
}

api::Material* MaskableGraphic::GetModifiedMaterial(api::Material* baseMaterial)
{
    if (m_ShouldRecalculateStencil)
    {
        // Masks above this root do not count, because GetStencilDepth stops there. A graphic that
        // is not maskable gets depth 0 and so keeps its base material.
        api::Transform* root = MaskUtilities::FindRootSortOverrideCanvas(get_transform());
        m_StencilValue = m_Maskable ? MaskUtilities::GetStencilDepth(get_transform(), root) : 0;
        m_ShouldRecalculateStencil = false;
    }
    // A graphic that shares its object with a Mask gets the base material here at any depth; Mask
    // has a GetModifiedMaterial of its own.
    if (m_StencilValue > 0 && IsEngineNull(GetComponent<Mask>()))
    {
        // One bit per mask level: at depth 2 the id is (1 << 2) - 1 = 3, so with read mask 3 and
        // an equal comparison the graphic shows only where both low bits are set. Keep and write
        // mask 0 leave the stencil buffer as it was.
        const int32_t id = (1 << m_StencilValue) - 1;
        api::Material* material =
            StencilMaterial::AddWithMasks(baseMaterial, id, V::kKeep, V::kEqual, V::kColorAll, id, 0);
        // The new copy is taken before the old one is given back. When both are the same copy, its
        // count goes from 1 to 2 and back to 1; the other order would reach 0 and destroy it, only
        // to build it again.
        StencilMaterial::Remove(m_MaskMaterial);
        m_MaskMaterial = material;
        return m_MaskMaterial;
    }
    return baseMaterial;
}

void MaskableGraphic::Cull(api::Rect clipRect, bool validRect)
{
    api::CanvasRenderer* renderer = get_canvasRenderer();
    if (!renderer->get_hasMoved())
        return;
    const bool cull = !validRect || !Overlaps(clipRect, get_rootCanvasRect());
    // The old state has to be read before set_cull overwrites it, or the two would match and no
    // listener would hear of the change.
    const bool changed = renderer->get_cull() != cull;
    renderer->set_cull(cull);
    if (!changed)
        return;
    m_OnCullStateChanged->Invoke(cull);
    SetVerticesDirty();
}

void MaskableGraphic::SetClipRect(api::Rect clipRect, bool validRect)
{
    if (validRect)
        get_canvasRenderer()->EnableRectClipping(clipRect);
    else
        get_canvasRenderer()->DisableRectClipping();
}

void MaskableGraphic::RecalculateClipping()
{
    UpdateClipParent();
}

void MaskableGraphic::RecalculateMasking()
{
    m_ShouldRecalculateStencil = true;
    SetMaterialDirty();
}

api::Rect MaskableGraphic::get_rootCanvasRect()
{
    get_rectTransform()->GetWorldCorners(m_Corners);
    ScriptingArrayOf<api::Vector3>& corners = *m_Corners;
    api::Canvas* graphicCanvas = get_canvas();
    if (!IsEngineNull(graphicCanvas))
    {
        api::Transform* canvasTransform = graphicCanvas->get_transform();
        for (uint64_t i = 0; i < kCornerCount; ++i)
            corners[i] = api::Transform::INTERNAL_CALL_InverseTransformPoint(canvasTransform, corners[i]);
    }
    // Corner 0 serves as the minimum and corner 2 as its opposite: (10, 20) and (110, 70) give
    // width 100 and height 50.
    return api::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void MaskableGraphic::UpdateClipParent()
{
    RectMask2D* newParent = m_Maskable && IsActive() ? MaskUtilities::GetRectMaskForClippable(this) : nullptr;
    // The old mask is left first: RemoveClippable switches rect clipping off, which would undo the
    // rect from AddClippable if it ran second.
    if (newParent != m_ParentMask && IsAlive(m_ParentMask))
        m_ParentMask->RemoveClippable(this);
    if (IsAlive(newParent))
        newParent->AddClippable(this);
    m_ParentMask = newParent;
}

void MaskableGraphic::OnEnable()
{
    Graphic::OnEnable();
    m_ShouldRecalculateStencil = true;
    UpdateClipParent();
    SetMaterialDirty();
}

void MaskableGraphic::OnDisable()
{
    Graphic::OnDisable();
    m_ShouldRecalculateStencil = true;
    SetMaterialDirty();
    UpdateClipParent();
    // The copy's count is shared with other users, so the pointer is cleared after one Remove; a
    // second one would take away somebody else's hold.
    StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = nullptr;
}

void MaskableGraphic::OnTransformParentChanged()
{
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculateStencil = true;
    UpdateClipParent();
    SetMaterialDirty();
}

void MaskableGraphic::OnCanvasHierarchyChanged()
{
    Graphic::OnCanvasHierarchyChanged();
    m_ShouldRecalculateStencil = true;
    UpdateClipParent();
    SetMaterialDirty();
}

void RegisterMaskableGraphic(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    // This lookup needs the engine image to be registered before this one.
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    using M = MaskableGraphic;
    auto builder =
        image
            .Class<M, Graphic>(kUINamespace, "MaskableGraphic", kTypeAttributePublic | kTypeAttributeAbstract)
            .Field<&M::m_ShouldRecalculateStencil>("m_ShouldRecalculateStencil",
                                                   kFieldAttributeFamily | kFieldAttributeNotSerialized)
            .Field<&M::m_MaskMaterial>("m_MaskMaterial", kFieldAttributeFamily | kFieldAttributeNotSerialized)
            .Field<&M::m_ParentMask>("m_ParentMask", kRuntime)
            .Field<&M::m_Maskable>("m_Maskable", kFieldAttributePrivate | kFieldAttributeNotSerialized)
            .Field<&M::m_OnCullStateChanged>("m_OnCullStateChanged", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .Field<&M::m_StencilValue>("m_StencilValue", kFieldAttributeFamily | kFieldAttributeNotSerialized)
            .Field<&M::m_Corners>("m_Corners", kRuntime)
            .Constructor<&M::Construct>()
            .Method<&M::get_maskable>("get_maskable")
            .Method<&M::set_maskable>("set_maskable")
            .Method<&M::get_onCullStateChanged>("get_onCullStateChanged")
            .Method<&M::set_onCullStateChanged>("set_onCullStateChanged")
            .Method<&M::ParentMaskStateChanged>("ParentMaskStateChanged", kVirtual)
            .Method<&M::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&M::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&M::OnTransformParentChanged>("OnTransformParentChanged", kProtectedVirtual)
            .Method<&M::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kProtectedVirtual);
    ImplementMaterialModifier(builder);
    ImplementClippable(builder);
    ImplementListedInterface<IMaskable>(builder);
    ScriptingClass* maskable = builder.Get();
    image
        .Class<CullStateChangedEvent, api::SerializableEvent<bool>>(
            "", "CullStateChangedEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&CullStateChangedEvent::Construct>()
        .NestedIn(maskable);
}
} // namespace UIPackage
