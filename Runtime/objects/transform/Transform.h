#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/ObjectTransferOptions.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/registry/ImmediatePtr.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t kRectTransformClassID = 224;

// The classes a game object's one transform component may have: Transform or RectTransform.
constexpr bool IsTransformClassID(int32_t classID)
{
    return classID == 4 || classID == kRectTransformClassID;
}

// Change bits a transform records until it sends them.
enum TransformChangeBits : uint8_t
{
    kPositionChanged = 0x01,
    kRotationChanged = 0x02,
    kScaleChanged = 0x08,
};

// The supported-messages bit of a transform: some component of its game object handles
// "OnTransformChanged".
constexpr int32_t kSupportsTransformChanged = 8;

// A game object's place in space and in the scene tree: its rotation, position and scale relative to its
// parent, its children in sibling order and its parent.
class Transform : public Component
{
public:
    using Super = Component;
    static constexpr int32_t kClassID = 4;
    static constexpr const char* kClassName = "Transform";
    static constexpr bool kIsAbstract = false;
    static constexpr uint8_t kExtraClassFlag = 0;

    using ChildList = dynamic_array<ImmediatePtr<Transform>>;

    Transform(MemoryLabel label, ObjectCreationMode mode);

    int32_t GetClassIdVirtual() const override { return kClassID; }
    // Identity rotation, zero position, unit scale.
    void Reset() override;
    // 8 when a component of the game object handles "OnTransformChanged", else 0.
    int32_t GetSupportedMessages() override;
    void SupportedMessagesDidChange(int32_t mask) override;

    Transform* GetParent() const { return m_Father; }
    size_t GetChildCount() const { return m_Children.size(); }
    Transform& GetChild(size_t index) const { return *m_Children[index].Get(); }

    // The links themselves, without any notification: the caller keeps both directions consistent.
    ChildList& GetChildrenInternal() { return m_Children; }
    void SetParentInternal(Transform* parent) { m_Father = parent; }
    // Removes the first occurrence of the child from the children (later ones move up); the child's parent
    // link stays.
    void RemoveChildFromList(Transform* child);
    // The position of the first occurrence of the child; the child count when it is not there.
    size_t FindChildSlot(const Transform* child) const;

    // Sends the message to this transform's game object, then to each child's, depth first in child order.
    void SendMessageToHierarchy(const EngineMessage& message, MessageData& data);

    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    bool HasChangeListener() const { return m_HasChangeListener; }
    uint8_t GetPendingChangeBits() const { return m_PendingChangeBits; }
    // 0 unit, 1 uniform, 2 non-uniform, 6 non-uniform with a negative product (or negative uniform).
    uint8_t GetScaleKind() const { return m_ScaleKind; }
    void UpdateScaleKind();

    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

private:
    friend void MergeTransformInto(Transform& source, Transform& target, bool copyValues);

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    bool m_HasChangeListener = false;
    uint8_t m_PendingChangeBits = kPositionChanged | kRotationChanged | kScaleChanged;
    uint8_t m_ScaleKind = 0;
    ChildList m_Children;
    ImmediatePtr<Transform> m_Father;
};

template <typename TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", 0x800);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", 0x800);
    transfer.Transfer(m_LocalScale, "m_LocalScale", 0x800);
    if constexpr (TransferFunction::IsReading())
        UpdateScaleKind();
    if ((transfer.GetOptions() & kTransferSkipHierarchyLinks) == 0)
    {
        transfer.Transfer(m_Children, "m_Children", kHierarchyLinkMetaFlags);
        transfer.Transfer(m_Father, "m_Father", kParentLinkMetaFlags);
    }
}

void RegisterTransformClass();
