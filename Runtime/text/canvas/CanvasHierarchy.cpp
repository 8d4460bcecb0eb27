/*
 * Keeps the links between canvases and what depends on them: parent, list membership, root matrix
 * and cached bounds. Transform and hierarchy messages arrive at the static handlers, which lead to
 * UpdateParentCanvas; that moves the canvas from one list to another and marks bounds and
 * instruction lists dirty. A canvas is listed either in the manager, when it is a root or
 * overrides sorting, or in its parent's m_NestedCanvases. GetBounds later rebuilds the bounds on
 * demand.
 */
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "Runtime/text/canvas/CanvasRenderer.h"

#include <algorithm>

namespace
{
// The nearest canvas above the canvas's game object that is active and enabled; canvases that are not are
// passed over.
Canvas* FindActiveParentCanvas(const Canvas& canvas)
{
    const Transform* transform = canvas.GetTransform();
    // Starts at the parent, so that the canvas cannot find itself.
    Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    while (parent != nullptr && parent->GetGameObject() != nullptr)
    {
        auto* found =
            static_cast<Canvas*>(FindComponentInParents(*parent->GetGameObject(), Canvas::kClassID));
        if (found == nullptr)
            return nullptr;
        if (found->IsAddedToManager())
            return found;
        // The search goes on above the canvas just passed over; starting from its own object again
        // would find it once more and never end.
        const Transform* foundTransform = found->GetTransform();
        parent = foundTransform != nullptr ? foundTransform->GetParent() : nullptr;
    }
    return nullptr;
}

void SetBoundsDirtyFrom(Canvas* canvas)
{
    if (canvas != nullptr)
        canvas->SetBoundsDirtyUpwards();
}
} // namespace

Canvas* Canvas::GetRootCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return canvas;
}

const Canvas* Canvas::GetRootCanvas() const
{
    return const_cast<Canvas*>(this)->GetRootCanvas();
}

Canvas* Canvas::GetSortingRoot()
{
    Canvas* canvas = this;
    // Unlike the root search, this stops at the first canvas that overrides sorting, which may be
    // this one. With a root, an overriding child and a plain grandchild, the grandchild gets the
    // child.
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverrideSorting)
        canvas = canvas->m_ParentCanvas;
    return canvas;
}

const Canvas* Canvas::GetSortingRoot() const
{
    return const_cast<Canvas*>(this)->GetSortingRoot();
}

Transform* Canvas::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
}

RectTransform* Canvas::GetRectTransform() const
{
    return DynamicCast<RectTransform>(GetTransform());
}

void Canvas::UpdateParentCanvas()
{
    Canvas* parent = FindActiveParentCanvas(*this);
    // An unchanged parent returns before any list is touched, so a canvas that had no parent and
    // still has none is not added to the manager here.
    if (parent == m_ParentCanvas)
        return;
    Canvas* oldParent = m_ParentCanvas;
    if (oldParent != nullptr)
    {
        m_BoundsDirty = true;
        oldParent->SetBoundsDirtyUpwards();
    }
    SetBoundsDirtyFrom(parent);
    // Leaving uses the old parent and joining the new one. Both choose the list by
    // m_OverrideSorting, so that flag must not change in between.
    LeaveList(oldParent);
    JoinList(parent);
    m_ParentCanvas = parent;
    // Must follow the assignment of m_ParentCanvas, since the root is found by walking that link.
    UpdateRootMatrix();
}

void Canvas::LeaveList(Canvas* parent)
{
    // The same test as in JoinList: if the flag were changed while the canvas is listed, this
    // would look in the wrong list and leave the old entry behind.
    if (parent == nullptr || m_OverrideSorting)
    {
        if (CanvasManager* manager = GetCanvasManager())
            manager->RemoveCanvas(this);
        return;
    }
    parent->RemoveNestedCanvas(*this);
    parent->m_Instructions.SetDirty(InstructionList::HierarchyDirty);
}

void Canvas::JoinList(Canvas* parent)
{
    if (parent == nullptr || m_OverrideSorting)
    {
        if (CanvasManager* manager = GetCanvasManager())
            manager->AddCanvas(this);
        return;
    }
    parent->m_NestedCanvases.push_back(this);
    parent->m_Instructions.SetDirty(InstructionList::HierarchyDirty);
}

bool Canvas::IsInNestedList(const Canvas& child) const
{
    return std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), &child) != m_NestedCanvases.end();
}

void Canvas::RemoveNestedCanvas(const Canvas& child)
{
    auto position = std::find(m_NestedCanvases.begin(), m_NestedCanvases.end(), &child);
    if (position != m_NestedCanvases.end())
        m_NestedCanvases.erase(position);
}

