/*
 * Starts both arrays empty and, when destroyed, has SceneRendererList delete the renderers left
 * from index 0 on.
 */
#include "Runtime/rendering/scene/IntermediateRendererList.h"

#include "Runtime/rendering/scene/SceneRendererList.h"

IntermediateRendererList::IntermediateRendererList() : m_Nodes(kMemDynamicArray), m_Bounds(kMemDynamicArray)
{
}

IntermediateRendererList::~IntermediateRendererList()
{
    SceneRendererList::ClearIntermediateRenderers(*this, 0);
}
