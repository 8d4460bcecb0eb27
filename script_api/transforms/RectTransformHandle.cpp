#include "script_api/transforms/RectTransformHandle.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/bindings/BoundProperty.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/EventAccessors.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
enum RectTransformBinding
{
    kRectTransformGetRect,
    kGetAnchorMin,
    kSetAnchorMin,
    kGetAnchorMax,
    kSetAnchorMax,
    kGetAnchoredPosition,
    kSetAnchoredPosition,
    kGetSizeDelta,
    kSetSizeDelta,
    kGetPivot,
    kSetPivot,
};

NamedBindingSlot g_RectTransformBindings[] = {
    {"OxlenEngine.RectTransform::INTERNAL_get_rect(OxlenEngine.Rect&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_get_anchorMin(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_set_anchorMin(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_get_anchorMax(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_set_anchorMax(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_get_anchoredPosition(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_set_anchoredPosition(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_get_sizeDelta(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_set_sizeDelta(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_get_pivot(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.RectTransform::INTERNAL_set_pivot(OxlenEngine.Vector2&)", {}},
};

// Checks a corner array; a null or too short one is reported through the script log.
bool HoldsFourCorners(ScriptingArrayOf<Vector3>* corners, const char* error)
{
    if (corners != nullptr && corners->length >= 4)
        return true;
    Debug::LogError(ScriptingStringNew(error));
    return false;
}
} // namespace

std::span<NamedBindingSlot> RectTransformBindingSlots()
{
    return g_RectTransformBindings;
}

OXLEN_BOUND_GETTER(RectTransform, Rect, Rectf, rect, g_RectTransformBindings[kRectTransformGetRect])
OXLEN_BOUND_PROPERTY(RectTransform, Vector2, Vector2f, anchorMin, g_RectTransformBindings[kGetAnchorMin],
                     g_RectTransformBindings[kSetAnchorMin])
OXLEN_BOUND_PROPERTY(RectTransform, Vector2, Vector2f, anchorMax, g_RectTransformBindings[kGetAnchorMax],
                     g_RectTransformBindings[kSetAnchorMax])
OXLEN_BOUND_PROPERTY(RectTransform, Vector2, Vector2f, anchoredPosition,
                     g_RectTransformBindings[kGetAnchoredPosition],
                     g_RectTransformBindings[kSetAnchoredPosition])
OXLEN_BOUND_PROPERTY(RectTransform, Vector2, Vector2f, sizeDelta, g_RectTransformBindings[kGetSizeDelta],
                     g_RectTransformBindings[kSetSizeDelta])
OXLEN_BOUND_PROPERTY(RectTransform, Vector2, Vector2f, pivot, g_RectTransformBindings[kGetPivot],
                     g_RectTransformBindings[kSetPivot])

void ReapplyDrivenProperties::Invoke(RectTransform* driven)
{
    void* arguments[] = {driven};
    InvokeWithArguments(arguments);
}

void RectTransform::GetLocalCorners(ScriptingArrayOf<Vector3>* fourCornersArray)
{
    if (!HoldsFourCorners(fourCornersArray, kLocalCornersError))
        return;
    Rect r = get_rect();
    (*fourCornersArray)[0] = Vector3{r.x, r.y, 0.0f};
    (*fourCornersArray)[1] = Vector3{r.x, r.y + r.height, 0.0f};
    (*fourCornersArray)[2] = Vector3{r.x + r.width, r.y + r.height, 0.0f};
    (*fourCornersArray)[3] = Vector3{r.x + r.width, r.y, 0.0f};
}

