/*
 * Ties a transform object to its pooled node and keeps the child links alike in both: slot i of
 * m_Children and slot i of the node's list stand for the same child. The methods that insert,
 * erase, replace or rebuild entries change the two lists together, while the parent link lives in
 * the node alone. After loading, RepairHierarchyLinks settles disagreements by taking the child's
 * own parent link as the truth. Before the node is freed, its children's links to it are cut.
 */
#include "Runtime/objects/transform/Transform.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/transform/TransformMath.h"

#include <cmath>

namespace
{
// A non-finite value (exponent bits all ones) becomes 0.
float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

Transform::Transform(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode), m_Node(AllocateTransformNode()), m_Children(label)
{
    m_Node->owner = this;
    // All three changes start out pending (0x01 | 0x02 | 0x08 = 0x0B) and the subtree is marked,
    // so the first flush has something to send.
    m_Node->pendingChangeBits = kPositionRotationScaleChanged;
    m_Node->subtreeNeedsNotification = true;
}

Transform::~Transform()
{
    // After CleanupBeforeDestroy the node's child list is already empty, so this pass reads no
    // child node. It must still come before the free.
    DetachNodeFromHierarchy();
    FreeTransformNode(m_Node);
}

void Transform::CleanupBeforeDestroy()
{
    DetachNodeFromHierarchy();
    Super::CleanupBeforeDestroy();
}

void Transform::DetachNodeFromHierarchy()
{
    TransformChildNodes& children = ChildNodes(*m_Node);
    for (size_t i = 0; i < children.Count(); ++i)
    {
        TransformNode* child = children[i];
        // A listed child may name another parent, as after a damaged load; that link is left
        // alone.
        if (child != nullptr && child->parent == m_Node)
            child->parent = nullptr;
    }
    children.Clear();
    SetSubtreeFlag(*m_Node, false);
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (mode == kAwakeLoadedFromFile)
        RepairHierarchyLinks();
    if (mode != kAwakePlain)
        return;
    InvalidateHierarchyCache();
    UpdateScaleKind();
    SendTransformChanged(kChangedByLayout | kPositionRotationScaleChanged);
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();

    // Cleaned before normalising, because one NaN would make the length NaN and spread to all four
    // components.
    m_Node->localRotation =
        Quaternionf(FiniteOrZero(m_Node->localRotation.x), FiniteOrZero(m_Node->localRotation.y),
                    FiniteOrZero(m_Node->localRotation.z), FiniteOrZero(m_Node->localRotation.w));
    for (int axis = 0; axis < 3; ++axis)
    {
        m_Node->localPosition[axis] = FiniteOrZero(m_Node->localPosition[axis]);
        m_Node->localScale[axis] = FiniteOrZero(m_Node->localScale[axis]);
    }
    m_Node->localRotation = NormalizeSafe(m_Node->localRotation);
    RepairHierarchyLinks();
}

void Transform::RepairHierarchyLinks()
{
    Transform* father = GetParent();
    if (father != nullptr && father->FindChildSlot(this) == father->m_Children.size())
    {
        father->InsertChild(father->m_Children.size(), this);
        // This subtree may hold listeners, which a notification from above reaches only through
        // marked ancestors.
        father->MarkSubtreeForNotification();
    }

    // The index advances only past a kept entry, since an erase slides the next one into the same
    // slot.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            EraseChild(i);
            continue;
        }
        if (child->GetParent() != this)
        {
            EraseChild(i);
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            continue;
        }
        bool removedLinks = false;
        // The first occurrence keeps its place: [A, B, A] becomes [A, B], and A is reported once
        // however many repeats were removed.
        for (size_t later = i + 1; later < m_Children.size();)
        {
            if (m_Children[later] == child)
            {
                EraseChild(later);
                removedLinks = true;
            }
            else
                ++later;
        }
        if (removedLinks)
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed "
                              "extraneous links from parent",
                              child->GetInstanceID());
        ++i;
    }
}

