/*
 * Turns the transform hierarchy under a canvas into a flat, ordered instruction list and numbers
 * the result. RebuildInstructions empties the list, walks the hierarchy through
 * CollectInstructions, sorts the nested canvases and has AssignAbsoluteDepths renumber from the
 * sorting root. A renderer of this canvas gets instructions of its own, while a nested canvas
 * stands in the list as a single marker. m_NestedOrderIndex links the steps: the rebuild resets it
 * to -1 and the walk sets it once the marker is placed.
 */
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/queries/SceneQueries.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasRenderer.h"

#include <algorithm>

void Canvas::RebuildInstructions()
{
    m_Instructions.Clear();
    for (Canvas* child : m_NestedCanvases)
        child->m_NestedOrderIndex = -1.0f;
    int32_t counter = 0;
    if (Transform* transform = GetTransform())
        CollectInstructions(*transform, counter);
    // Must come before the numbering, which takes the nested canvases in the order of this list.
    std::sort(m_NestedCanvases.begin(), m_NestedCanvases.end(), &CompareNestedCanvases);
    int32_t depth = 0;
    // Depths run on through nested canvases, so the numbering starts again at 0 from the sorting
    // root instead of from this canvas.
    GetSortingRoot()->AssignAbsoluteDepths(depth);
    m_Instructions.ClearDirty(InstructionList::HierarchyDirty);
    m_Instructions.SetDirty(InstructionList::RebatchNeeded);
}

void Canvas::CollectInstructions(Transform& node, int32_t& counter)
{
    GameObject* gameObject = node.GetGameObject();
    auto* renderer =
        gameObject != nullptr
            ? static_cast<CanvasRenderer*>(gameObject->FindComponentExact(CanvasRenderer::kClassID))
            : nullptr;
    Canvas* rendererCanvas = renderer != nullptr
                                 ? static_cast<Canvas*>(FindComponentInParents(*gameObject, Canvas::kClassID))
                                 : nullptr;
    // The main slot is attached before the children are visited and the pop slot after them, so
    // the two instructions enclose the subtree's.
    if (rendererCanvas == this)
        renderer->AttachToCanvas(this, false);
    else if (rendererCanvas != nullptr)
    {
        // Climbs to the canvas directly below this one: with this canvas over B and B over C, a
        // renderer of C stands for B.
        Canvas* nested = rendererCanvas;
        while (nested->m_ParentCanvas != nullptr && nested->m_ParentCanvas != this)
            nested = nested->m_ParentCanvas;
        // Only a canvas of the child list gets a marker: one drawn on its own (overriding sorting) or one
        // that is not active has no place among this canvas's instructions.
        if (nested->m_NestedOrderIndex == -1.0f && IsInNestedList(*nested))
        {
            RenderInstruction marker;
            FillNestedCanvasInstruction(*nested, marker);
            m_Instructions.AppendInstruction(marker);
            // Counts markers, not renderers. With the index set, later renderers under the same
            // nested canvas add no second marker.
            nested->m_NestedOrderIndex = static_cast<float>(counter);
            ++counter;
        }
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        CollectInstructions(node.GetChild(i), counter);
    if (rendererCanvas == this && renderer->GetHasPopInstruction())
        renderer->AttachToCanvas(this, true);
}

void Canvas::FillNestedCanvasInstruction(Canvas& nested, RenderInstruction& instruction)
{
    instruction.nested = 1;
    instruction.matrix = m_Instructions.GetRootMatrix();
    if (Transform* transform = nested.GetTransform())
        instruction.matrix *= transform->GetLocalToWorldMatrix();
    Rectf rect;
    if (RectTransform* rectTransform = nested.GetRectTransform())
        rect = rectTransform->GetRect();
    // A negative width or height is turned round: x 10 with width -4 gives x0 6 and x1 10.
    const float x0 = std::min(rect.x, rect.x + rect.width);
    const float x1 = std::max(rect.x, rect.x + rect.width);
    const float y0 = std::min(rect.y, rect.y + rect.height);
    const float y1 = std::max(rect.y, rect.y + rect.height);
    instruction.localBounds = MinMaxAABB(Vector3f(x0, y0, 0.0f), Vector3f(x1, y1, 0.0f));
    // The rect pair from the carried box; the canvas bounds and the flat flag stay as they are, since
    // nothing reads them for a marker.
    RenderInstruction carried = instruction;
    carried.UpdateCanvasBounds();
    instruction.rectLow = carried.rectLow;
    instruction.rectHigh = carried.rectHigh;
}

void Canvas::AssignAbsoluteDepths(int32_t& counter)
{
    const dynamic_array<InstructionSlot*>& slots = m_Instructions.GetSlots();
    size_t child = 0;
    int32_t position = 0;
    for (size_t i = 0; i < slots.size();)
    {
        InstructionSlot* slot = slots[i];
        // An instruction index ahead of position is a gap, filled by the next nested canvas. With
        // slots at instructions 0 and 2 and a nested canvas of three depths, the first slot gets
        // 0, the nested canvas 1 to 3 and the second slot 4.
        if (slot != nullptr && slot->instructionIndex > position && child < m_NestedCanvases.size())
        {
            m_NestedCanvases[child++]->AssignAbsoluteDepths(counter);
            ++position;
            continue;
        }
        if (slot != nullptr)
            slot->absoluteDepth = counter++;
        ++position;
        ++i;
    }
    // Nested canvases that follow the last slot leave no gap to find, so they are numbered here.
    for (; child < m_NestedCanvases.size(); ++child)
        m_NestedCanvases[child]->AssignAbsoluteDepths(counter);
}