void RectTransform::GetWorldCorners(ScriptingArrayOf<Vector3>* fourCornersArray)
{
    if (!HoldsFourCorners(fourCornersArray, kWorldCornersError))
        return;
    GetLocalCorners(fourCornersArray);
    for (size_t i = 0; i < 4; ++i)
        (*fourCornersArray)[i] = TransformPoint((*fourCornersArray)[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int32_t axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool atEnd = edge == Edge::Top || edge == Edge::Right;
    const float end = atEnd ? 1.0f : 0.0f;

    Vector2 anchor = get_anchorMin();
    anchor.set_Item(axis, end);
    set_anchorMin(anchor);
    anchor = get_anchorMax();
    anchor.set_Item(axis, end);
    set_anchorMax(anchor);

    Vector2 sizeDelta = get_sizeDelta();
    sizeDelta.set_Item(axis, size);
    set_sizeDelta(sizeDelta);

    Vector2 anchoredPosition = get_anchoredPosition();
    const float pivot = get_pivot().get_Item(axis);
    anchoredPosition.set_Item(axis, atEnd ? -inset - (1.0f - pivot) * size : inset + pivot * size);
    set_anchoredPosition(anchoredPosition);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int32_t index = static_cast<int32_t>(axis);
    Vector2 sizeDelta = get_sizeDelta();
    const float anchoredShare = get_anchorMax().get_Item(index) - get_anchorMin().get_Item(index);
    sizeDelta.set_Item(index, size - GetParentSize().get_Item(index) * anchoredShare);
    set_sizeDelta(sizeDelta);
}

Vector2 RectTransform::GetParentSize()
{
    auto* parent = AsInstanceOf<RectTransform>(get_parent());
    if (!Object::op_Implicit(parent))
        return Vector2{0.0f, 0.0f};
    return parent->get_rect().get_size();
}

void RectTransform::add_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    AddToEvent(s_ReapplyDrivenProperties, value);
}

void RectTransform::remove_reapplyDrivenProperties(ReapplyDrivenProperties* value)
{
    RemoveFromEvent(s_ReapplyDrivenProperties, value);
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    if (s_ReapplyDrivenProperties != nullptr)
        s_ReapplyDrivenProperties->Invoke(driven);
}

void DrivenPropertiesTracker::Add(Object*, RectTransform*, DrivenTransformProperties) {}

void DrivenPropertiesTracker::Clear() {}

void RegisterRectTransformHandles(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    image.Enum<DrivenTransformProperties>("OxlenEngine", "DrivenTransformProperties");
    ScriptingClass* rectTransformClass =
        image.Class<RectTransform, Transform>("OxlenEngine", "RectTransform", kSealed)
            .StaticField("reapplyDrivenProperties", &RectTransform::s_ReapplyDrivenProperties,
                         kFieldAttributePrivate | kFieldAttributeStatic)
            .Method<&RectTransform::get_rect>("get_rect")
            .Method<&RectTransform::get_anchorMin>("get_anchorMin")
            .Method<&RectTransform::set_anchorMin>("set_anchorMin")
            .Method<&RectTransform::get_anchorMax>("get_anchorMax")
            .Method<&RectTransform::set_anchorMax>("set_anchorMax")
            .Method<&RectTransform::get_anchoredPosition>("get_anchoredPosition")
            .Method<&RectTransform::set_anchoredPosition>("set_anchoredPosition")
            .Method<&RectTransform::get_sizeDelta>("get_sizeDelta")
            .Method<&RectTransform::set_sizeDelta>("set_sizeDelta")
            .Method<&RectTransform::get_pivot>("get_pivot")
            .Method<&RectTransform::set_pivot>("set_pivot")
            .Method<&RectTransform::GetLocalCorners>("GetLocalCorners")
            .Method<&RectTransform::GetWorldCorners>("GetWorldCorners")
            .Method<&RectTransform::SetInsetAndSizeFromParentEdge>("SetInsetAndSizeFromParentEdge")
            .Method<&RectTransform::SetSizeWithCurrentAnchors>("SetSizeWithCurrentAnchors")
            .Method<&RectTransform::GetParentSize>("GetParentSize", kPrivate)
            .Method<&RectTransform::add_reapplyDrivenProperties>("add_reapplyDrivenProperties")
            .Method<&RectTransform::remove_reapplyDrivenProperties>("remove_reapplyDrivenProperties")
            .Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties", kPrivate)
            .Method<&RectTransform::INTERNAL_get_rect>("INTERNAL_get_rect", kPrivate)
            .Method<&RectTransform::INTERNAL_get_anchorMin>("INTERNAL_get_anchorMin", kPrivate)
            .Method<&RectTransform::INTERNAL_set_anchorMin>("INTERNAL_set_anchorMin", kPrivate)
            .Method<&RectTransform::INTERNAL_get_anchorMax>("INTERNAL_get_anchorMax", kPrivate)
            .Method<&RectTransform::INTERNAL_set_anchorMax>("INTERNAL_set_anchorMax", kPrivate)
            .Method<&RectTransform::INTERNAL_get_anchoredPosition>("INTERNAL_get_anchoredPosition", kPrivate)
            .Method<&RectTransform::INTERNAL_set_anchoredPosition>("INTERNAL_set_anchoredPosition", kPrivate)
            .Method<&RectTransform::INTERNAL_get_sizeDelta>("INTERNAL_get_sizeDelta", kPrivate)
            .Method<&RectTransform::INTERNAL_set_sizeDelta>("INTERNAL_set_sizeDelta", kPrivate)
            .Method<&RectTransform::INTERNAL_get_pivot>("INTERNAL_get_pivot", kPrivate)
            .Method<&RectTransform::INTERNAL_set_pivot>("INTERNAL_set_pivot", kPrivate)
            .Get();
    image.Enum<RectTransform::Edge>("", "Edge").NestedIn(rectTransformClass);
    image.Enum<RectTransform::Axis>("", "Axis").NestedIn(rectTransformClass);
    image.Class<ReapplyDrivenProperties, ScriptingMulticastDelegate>("", "ReapplyDrivenProperties", kSealed)
        .NestedIn(rectTransformClass)
        .Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .Method<&ReapplyDrivenProperties::Invoke>("Invoke", kMethodAttributePublic | kMethodAttributeVirtual);
    image.ValueType<DrivenPropertiesTracker>("OxlenEngine", "DrivenPropertiesTracker")
        .Method<&DrivenPropertiesTracker::Add>("Add")
        .Method<&DrivenPropertiesTracker::Clear>("Clear");
}
} // namespace OxlenEngine
