/*
 * Keeps the instance IDs of GUI elements in one process-wide linked list, ascending and without
 * duplicates. Changes wait in a queue until ApplyGUIElementChanges replays them, so the list stays
 * still between two such calls. Before the set is created and after it is destroyed, changes are
 * dropped and readers see an empty set.
 */
#include "Runtime/imgui/elements/GUIElementSet.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
using gui_element_set_detail::Node;

constexpr uint32_t kNodeBlockSize = 32;
constexpr uint32_t kNodeBubbleSize = 32768;
constexpr uint32_t kNodeAlignment = 16;
// Nodes are written into raw pool blocks; a larger node would run into the next block.
static_assert(sizeof(Node) <= kNodeBlockSize);

struct PendingChange
{
    uint8_t add;
    int32_t instanceID;
};

// The members as a list sorted by instance ID, its nodes from a pool made on the first insert.
struct GUIElementSet
{
    Node* first = nullptr;
    int32_t count = 0;
    FixedBlockPool* pool = nullptr;
    dynamic_array<PendingChange> pending = dynamic_array<PendingChange>(kMemEditorGui);
};

GUIElementSet* g_Set = nullptr;

// Walks by the address of the link, so the head needs no special case: inserting 5 between 3 and 8
// rewrites the link that leads to 8.
void Insert(GUIElementSet& set, int32_t instanceID)
{
    Node** link = &set.first;
    while (*link != nullptr && (*link)->instanceID < instanceID)
        link = &(*link)->next;
    if (*link != nullptr && (*link)->instanceID == instanceID)
        return;
    if (set.pool == nullptr)
        set.pool = OXLEN_NEW(FixedBlockPool, kMemEditorGui, "mempoolalloc", kNodeBlockSize, kNodeBubbleSize,
                             kMemPoolAlloc, kNodeAlignment);
    auto* node = static_cast<Node*>(set.pool->Allocate());
    if (node == nullptr)
        return;
    *node = Node{*link, instanceID};
    *link = node;
    ++set.count;
}

// An ID that is not in the list changes nothing. A found node implies that the pool exists, since
// Insert makes it first.
void Erase(GUIElementSet& set, int32_t instanceID)
{
    Node** link = &set.first;
    while (*link != nullptr && (*link)->instanceID < instanceID)
        link = &(*link)->next;
    if (*link == nullptr || (*link)->instanceID != instanceID)
        return;
    Node* node = *link;
    *link = node->next;
    set.pool->Deallocate(node);
    --set.count;
}
} // namespace

void CreateGUIElementSet()
{
    if (g_Set == nullptr)
        g_Set = OXLEN_NEW(GUIElementSet, kMemEditorGui);
}

void DestroyGUIElementSet()
{
    if (g_Set == nullptr)
        return;
    for (Node* node = g_Set->first; node != nullptr;)
    {
        // Read before the node's block goes back to the pool.
        Node* next = node->next;
        g_Set->pool->Deallocate(node);
        node = next;
    }
    OXLEN_DELETE(g_Set->pool, kMemEditorGui);
    OXLEN_DELETE(g_Set, kMemEditorGui);
    g_Set = nullptr;
}

void QueueGUIElementChange(bool add, int32_t instanceID)
{
    if (g_Set != nullptr)
        g_Set->pending.push_back(PendingChange{static_cast<uint8_t>(add ? 1 : 0), instanceID});
}

void ApplyGUIElementChanges()
{
    if (g_Set == nullptr)
        return;
    // Order decides: adding and then removing an ID leaves it out, the reverse leaves it in.
    for (const PendingChange& change : g_Set->pending)
    {
        if (change.add != 0)
            Insert(*g_Set, change.instanceID);
        else
            Erase(*g_Set, change.instanceID);
    }
    g_Set->pending.clear();
}

int32_t GetGUIElementCount()
{
    return g_Set != nullptr ? g_Set->count : 0;
}

Node* gui_element_set_detail::FirstNode()
{
    return g_Set != nullptr ? g_Set->first : nullptr;
}