void Transform::Reset()
{
    m_Node->localRotation = Quaternionf::Identity();
    m_Node->localPosition = Vector3f(0.0f, 0.0f, 0.0f);
    m_Node->localScale = Vector3f(1.0f, 1.0f, 1.0f);
    UpdateScaleKind();
    // Cleared directly, because without a game object no notification is sent that would do it.
    m_Node->cacheValid = false;
    if (GetGameObject() != nullptr)
        SendTransformChanged(kPositionRotationScaleChanged);
}

int32_t Transform::GetSupportedMessages()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return 0;
    for (const GameObject::ComponentPair& pair : gameObject->GetComponentList())
    {
        if (ClassHandlesMessage(pair.classID, Messages::OnTransformChanged.messageIndex))
            return kSupportsTransformChanged;
    }
    return 0;
}

void Transform::SupportedMessagesDidChange(int32_t mask)
{
    SetHasChangeListener((mask & kSupportsTransformChanged) != 0);
}

void Transform::RemoveChildFromList(Transform* child)
{
    size_t slot = FindChildSlot(child);
    if (slot < m_Children.size())
        EraseChild(slot);
}

void Transform::AppendChildInternal(Transform* child)
{
    InsertChild(m_Children.size(), child);
    MarkSubtreeForNotification();
}

void Transform::ClearChildrenInternal()
{
    m_Children.clear();
    ChildNodes(*m_Node).Clear();
}

// Both lists grow or neither does. Room for the node is reserved first, so the later node insert
// cannot fail, and it is skipped when the object's list did not grow. The index may equal the
// child count, which appends.
void Transform::InsertChild(size_t index, Transform* child)
{
    TransformChildNodes& nodes = ChildNodes(*m_Node);
    size_t count = m_Children.size();
    if (!nodes.Reserve(count + 1))
        return;
    m_Children.insert(m_Children.begin() + index, ImmediatePtr<Transform>(child));
    if (m_Children.size() != count)
        nodes.Insert(index, child != nullptr ? child->m_Node : nullptr);
}

void Transform::EraseChild(size_t index)
{
    m_Children.erase(m_Children.begin() + index);
    ChildNodes(*m_Node).Erase(index);
}

void Transform::ReplaceChild(size_t index, Transform* child)
{
    m_Children[index] = child;
    ChildNodes(*m_Node).Set(index, child != nullptr ? child->m_Node : nullptr);
}

void Transform::RebuildChildNodes()
{
    TransformChildNodes& nodes = ChildNodes(*m_Node);
    nodes.Clear();
    // Without room for the nodes the links are dropped: the children keep their parent links, from which the
    // consistency check lists them again.
    if (!nodes.Reserve(m_Children.size()))
    {
        m_Children.clear();
        return;
    }
    // A null link gets a null node, so that the indexes of both lists keep matching.
    for (size_t i = 0; i < m_Children.size(); ++i)
        nodes.Insert(i, m_Children[i] != nullptr ? m_Children[i]->m_Node : nullptr);
}

size_t Transform::FindChildSlot(const Transform* child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i].Get() == child)
            return i;
    }
    return m_Children.size();
}

// Sorts the local scale into a kind, with differences up to 1e-4 counting as equal. (1, 1, 1)
// gives 0, (2, 2, 2) gives 1 and (1, 2, 3) gives 2. (-1, 1, 1) has a negative product and gives 6,
// but (-1, -1, 1) gives 2 because the two signs cancel.
void Transform::UpdateScaleKind()
{
    constexpr float kTolerance = 1e-4f;
    float x = m_Node->localScale.x;
    float y = m_Node->localScale.y;
    float z = m_Node->localScale.z;
    if (std::fabs(x - y) > kTolerance || std::fabs(y - z) > kTolerance)
        m_Node->scaleKind = x * y * z < 0.0f ? 6 : 2;
    else if (std::fabs(x - 1.0f) <= kTolerance)
        m_Node->scaleKind = 0;
    else
        m_Node->scaleKind = x < 0.0f ? 6 : 1;
}

void RegisterTransformClass()
{
    RegisterClassOf<Transform>();
}
