/*
 * Deals one shared list of items to several threads through an atomic counter.
 */
#include "Platform/Enlighten/ThreadGroup.h"

#include <utility>

namespace Enlighten
{
void Worker::SetWorkList(std::vector<WorkItem> items)
{
    m_Items = std::move(items);
    m_Next.store(0);
}

bool Worker::RunNextItem(int32_t threadIndex)
{
    // Concurrent calls get different indices; past the end the counter still rises.
    const size_t index = m_Next.fetch_add(1);
    if (index >= m_Items.size())
        return false;
    m_Items[index](threadIndex);
    return true;
}

bool ExecuteWorkerStep(Worker& worker, int32_t threadIndex)
{
    return worker.RunNextItem(threadIndex);
}
} // namespace Enlighten
