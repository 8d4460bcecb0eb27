/*
 * Two components that resize their own rect, one to its content and one to an aspect ratio.
 * ContentSizeFitter only asks for a layout rebuild when something changes and sets the size when
 * its layout methods are called, horizontal before vertical. AspectRatioFitter sets the rect at
 * once, on each change and on enabling. Both look up their rect transform on first use, and on
 * disabling both clear their tracker and ask for a rebuild.
 */
#include "ui_package/layout/Fitters.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/layout/LayoutInterfaces.h"
#include "ui_package/layout/LayoutRebuilder.h"
#include "ui_package/layout/LayoutUtility.h"

namespace UIPackage
{
namespace api = OxlenEngine;

void ContentSizeFitter::set_horizontalFit(FitMode value)
{
    // SetDirty runs only when SetStruct reports a change, so setting the same mode again costs no
    // rebuild.
    if (SetPropertyUtility::SetStruct(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value)
{
    if (SetPropertyUtility::SetStruct(m_VerticalFit, value))
        SetDirty();
}

api::RectTransform* ContentSizeFitter::get_rectTransform()
{
    // Looked up again whenever the stored transform is missing or no longer alive in the engine's
    // sense.
    if (IsEngineNull(m_Rect))
        m_Rect = GetComponent<api::RectTransform>();
    return m_Rect;
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    // Cleared only in the horizontal step, which has to run first: clearing in the vertical step
    // too would drop the entry the horizontal one just made.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical()
{
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int32_t axis)
{
    const FitMode fitting = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Returns before the tracker is touched, so an unconstrained axis is neither claimed nor
    // resized.
    if (fitting == FitMode::Unconstrained)
        return;
    // This call also fills m_Rect, which the size queries below read directly; it has to stay
    // ahead of them.
    api::RectTransform* rect = get_rectTransform();
    m_Tracker.Add(this, rect, api::DrivenTransformProperties{});
    const float size = fitting == FitMode::MinSize ? LayoutUtility::GetMinSize(m_Rect, axis)
                                                   : LayoutUtility::GetPreferredSize(m_Rect, axis);
    // The cast relies on the engine's axis values being 0 for horizontal and 1 for vertical, as in
    // the axis argument.
    rect->SetSizeWithCurrentAnchors(static_cast<api::RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetDirty()
{
    if (!IsActive())
        return;
    // Sets no size itself; that happens in HandleSelfFittingAlongAxis when the layout runs.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
}

void ContentSizeFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    m_Tracker.Clear();
    // Marks directly instead of through SetDirty, so the request does not depend on IsActive while
    // the component is being switched off.
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::OnRectTransformDimensionsChange()
{
    SetDirty();
}

void AspectRatioFitter::Construct()
{
    // A square by default. UpdateRect ignores ratios that are not positive, so the modes need a
    // value such as this to have an effect.
    m_AspectRatio = 1.0f;
    UIBehaviour::Construct();
}

void AspectRatioFitter::set_aspectMode(AspectMode value)
{
    if (SetPropertyUtility::SetStruct(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value)
{
    if (SetPropertyUtility::SetStruct(m_AspectRatio, value))
        SetDirty();
}

api::RectTransform* AspectRatioFitter::get_rectTransform()
{
    if (IsEngineNull(m_Rect))
        m_Rect = GetComponent<api::RectTransform>();
    return m_Rect;
}

// Unlike its namesake in ContentSizeFitter, this applies the new size immediately instead of
// marking the layout.
void AspectRatioFitter::SetDirty()
{
    UpdateRect();
}

// The size delta is what a rect has beyond the span of its anchors. With a parent 800 wide,
// anchors at 0 and 1 and a wanted width of 600 it is 600 - 800 = -200; with coinciding anchors it
// is the wanted size itself.
float AspectRatioFitter::GetSizeDeltaToProduceSize(float size, int32_t axis)
{
    api::RectTransform* rect = get_rectTransform();
    return size - rect->GetParentSize().get_Item(axis) *
                      (rect->get_anchorMax().get_Item(axis) - rect->get_anchorMin().get_Item(axis));
}

// Runs on every setter change, enabling and change of dimensions, so it has to settle: the side or
// parent size it reads is not the one it writes, and a second run gives the same rect. The ratio
// is width over height; the negated test also turns away a NaN.
void AspectRatioFitter::UpdateRect()
{
    if (!IsActive())
        return;
    m_Tracker.Clear();
    // The ratio divides the sizes (and a ratio of 0 would make a side 0): without a positive one the rect
    // keeps what it has.
    if (!(m_AspectRatio > 0.0f))
        return;
    api::RectTransform* rect = get_rectTransform();
    switch (m_AspectMode)
    {
    case AspectMode::WidthControlsHeight:
        // A width of 300 at a ratio of 1.5 gives a height of 200.
        rect->SetSizeWithCurrentAnchors(api::RectTransform::Axis::Vertical,
                                        rect->get_rect().width / m_AspectRatio);
        break;
    case AspectMode::HeightControlsWidth:
        rect->SetSizeWithCurrentAnchors(api::RectTransform::Axis::Horizontal,
                                        rect->get_rect().height * m_AspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        // The anchors are stretched over the parent first, because GetSizeDeltaToProduceSize reads
        // them back. A size delta left at 0 then means as large as the parent on that axis.
        rect->set_anchorMin(api::Vector2{0.0f, 0.0f});
        rect->set_anchorMax(api::Vector2{1.0f, 1.0f});
        rect->set_anchoredPosition(api::Vector2{0.0f, 0.0f});
        api::Vector2 sizeDelta{0.0f, 0.0f};
        const api::Vector2 parentSize = rect->GetParentSize();
        // The comparison asks whether the parent is wider than the ratio. In an 800 x 600 parent
        // with a ratio of 1 it is: fitting takes the height and narrows the width by 200 to 600 x
        // 600, while enveloping takes the width and raises the height by 200 to 800 x 800. For a
        // narrower parent the choices swap.
        if ((parentSize.y * m_AspectRatio < parentSize.x) != (m_AspectMode == AspectMode::FitInParent))
            sizeDelta.y = GetSizeDeltaToProduceSize(parentSize.x / m_AspectRatio, 1);
        else
            sizeDelta.x = GetSizeDeltaToProduceSize(parentSize.y * m_AspectRatio, 0);
        rect->set_sizeDelta(sizeDelta);
        break;
    }
    case AspectMode::None:
        break;
    }
}

void AspectRatioFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable()
{
    // The rect is not put back to an earlier size; only the tracker lets go of it.
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(get_rectTransform());
    UIBehaviour::OnDisable();
}

void AspectRatioFitter::OnRectTransformDimensionsChange()
{
    UpdateRect();
}

void RegisterFitters(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    // Makes a new attribute object on each call, since path and order differ between the two
    // classes.
    auto menu = [](const char* path, int32_t order)
    {
        auto* attribute = script_runtime::New<api::ComponentMenuAttribute>();
        attribute->ConstructPathOrder(script_runtime::NewStringFromUtf8(path), order);
        return attribute;
    };
    // Declares the rect transform that both get_rectTransform methods look up as required.
    auto requiresRect = []()
    {
        auto* required = script_runtime::New<api::RequiredComponentsAttribute>();
        required->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::RectTransform>()));
        return required;
    };
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    // The rect and the tracker are run-time state and are not saved.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using C = ContentSizeFitter;
    // No constructor is registered here, whereas AspectRatioFitter below needs its own for the
    // default ratio.
    auto content = image.Class<C, UIBehaviour>(kUINamespace, "ContentSizeFitter")
                       .AttributeObject(menu(Texts::kContentSizeFitterMenu, 141))
                       .AttributeObject(requiresRect())
                       .Field<&C::m_HorizontalFit>("m_HorizontalFit", kSerialized)
                       .FieldAttribute(serializeField)
                       .Field<&C::m_VerticalFit>("m_VerticalFit", kSerialized)
                       .FieldAttribute(serializeField)
                       .Field<&C::m_Rect>("m_Rect", kRuntime)
                       .Field<&C::m_Tracker>("m_Tracker", kRuntime)
                       .Method<&C::get_horizontalFit>("get_horizontalFit")
                       .Method<&C::set_horizontalFit>("set_horizontalFit")
                       .Method<&C::get_verticalFit>("get_verticalFit")
                       .Method<&C::set_verticalFit>("set_verticalFit")
                       .Method<&C::get_rectTransform>("get_rectTransform", kMethodAttributePrivate)
                       .Method<&C::SetDirty>("SetDirty", kMethodAttributeFamily)
                       .Method<&C::OnEnable>("OnEnable", kProtectedVirtual)
                       .Method<&C::OnDisable>("OnDisable", kProtectedVirtual)
                       .Method<&C::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange",
                                                                    kProtectedVirtual);
    ImplementLayoutSelfController(content);
    // Nested in the class, so it has to wait until the chain has produced it.
    image.Enum<C::FitMode>("", "FitMode").NestedIn(content.Get());

    using A = AspectRatioFitter;
    auto aspect = image.Class<A, UIBehaviour>(kUINamespace, "AspectRatioFitter")
                      .AttributeObject(menu(Texts::kAspectRatioFitterMenu, 142))
                      .AttributeObject(requiresRect())
                      .Field<&A::m_AspectMode>("m_AspectMode", kSerialized)
                      .FieldAttribute(serializeField)
                      .Field<&A::m_AspectRatio>("m_AspectRatio", kSerialized)
                      .FieldAttribute(serializeField)
                      .Field<&A::m_Rect>("m_Rect", kRuntime)
                      .Field<&A::m_Tracker>("m_Tracker", kRuntime)
                      .Constructor<&A::Construct>()
                      .Method<&A::get_aspectMode>("get_aspectMode")
                      .Method<&A::set_aspectMode>("set_aspectMode")
                      .Method<&A::get_aspectRatio>("get_aspectRatio")
                      .Method<&A::set_aspectRatio>("set_aspectRatio")
                      .Method<&A::get_rectTransform>("get_rectTransform", kMethodAttributePrivate)
                      .Method<&A::SetDirty>("SetDirty", kMethodAttributeFamily)
                      .Method<&A::OnEnable>("OnEnable", kProtectedVirtual)
                      .Method<&A::OnDisable>("OnDisable", kProtectedVirtual)
                      .Method<&A::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange",
                                                                   kProtectedVirtual);
    ImplementLayoutSelfController(aspect);
    image.Enum<A::AspectMode>("", "AspectMode").NestedIn(aspect.Get());
}
} // namespace UIPackage
