#include "Runtime/objects/behaviours/BaseBehaviourManager.h"

void BaseBehaviourManager::AddBehaviour(UpdateListNode& node, int32_t executionOrder)
{
    m_Lists[executionOrder].pending.PushBack(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& [executionOrder, lists] : m_Lists)
        lists.active.AppendAll(lists.pending);
}

void BaseBehaviourManager::CommonUpdate(BehaviourCall call)
{
    IntegrateLists();
    // Entries added during the pass do not move the others: a map keeps its elements in place.
    for (auto& [executionOrder, lists] : m_Lists)
    {
        UpdateList waiting;
        waiting.AppendAll(lists.active);
        while (!waiting.IsEmpty())
        {
            UpdateListNode& node = waiting.Front();
            lists.active.PushBack(node);
            call(node);
        }
    }
}
