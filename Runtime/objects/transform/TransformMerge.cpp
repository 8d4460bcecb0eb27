/*
 * Hands one transform's listener flag, parent slot, children and, on request, local values to
 * another. Copied values are recorded as pending change bits, which a later flush or notification
 * of the target delivers.
 */
#include "Runtime/objects/transform/TransformMerge.h"

#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"

void MergeTransformInto(Transform& source, Transform& target, bool copyValues)
{
    target.m_Node->hasChangeListener = source.m_Node->hasChangeListener;

    if (Transform* parent = source.GetParent())
    {
        size_t slot = parent->FindChildSlot(&source);
        // A slot at or past the list's end means the source was not found there. Replacing in
        // place keeps the sibling order.
        if (target.GetParent() == nullptr && slot < parent->m_Children.size())
        {
            parent->ReplaceChild(slot, &target);
            target.SetParentInternal(parent);
        }
        else
            parent->RemoveChildFromList(&source);
    }

    for (size_t i = 0; i < source.m_Children.size(); ++i)
    {
        Transform* child = source.m_Children[i];
        // Skipping the target keeps it from becoming its own child when it sits under the source.
        if (child == nullptr || child == &target || target.FindChildSlot(child) < target.m_Children.size())
            continue;
        child->SetParentInternal(&target);
        target.InsertChild(target.m_Children.size(), child);
    }
    // Only after the loop, which reads this list by index.
    source.ClearChildrenInternal();

    if (copyValues)
    {
        target.m_Node->localPosition = source.m_Node->localPosition;
        target.m_Node->pendingChangeBits |= kPositionChanged;
        if (RectTransform* rectTarget = DynamicCast<RectTransform>(&target))
            rectTarget->SetAnchoredPosition(
                Vector2f(source.m_Node->localPosition.x, source.m_Node->localPosition.y));
        target.m_Node->localRotation = source.m_Node->localRotation;
        target.m_Node->localScale = source.m_Node->localScale;
        target.m_Node->pendingChangeBits |= kRotationChanged | kScaleChanged;
        target.UpdateScaleKind();
    }
    // The listener flag and pending bits were written directly, without marking; a flush from an
    // ancestor visits flagged children only and would miss them.
    target.MarkSubtreeForNotification();
}
