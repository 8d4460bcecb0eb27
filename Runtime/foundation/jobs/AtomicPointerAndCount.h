#pragma once
#include <cstdint>

template <typename T> struct PointerAndCount
{
    T* pointer;
    uint64_t count;
};

// A pointer and a 64-bit counter that change together, only through one 128-bit compare-and-swap
// (cmpxchg16b, reached through libatomic). The counter advances with every change, so that a thread holding
// an older pair fails its exchange even when the pointer has come back to the same value (the pooled items
// of the job queue are reused constantly).
//
// Reads take the two halves one after the other, without a locked instruction (a 128-bit atomic load is a
// compare-and-swap on this processor, which would make every look at an empty stack a write to its cache
// line). A read may therefore mix two states; every use either only needs one half or hands the pair to a
// compare-and-swap, which refuses a mixed pair since the counter never comes back to an earlier value.
template <typename T> class AtomicPointerAndCount
{
public:
    explicit AtomicPointerAndCount(T* pointer = nullptr, uint64_t count = 0)
        : m_Pointer(pointer), m_Count(count)
    {
    }
    AtomicPointerAndCount(const AtomicPointerAndCount&) = delete;
    AtomicPointerAndCount& operator=(const AtomicPointerAndCount&) = delete;

    T* LoadPointer() const { return __atomic_load_n(&m_Pointer, __ATOMIC_ACQUIRE); }

    // The counter first, then the pointer, whose acquiring read orders what follows after the change that
    // wrote the counter seen.
    PointerAndCount<T> Load() const
    {
        const uint64_t count = __atomic_load_n(&m_Count, __ATOMIC_ACQUIRE);
        return PointerAndCount<T>{LoadPointer(), count};
    }

    // Change one half with a plain store, for a pair that no other thread can exchange meanwhile (they only
    // read it). A store, unlike the locked exchange, does not wait for the line to arrive from another core.
    void StorePointer(T* pointer) { __atomic_store_n(&m_Pointer, pointer, __ATOMIC_RELEASE); }
    void StoreCount(uint64_t count) { __atomic_store_n(&m_Count, count, __ATOMIC_RELEASE); }

    // Replaces the pair when it still equals `expected` (a full barrier); otherwise `expected` receives the
    // current pair.
    bool CompareExchange(PointerAndCount<T>& expected, PointerAndCount<T> desired)
    {
        Word expectedWord = Pack(expected);
        // The 16-byte exchange goes through libatomic (cmpxchg16b on x86-64) on purpose; clang's note that it
        // is not inline-lock-free says nothing new here.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Watomic-alignment"
#endif
        const bool exchanged = __atomic_compare_exchange_n(Words(), &expectedWord, Pack(desired), false,
                                                           __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
        if (exchanged)
            return true;
        expected = PointerAndCount<T>{reinterpret_cast<T*>(static_cast<uintptr_t>(expectedWord)),
                                      static_cast<uint64_t>(expectedWord >> 64)};
        return false;
    }

private:
    using Word = unsigned __int128;
    typedef unsigned __int128 AliasingWord __attribute__((may_alias));

    static Word Pack(PointerAndCount<T> pair)
    {
        return static_cast<Word>(reinterpret_cast<uintptr_t>(pair.pointer)) |
               (static_cast<Word>(pair.count) << 64);
    }
    AliasingWord* Words()
    {
        return reinterpret_cast<AliasingWord*>(&m_Pointer);
    }

    // The pointer is the low half of the 128-bit word on this little-endian processor.
    alignas(16) T* m_Pointer;
    uint64_t m_Count;
};
