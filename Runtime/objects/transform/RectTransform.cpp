/*
 * Turns anchors, size delta, anchored position and pivot into a local position and a cached
 * rectangle, and keeps both in step with the parent. Setters store a value and run
 * UpdateAndNotify, which recomputes this transform and, if its rectangle changed, goes down
 * through the children before it sends the dimensions message. In the other direction,
 * OnTransformChanged receives moves made from outside and converts them into an anchored position.
 * The kChangedByLayout bit separates the two directions and keeps them from triggering each other.
 */
#include "Runtime/objects/transform/RectTransform.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/script/ScriptStaticCallService.h"
#include "Runtime/objects/transform/SpriteShapeSource.h"

#include <algorithm>
#include <cmath>

namespace
{
// Equal when both components differ by less than a millionth of the larger magnitude, and at least 8e-5.
bool CompareApproximately(float a, float b)
{
    float larger = std::max(std::fabs(a), std::fabs(b));
    // The relative part takes over above a magnitude of 80: near 1000 the tolerance is 0.001, near
    // 1 it is 8e-5.
    return std::fabs(a - b) < std::max(1e-6f * larger, 8e-5f);
}

bool CompareApproximatelyVector2(const Vector2f& a, const Vector2f& b)
{
    return CompareApproximately(a.x, b.x) && CompareApproximately(a.y, b.y);
}

void SendDimensionsChange(Component& component)
{
    MessageData none;
    component.SendMessage(Messages::OnRectTransformDimensionsChange, none);
}
} // namespace

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode)
{
    SetLayoutDefaults();
    // OnTransformChanged depends on this: without a listener, outside moves would not reach the
    // anchored position.
    SetHasChangeListener(true);
}

void RectTransform::SetLayoutDefaults()
{
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f(0.0f, 0.0f);
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Runs after the base class's awake and before the script side, so drivers find a computed
    // layout.
    UpdateAndNotify();
    SendReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Super::Reset();
    SetLayoutDefaults();
}

void RectTransform::ResetOnAdd()
{
    GameObject* gameObject = GetGameObject();
    Component* spriteRenderer =
        gameObject != nullptr ? gameObject->FindComponentExact(ClassID::SpriteRenderer) : nullptr;
    SpriteShapeSource* source = ServiceSlot<SpriteShapeSource>::Get();
    if (spriteRenderer == nullptr || source == nullptr)
        return;

    SpriteShape shape;
    if (!source->GetSpriteShape(*spriteRenderer, shape))
    {
        SetSizeDelta(Vector2f(1.0f, 1.0f));
        return;
    }
    // A 200 by 100 pixel sprite at 100 pixels per unit gives a size of 2 by 1. With boundsMin at
    // (-1, -0.5) the pivot below becomes (0.5, 0.5), which puts the rectangle over the sprite.
    Vector2f size(shape.rectWidth / shape.pixelsToUnits, shape.rectHeight / shape.pixelsToUnits);
    SetSizeDelta(size);
    // The pivot is a fraction of the size, so a zero side would divide by zero. The size stays
    // stored and the pivot keeps its value.
    if (size.x == 0.0f || size.y == 0.0f)
        return;
    SetPivot(Vector2f(-shape.boundsMin.x / size.x, -shape.boundsMin.y / size.y));
}

void RectTransform::SupportedMessagesDidChange(int32_t)
{
    // The mask is ignored: even when no other component listens, the transform needs its own
    // change messages.
    SetHasChangeListener(true);
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    if (operation == kDeactivateForComponentDestroy)
    {
        MessageData none;
        SendMessageToHierarchy(Messages::OnRectTransformRemoved, none);
    }
    SendReapplyDrivenProperties();
}

const Rectf& RectTransform::GetRect()
{
    // An all-zero rectangle counts as not yet computed, so one that really is all zero is
    // recomputed on each call. This getter can therefore move the local position and send a change
    // message.
    if (m_Rect.x == 0.0f && m_Rect.y == 0.0f && m_Rect.width == 0.0f && m_Rect.height == 0.0f)
        UpdateRectTransform();
    return m_Rect;
}

