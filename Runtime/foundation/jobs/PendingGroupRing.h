#pragma once
#include <atomic>
#include <cstdint>

struct JobGroup;

// A bounded first-in first-out ring of pending groups filled by one thread and emptied by any number of
// threads. Adding is two plain stores (no locked instruction, so the filling thread never waits for the
// lines it wrote to reach other cores); taking is one compare-and-swap on the read position.
class PendingGroupRing
{
public:
    static constexpr uint32_t kCapacity = 8192;

    // Only the filling thread calls this; false when the ring is full.
    bool Add(JobGroup* group)
    {
        const uint32_t bottom = m_Bottom.load(std::memory_order_relaxed);
        if (bottom - m_TopSeen == kCapacity)
        {
            m_TopSeen = m_Top.load(std::memory_order_acquire);
            if (bottom - m_TopSeen == kCapacity)
                return false;
        }
        m_Slots[bottom % kCapacity].store(group, std::memory_order_relaxed);
        m_Bottom.store(bottom + 1, std::memory_order_release);
        return true;
    }

    // The oldest group, or null when the ring is empty. A slot is written again only after the read
    // position has passed it, so a slot read by a thread whose exchange then succeeds still held its group.
    // `following` receives the group after it, if the ring held one (a hint for fetching its lines: another
    // thread may take it first).
    JobGroup* Take(JobGroup*& following)
    {
        uint32_t top = m_Top.load(std::memory_order_acquire);
        for (;;)
        {
            const uint32_t bottom = m_Bottom.load(std::memory_order_acquire);
            if (static_cast<int32_t>(bottom - top) <= 0)
                return nullptr;
            JobGroup* group = m_Slots[top % kCapacity].load(std::memory_order_relaxed);
            if (m_Top.compare_exchange_weak(top, top + 1, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            {
                following = bottom - top > 1 ? m_Slots[(top + 1) % kCapacity].load(std::memory_order_relaxed)
                                             : nullptr;
                return group;
            }
        }
    }

    // A look without taking anything: the answer may be out of date at once.
    bool IsEmpty() const
    {
        return m_Top.load(std::memory_order_relaxed) == m_Bottom.load(std::memory_order_acquire);
    }

private:
    // The read position, written by the taking threads.
    alignas(64) std::atomic<uint32_t> m_Top{0};
    // The write position and the filling thread's last look at the read position, on a line of their own.
    alignas(64) std::atomic<uint32_t> m_Bottom{0};
    uint32_t m_TopSeen = 0;
    std::atomic<JobGroup*> m_Slots[kCapacity] = {};
};