void Canvas::SendToHierarchy(const EngineMessage& message)
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    MessageData none;
    transform->SendMessageToHierarchy(message, none);
}

void Canvas::UpdateRootMatrix()
{
    const Transform* rootTransform = GetRootCanvas()->GetTransform();
    if (rootTransform != nullptr)
        m_Instructions.SetRootMatrix(rootTransform->GetWorldToLocalMatrix());
}

void Canvas::OnTransformChanged(Component* component, int32_t, MessageData& data)
{
    Canvas& canvas = static_cast<Canvas&>(*component);
    if (!canvas.IsAddedToManager())
        return;
    const uint32_t changes = static_cast<uint32_t>(data.GetData<int32_t>());
    // Handled first, so that the sibling check, the renderer marking and the matrix update below
    // see the new parent.
    if ((changes & kParentChanged) != 0)
        canvas.UpdateParentCanvas();
    // The place of a nested canvas among its siblings decides where the parent draws it, so it is
    // the parent's instruction list that must be rebuilt.
    if ((changes & kSiblingOrderChanged) != 0 && canvas.m_ParentCanvas != nullptr)
        canvas.m_ParentCanvas->m_Instructions.SetDirty(InstructionList::HierarchyDirty);
    if (Transform* transform = canvas.GetTransform())
        canvas.MarkRenderersMoved(*transform);
    canvas.UpdateRootMatrix();
}

void Canvas::MarkRenderersMoved(Transform& node)
{
    GameObject* gameObject = node.GetGameObject();
    if (gameObject == nullptr)
        return;
    // Another canvas on the way ends the descent, as the renderers below it are not this canvas's
    // to mark.
    const Component* canvasHere = gameObject->FindComponentExact(Canvas::kClassID);
    if (canvasHere != nullptr && canvasHere != this)
        return;
    auto* renderer = static_cast<CanvasRenderer*>(gameObject->FindComponentExact(CanvasRenderer::kClassID));
    if (renderer != nullptr && renderer->GetCanvas() == this)
        renderer->SetCanvasMoved();
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        MarkRenderersMoved(node.GetChild(i));
}

void Canvas::OnCanvasHierarchyChanged(Component* component, int32_t, MessageData&)
{
    Canvas& canvas = static_cast<Canvas&>(*component);
    if (CanvasManager* manager = GetCanvasManager())
        manager->MarkAllHierarchiesDirty();
    if (canvas.IsAddedToManager())
        canvas.UpdateParentCanvas();
}

const MinMaxAABB& Canvas::GetBounds()
{
    if (!m_BoundsDirty)
        return m_Bounds;
    // The batch jobs write the batch bounds.
    m_BatchData.WaitForJobs();
    m_Bounds = m_BatchData.GetBounds();
    // Children return their own cached bounds when still valid. Spans of 0 to 10 here and 5 to 30
    // in a child join to 0 to 30. Canvases that override sorting are not in this list and so do
    // not count.
    for (Canvas* child : m_NestedCanvases)
    {
        const MinMaxAABB& childBounds = child->GetBounds();
        m_Bounds.m_Min = Min(m_Bounds.m_Min, childBounds.m_Min);
        m_Bounds.m_Max = Max(m_Bounds.m_Max, childBounds.m_Max);
    }
    m_BoundsDirty = false;
    return m_Bounds;
}

void Canvas::SetBoundsDirtyUpwards()
{
    // Bounds include those of nested canvases, so a change below makes the cached bounds of the
    // ancestors stale as well.
    for (Canvas* canvas = this; canvas != nullptr; canvas = canvas->m_ParentCanvas)
        canvas->m_BoundsDirty = true;
}

bool CompareNestedCanvases(const Canvas* a, const Canvas* b)
{
    if (a->GetRenderMode() != RenderMode::Overlay &&
        a->GetCachedSortingLayerValue() != b->GetCachedSortingLayerValue())
        return a->GetCachedSortingLayerValue() < b->GetCachedSortingLayerValue();
    // Orders come from the sorting roots, so a nested canvas without an override compares by its
    // ancestor's order and not its own.
    const int16_t orderA = a->GetSortingRoot()->GetSortingOrder();
    const int16_t orderB = b->GetSortingRoot()->GetSortingOrder();
    if (orderA != orderB)
        return orderA < orderB;
    const float indexA = a->GetNestedOrderIndex();
    const float indexB = b->GetNestedOrderIndex();
    // An index of -1 sorts last: 2 comes before 5 and before -1, while -1 comes before nothing.
    // The first test also makes two canvases with -1 equal, where otherwise each would claim to
    // precede the other and break the ordering that sorting needs.
    return indexA != -1.0f && (indexA < indexB || indexB == -1.0f);
}
