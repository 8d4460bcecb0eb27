#include "Runtime/objects/transform/TransformMerge.h"

#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"

void MergeTransformInto(Transform& source, Transform& target, bool copyValues)
{
    target.m_HasChangeListener = source.m_HasChangeListener;

    if (Transform* parent = source.m_Father)
    {
        size_t slot = parent->FindChildSlot(&source);
        if (target.m_Father == nullptr && slot < parent->m_Children.size())
        {
            parent->m_Children[slot] = &target;
            target.m_Father = parent;
        }
        else
            parent->RemoveChildFromList(&source);
    }

    for (size_t i = 0; i < source.m_Children.size(); ++i)
    {
        Transform* child = source.m_Children[i];
        if (child == nullptr || child == &target || target.FindChildSlot(child) < target.m_Children.size())
            continue;
        child->m_Father = &target;
        target.m_Children.push_back(child);
    }
    source.m_Children.clear();

    if (copyValues)
    {
        target.m_LocalPosition = source.m_LocalPosition;
        target.m_PendingChangeBits |= kPositionChanged;
        if (RectTransform* rectTarget = DynamicCast<RectTransform>(&target))
            rectTarget->SetAnchoredPosition(Vector2f(source.m_LocalPosition.x, source.m_LocalPosition.y));
        target.m_LocalRotation = source.m_LocalRotation;
        target.m_LocalScale = source.m_LocalScale;
        target.m_PendingChangeBits |= kRotationChanged | kScaleChanged;
        target.UpdateScaleKind();
    }
    target.MarkSubtreeForNotification();
}