Rectf RectTransform::GetRectInParentSpace()
{
    // Asking the parent for its rectangle may make it compute its own layout first, and so on
    // upwards. A parent that is no RectTransform contributes a default Rectf.
    RectTransform* parent = DynamicCast<RectTransform>(GetParent());
    Rectf parentRect = parent != nullptr ? parent->GetRect() : Rectf();
    float anchorX = parentRect.x + parentRect.width * m_AnchorMin.x;
    float anchorY = parentRect.y + parentRect.height * m_AnchorMin.y;
    // Example in x: a parent from -100 to 100, anchors 0 and 1, size delta -20, pivot 0.5 and
    // anchored position 0 give x = -100 + 10 = -90 and width = 200 - 20 = 180, a margin of 10 on
    // both sides.
    return Rectf(anchorX + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x,
                 anchorY + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y,
                 (parentRect.x + parentRect.width * m_AnchorMax.x) - anchorX + m_SizeDelta.x,
                 (parentRect.y + parentRect.height * m_AnchorMax.y) - anchorY + m_SizeDelta.y);
}

Vector3f RectTransform::GetLayoutPosition()
{
    Rectf rect = GetRectInParentSpace();
    return Vector3f(rect.x + rect.width * m_Pivot.x, rect.y + rect.height * m_Pivot.y, GetLocalPosition().z);
}

