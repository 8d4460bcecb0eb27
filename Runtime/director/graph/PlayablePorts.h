#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/threads/AtomicStack.h"

#include <atomic>
#include <cstdint>

class Playable;

// The output value that is no node: the output feeds a DirectorPlayer directly.
inline Playable* PlayerOutputMarker()
{
    return reinterpret_cast<Playable*>(uintptr_t{2});
}
// Neither null nor the player output marker.
inline bool IsRealPlayable(const Playable* playable)
{
    return playable != nullptr && playable != PlayerOutputMarker();
}

struct PlayableInput
{
    float weight;
    Playable* input;
};

struct PlayableOutput
{
    uint64_t unused;
    Playable* output;
};

// The pooled port record of one node. A record of size class c is made with room for 4 << c inputs and as
// many outputs; while it waits in the pool its first word (the AtomicNode base) links it into the free
// stack of its class.
struct PlayablePorts : AtomicNode
{
    static constexpr int32_t kSizeClassCount = 5;

    explicit PlayablePorts(int32_t sizeClass);

    static constexpr size_t CapacityOfClass(int32_t sizeClass) { return size_t{4} << sizeClass; }

    dynamic_array<PlayableInput> inputs;
    dynamic_array<PlayableOutput> outputs;
    int32_t sizeClass;
};

// The process's records, one free stack per size class. Records are taken and returned on any thread; the
// counts change atomically. Records are never given back to the system while the pool lives.
class PlayablePortPool
{
public:
    explicit PlayablePortPool(float growthFactor);
    // Frees every record on the free stacks (records still held by nodes stay theirs).
    ~PlayablePortPool();
    PlayablePortPool(const PlayablePortPool&) = delete;
    PlayablePortPool& operator=(const PlayablePortPool&) = delete;

    // A record of the class with both arrays empty: from the free stack, else a new one (which marks the
    // pool as having run empty).
    PlayablePorts* Take(int32_t sizeClass);
    void Return(PlayablePorts* ports);
    // Once a frame, on the main thread, after the pool ran empty: every class whose free stack is empty and
    // that has records gets allocated count x growth factor new ones, so it doubles at growth 1.0.
    void Refill();

    int32_t AllocatedCount(int32_t sizeClass) const { return m_Classes[sizeClass].allocated.load(); }
    int32_t InUseCount(int32_t sizeClass) const { return m_Classes[sizeClass].inUse.load(); }
    bool RanEmpty() const { return m_RanEmpty.load(); }

private:
    struct SizeClass
    {
        AtomicStack free;
        std::atomic<int32_t> allocated{0};
        std::atomic<int32_t> inUse{0};
    };

    SizeClass m_Classes[PlayablePorts::kSizeClassCount];
    float m_GrowthFactor;
    std::atomic<bool> m_RanEmpty{false};
};

// The pool the DirectorManager makes with itself; null outside its life.
PlayablePortPool* GetPlayablePortPool();
void CreatePlayablePortPool(float growthFactor);
void DestroyPlayablePortPool();

// A record from the pool, or a record of its own when no pool exists; a record returned without a pool is
// freed.
PlayablePorts* TakePlayablePorts(int32_t sizeClass);
void ReturnPlayablePorts(PlayablePorts* ports);
