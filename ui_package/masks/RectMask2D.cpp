/*
 * Keeps a list of clippable graphics and hands them the rectangle they may draw in.
 * PerformClipping refreshes the list of contributing masks when it is marked stale, intersects
 * their rectangles, and passes the result to the targets through the IClippable calls. The last
 * rectangle and its validity are stored, both to detect changes and to bring newcomers up to date.
 * Targets are not searched for here: OnEnable and OnDisable notify the clippables below, and each
 * of them picks its mask and calls AddClippable or RemoveClippable.
 */
#include "ui_package/masks/RectMask2D.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/core/Clipping.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/RectangularVertexClipper.h"
#include "ui_package/masks/Mask.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

bool SameRect(const api::Rect& a, const api::Rect& b)
{
    // An exact comparison without tolerance, so even the smallest change of the rectangle is sent
    // on to the targets.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

void RectMask2D::Construct()
{
    m_VertexClipper = RectangularVertexClipper::Make();
    m_ClipTargets = script_runtime::New<ScriptingList<ScriptingObject*>>();
    m_Clippers = script_runtime::New<ScriptingList<RectMask2D*>>();
    UIBehaviour::Construct();
}

api::Rect RectMask2D::get_canvasRect()
{
    ScriptingList<api::Canvas*>* canvases = ListPool<api::Canvas*>::Get();
    get_gameObject()->GetComponentsInParent<api::Canvas>(false, canvases);
    // The canvas is read out before the list returns to the pool, where another caller may pick it
    // up. Without a canvas, null is passed on.
    api::Canvas* canvas = canvases->GetCount() > 0 ? (*canvases)[0] : nullptr;
    ListPool<api::Canvas*>::Release(canvases);
    return m_VertexClipper->GetCanvasRect(get_rectTransform(), canvas);
}

api::RectTransform* RectMask2D::get_rectTransform()
{
    if (m_RectTransform == nullptr)
        m_RectTransform = GetComponent<api::RectTransform>();
    return m_RectTransform;
}

bool RectMask2D::IsRaycastLocationValid(api::Vector2 sp, api::Camera* eventCamera)
{
    // A disabled mask must not block input, so every point passes. An enabled one tests its own
    // rectangle only, not those of the masks in m_Clippers.
    if (!get_isActiveAndEnabled())
        return true;
    return api::RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(get_rectTransform(), sp,
                                                                                 eventCamera);
}

void RectMask2D::PerformClipping()
{
    // Walking the hierarchy is put off until clipping runs, so several parent or canvas changes in
    // between cost one search.
    if (m_ShouldRecalculateClipRects)
    {
        MaskUtilities::GetRectMasksForClip(this, m_Clippers);
        m_ShouldRecalculateClipRects = false;
    }
    bool validRect = true;
    const api::Rect clipRect = Clipping::FindCullAndClipWorldRect(m_Clippers, validRect);
    if (!SameRect(clipRect, m_LastClipRectCanvasSpace))
    {
        for (int32_t i = 0; i < m_ClipTargets->GetCount(); ++i)
        {
            ScriptingObject* target = (*m_ClipTargets)[i];
            CallsOf<IClippable>(target).SetClipRect(target, clipRect, validRect);
        }
        m_LastClipRectCanvasSpace = clipRect;
        m_LastClipRectValid = validRect;
    }
    // Culling runs even when the rectangle stayed the same, because a target may have moved in or
    // out of it.
    for (int32_t i = 0; i < m_ClipTargets->GetCount(); ++i)
    {
        ScriptingObject* target = (*m_ClipTargets)[i];
        CallsOf<IClippable>(target).Cull(target, m_LastClipRectCanvasSpace, m_LastClipRectValid);
    }
}

void RectMask2D::AddClippable(ScriptingObject* clippable)
{
    if (clippable == nullptr)
        return;
    bool listed = false;
    for (int32_t i = 0; i < m_ClipTargets->GetCount() && !listed; ++i)
        listed = (*m_ClipTargets)[i] == clippable;
    if (!listed)
        m_ClipTargets->Add(clippable);
    const IClippable::Calls& calls = CallsOf<IClippable>(clippable);
    // The newcomer needs the stored rectangle now: PerformClipping sends it only after a change,
    // so under a mask that stands still it would otherwise stay unclipped.
    calls.SetClipRect(clippable, m_LastClipRectCanvasSpace, m_LastClipRectValid);
    calls.Cull(clippable, m_LastClipRectCanvasSpace, m_LastClipRectValid);
}

void RectMask2D::RemoveClippable(ScriptingObject* clippable)
{
    if (clippable == nullptr)
        return;
    // The false flag is what turns clipping off; MaskableGraphic ignores the zero rectangle then.
    // This is sent without checking the list, which OnDisable may already have emptied.
    CallsOf<IClippable>(clippable).SetClipRect(clippable, api::Rect{0.0f, 0.0f, 0.0f, 0.0f}, false);
    m_ClipTargets->Remove(clippable);
}

void RectMask2D::OnEnable()
{
    UIBehaviour::OnEnable();
    m_ShouldRecalculateClipRects = true;
    ClipperRegistry::Register(script_runtime::ObjectAs<IClipper>(this));
    // Graphics below may now have a nearer mask. The notice makes them search again and register
    // here.
    MaskUtilities::Notify2DMaskStateChanged(this);
}

void RectMask2D::OnDisable()
{
    UIBehaviour::OnDisable();
    // Emptying the list does not switch the targets' clipping off. That follows from the notice at
    // the end: each MaskableGraphic told looks for another mask and calls RemoveClippable on this
    // one. m_Clippers is filled again after OnEnable sets its flag.
    m_ClipTargets->Clear();
    m_Clippers->Clear();
    ClipperRegistry::Unregister(script_runtime::ObjectAs<IClipper>(this));
    MaskUtilities::Notify2DMaskStateChanged(this);
}

void RectMask2D::OnTransformParentChanged()
{
    UIBehaviour::OnTransformParentChanged();
    // Only the masks above can differ after a move. The targets handle their own side in
    // MaskableGraphic::OnTransformParentChanged.
    m_ShouldRecalculateClipRects = true;
}

void RectMask2D::OnCanvasHierarchyChanged()
{
    UIBehaviour::OnCanvasHierarchyChanged();
    m_ShouldRecalculateClipRects = true;
}

void RegisterRectMask2D(script_runtime::ImageBuilder& image)
{
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kRectMaskMenu), 13);
    // Names the component that get_rectTransform looks up on the same object.
    auto* required = script_runtime::New<api::RequiredComponentsAttribute>();
    required->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::RectTransform>()));

    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using R = RectMask2D;
    auto builder = image.Class<R, UIBehaviour>(kUINamespace, "RectMask2D")
                       .AttributeObject(menu)
                       .AttributeObject(required)
                       .Field<&R::m_VertexClipper>("m_VertexClipper", kRuntime)
                       .Field<&R::m_RectTransform>("m_RectTransform", kRuntime)
                       .Field<&R::m_ClipTargets>("m_ClipTargets", kRuntime)
                       .Field<&R::m_ShouldRecalculateClipRects>("m_ShouldRecalculateClipRects", kRuntime)
                       .Field<&R::m_Clippers>("m_Clippers", kRuntime)
                       .Field<&R::m_LastClipRectCanvasSpace>("m_LastClipRectCanvasSpace", kRuntime)
                       .Field<&R::m_LastClipRectValid>("m_LastClipRectValid", kRuntime)
                       .Constructor<&R::Construct>()
                       .Method<&R::get_canvasRect>("get_canvasRect")
                       .Method<&R::get_rectTransform>("get_rectTransform")
                       .Method<&R::AddClippable>("AddClippable")
                       .Method<&R::RemoveClippable>("RemoveClippable")
                       .Method<&R::OnEnable>("OnEnable", kProtectedVirtual)
                       .Method<&R::OnDisable>("OnDisable", kProtectedVirtual)
                       .Method<&R::OnTransformParentChanged>("OnTransformParentChanged", kProtectedVirtual)
                       .Method<&R::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged", kProtectedVirtual);
    ImplementClipper(builder);
    ImplementCanvasRaycastFilter(builder);
}
} // namespace UIPackage