uint32_t RectTransform::UpdateRectTransform()
{
    Rectf inParent = GetRectInParentSpace();
    Vector3f layoutPosition(inParent.x + inParent.width * m_Pivot.x, inParent.y + inParent.height * m_Pivot.y,
                            GetLocalPosition().z);
    uint32_t result = 0;
    if (!(layoutPosition == GetLocalPosition()))
    {
        StoreLocalPosition(layoutPosition);
        AddPendingChangeBits(kPositionChanged);
        // The layout bit makes OnTransformChanged ignore this move. m_Rect still holds the
        // previous rectangle while the message goes out.
        SendTransformChanged(kChangedByLayout | kPositionChanged);
        result |= kRectPositionMoved;
    }
    // Relative to the pivot, so x is -width * pivot apart from rounding: width 180 and pivot 0.5
    // give -90. A move alone leaves this rectangle as it was and does not set kRectChanged.
    Rectf own(inParent.x - layoutPosition.x, inParent.y - layoutPosition.y, inParent.width, inParent.height);
    if (!(own == m_Rect))
    {
        m_Rect = own;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateAndNotify()
{
    // A pure move stops here, since children are laid out from the parent's rectangle, not from
    // its position.
    if ((UpdateRectTransform() & kRectChanged) == 0)
        return;
    UpdateChildRects(*this);
    SendDimensionsChange(*this);
}

void RectTransform::UpdateChildRects(Transform& transform)
{
    const ChildList& children = transform.GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform* child = DynamicCast<RectTransform>(children[i].Get());
        // Ends the branch. A child with both anchors at one point keeps its size when the parent
        // grows and at most moves, so nothing below it needs a new layout. Children that are not
        // rect transforms are not searched for rect transforms further down.
        if (child == nullptr || (child->UpdateRectTransform() & kRectChanged) == 0)
            continue;
        UpdateChildRects(*child);
        SendDimensionsChange(*child);
    }
}

bool RectTransform::StoreIfChanged(Vector2f& field, const Vector2f& value)
{
    // Compared with the stored value, so small steps are not lost for good: from 0, a set to
    // 0.00005 is dropped, but a following 0.0001 is stored.
    if (CompareApproximatelyVector2(field, value))
        return false;
    field = value;
    return true;
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    if (StoreIfChanged(m_AnchorMin, value))
        UpdateAndNotify();
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    if (StoreIfChanged(m_AnchorMax, value))
        UpdateAndNotify();
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    if (StoreIfChanged(m_AnchoredPosition, value))
        UpdateAndNotify();
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    if (StoreIfChanged(m_SizeDelta, value))
        UpdateAndNotify();
}

void RectTransform::SetPivot(const Vector2f& value)
{
    if (StoreIfChanged(m_Pivot, value))
        UpdateAndNotify();
}

RectTransform::SavedLayout RectTransform::SaveLayoutForReparent()
{
    SavedLayout saved;
    // Must come before the position is read: GetRect may run the layout, which can move the
    // transform.
    saved.rect = GetRect();
    saved.worldPosition = GetPosition();
    return saved;
}

void RectTransform::RestoreLayoutAfterReparent(const SavedLayout& saved)
{
    UpdateRectTransform();
    // One unit of size delta is one unit of size whatever the anchors are, so a single correction
    // is enough: a width of 100 that the new parent stretches to 150 adds -50. The fields are
    // written directly, which avoids a notification for each intermediate state.
    m_SizeDelta.x += saved.rect.width - m_Rect.width;
    m_SizeDelta.y += saved.rect.height - m_Rect.height;
    UpdateRectTransform();

    Transform* parent = GetParent();
    Matrix4x4f worldToLocal = parent != nullptr ? parent->GetWorldToLocalMatrix() : GetWorldToLocalMatrix();
    // Transformed as a direction, without translation, because it is the difference of two points.
    // Only x and y are used, as the layout does not control z.
    Vector3f offset = worldToLocal.MultiplyVector3(saved.worldPosition - GetPosition());
    m_AnchoredPosition.x += offset.x;
    m_AnchoredPosition.y += offset.y;
    UpdateAndNotify();
}

void RectTransform::SendReapplyDrivenProperties()
{
    ScriptStaticCallService* scripts = ServiceSlot<ScriptStaticCallService>::Get();
    // Without a script service or a manager in the Mono slot the call is skipped silently, so
    // layout also works when no scripts run.
    if (scripts == nullptr || !HasManagerInSlot(kMonoManagerSlot))
        return;
    scripts->CallStaticMethodWithObject("OxlenEngine.dll", "OxlenEngine", "RectTransform",
                                        "SendReapplyDrivenProperties", *this);
}

void RectTransform::OnTransformChanged(Component* component, int32_t, MessageData& data)
{
    RectTransform& self = static_cast<RectTransform&>(*component);
    uint32_t changeBits = static_cast<uint32_t>(data.GetData<int32_t>());
    if ((changeBits & kParentChanged) != 0)
    {
        self.UpdateAndNotify();
        return;
    }
    // Passes only if the position bit is set and the other two are clear. The message from
    // UpdateRectTransform carries kChangedByLayout and ends here; otherwise each layout move would
    // come back as a new anchored position.
    if ((changeBits & (kSiblingOrderChanged | kChangedByLayout | kPositionChanged)) != kPositionChanged)
        return;

    Rectf inParent = self.GetRectInParentSpace();
    const Vector3f& position = self.GetLocalPosition();
    Vector2f pivotInParent(inParent.x + inParent.width * self.m_Pivot.x,
                           inParent.y + inParent.height * self.m_Pivot.y);
    // If the layout puts the pivot at x = 30 and someone moves it to 50, an anchored position of
    // 10 becomes 30. The layout run by the setter then arrives at 50 and leaves the new position
    // in place.
    self.SetAnchoredPosition(Vector2f(self.m_AnchoredPosition.x + (position.x - pivotInParent.x),
                                      self.m_AnchoredPosition.y + (position.y - pivotInParent.y)));
}

void InitializeRectTransformClass()
{
    // Lets data stored under the old field name m_Position fill m_AnchoredPosition, the name that
    // Transfer uses.
    DeclareFieldRenaming(RectTransform::kClassName, "m_Position", "m_AnchoredPosition");
    RegisterMessageCallback(RectTransform::kClassID, Messages::OnTransformChanged,
                            &RectTransform::OnTransformChanged, kMessageParameterInt);
}

void RegisterRectTransformClass()
{
    RegisterClassOf<RectTransform>(&InitializeRectTransformClass);
}
