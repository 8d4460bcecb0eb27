#pragma once
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/objects/transform/Transform.h"

#include <cstdint>

// What RectTransform::UpdateRectTransform changed.
enum RectTransformUpdateResult : uint32_t
{
    kRectPositionMoved = 1,
    kRectChanged = 2,
};

// The transform of user-interface elements: a rectangle placed in the parent's rectangle by two anchors
// (normalised points of the parent's rectangle), a size difference from the anchored area, the position of
// its pivot relative to the anchors' reference point, and the pivot inside the rectangle. The layout gives
// the local position's x and y and the rectangle (relative to the pivot); a rectangle that changes size
// updates the child rect transforms and tells "OnRectTransformDimensionsChange". A position change made by
// anyone else is folded back into the anchored position.
class RectTransform : public Transform
{
    OXLEN_CLASS(RectTransform, Transform)

public:
    RectTransform(MemoryLabel label, ObjectCreationMode mode);

    // The transform's awake, then the layout with its notifications, then the script side re-applies the
    // values it drives.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The transform's reset, then the layout defaults; the cached rectangle stays.
    void Reset() override;
    // Fits the rectangle to the sprite of the game object's sprite renderer.
    void ResetOnAdd() override;
    // A rect transform always listens to its own changes.
    void SupportedMessagesDidChange(int32_t mask) override;
    // A removed rect transform tells its hierarchy "OnRectTransformRemoved"; the script side re-applies the
    // values it drives in every case.
    void Deactivate(DeactivateOperation operation) override;

    // The own rectangle in local space, computed first when all four values are 0.
    const Rectf& GetRect();
    // The rectangle in the parent's space: its anchored area grown by the size delta and placed at the
    // anchored position.
    Rectf GetRectInParentSpace();
    // The pivot's place in the parent's space, with the current local z.
    Vector3f GetLayoutPosition();
    // Recomputes the local position and the rectangle; answers RectTransformUpdateResult bits.
    uint32_t UpdateRectTransform();
    // Recomputes; when the rectangle changed, updates the child rect transforms and tells the game object.
    void UpdateAndNotify();
    // Recomputes the child rect transforms of the transform whose rectangle changed, depth first, each
    // changed child's game object told after its own children.
    static void UpdateChildRects(Transform& transform);

    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }
    // Each setter stores a value that differs from the stored one beyond the approximate test, then updates
    // and notifies; an approximately equal value changes nothing.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // What re-parenting keeps: the world position and the rectangle before the move.
    struct SavedLayout
    {
        Vector3f worldPosition;
        Rectf rect;
    };
    SavedLayout SaveLayoutForReparent();
    // After a move that keeps the world placement: the size delta keeps the rectangle's size and the
    // anchored position the world position.
    void RestoreLayoutAfterReparent(const SavedLayout& saved);

    // Lets the script side re-apply the layout values that its drivers control, when scripts run.
    void SendReapplyDrivenProperties();

    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // "OnTransformChanged" of the rect transform's own game object: a parent change lays it out again, and a
    // position change not made by the layout moves the anchored position.
    static void OnTransformChanged(Component* component, int32_t messageIndex, MessageData& data);
    friend void InitializeRectTransformClass();

    void SetLayoutDefaults();
    // Stores the value unless it is approximately the stored one; answers whether it stored.
    bool StoreIfChanged(Vector2f& field, const Vector2f& value);

    Rectf m_Rect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;
};

template <typename TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AnchorMin, "m_AnchorMin");
    transfer.Transfer(m_AnchorMax, "m_AnchorMax");
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_SizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Pivot, "m_Pivot");
}

// The class's start-up function: the renamed field and the position handler.
void InitializeRectTransformClass();
void RegisterRectTransformClass();
