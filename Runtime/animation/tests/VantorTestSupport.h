#pragma once
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

// An allocator over the labelled heap that counts what it is asked for, so that tests see each request.
class CountingVantorAllocator final : public vantor::memory::Allocator
{
public:
    void* Allocate(size_t size, size_t align) override
    {
        ++allocations;
        lastSize = size;
        return m_Heap.Allocate(size, align);
    }
    void Deallocate(void* pointer) override
    {
        if (pointer != nullptr)
            ++deallocations;
        m_Heap.Deallocate(pointer);
    }

    int allocations = 0;
    int deallocations = 0;
    size_t lastSize = 0;

private:
    vantor::memory::VantorAllocator m_Heap{kMemAnimation};
};

// Refuses every request after the first allowed ones and counts what is still handed out.
class RefusingVantorAllocator final : public vantor::memory::Allocator
{
public:
    explicit RefusingVantorAllocator(int allowed) : m_Allowed(allowed) {}
    void* Allocate(size_t size, size_t align) override
    {
        if (m_Allowed-- <= 0)
            return nullptr;
        ++live;
        return m_Heap.Allocate(size, align);
    }
    void Deallocate(void* pointer) override
    {
        if (pointer != nullptr)
            --live;
        m_Heap.Deallocate(pointer);
    }

    int live = 0;

private:
    int m_Allowed;
    vantor::memory::VantorAllocator m_Heap{kMemAnimation};
};

// For every number of allowed allocations below what the creation needs, the creation answers null and
// keeps nothing; with enough it succeeds and its destruction gives back all it took.
template <typename Create, typename Destroy> void ExpectAllOrNothing(Create create, Destroy destroy)
{
    CountingVantorAllocator counting;
    auto* whole = create(counting);
    ASSERT_NE(whole, nullptr);
    destroy(whole, counting);
    EXPECT_EQ(counting.allocations, counting.deallocations);
    for (int allowed = 0; allowed < counting.allocations; ++allowed)
    {
        RefusingVantorAllocator refusing(allowed);
        EXPECT_EQ(create(refusing), nullptr) << allowed;
        EXPECT_EQ(refusing.live, 0) << allowed;
    }
}

// A constant with one entry per type code given, entry i with ID 100 + i and, within its group, the index
// that counts the group's entries before it.
inline vantor::ValueArrayConstant* MakeValueConstant(std::initializer_list<uint32_t> types,
                                                     vantor::memory::Allocator& allocator)
{
    vantor::ValueArrayConstant* constant =
        vantor::CreateValueArrayConstant(10, static_cast<uint32_t>(types.size()), allocator);
    uint32_t perGroup[7] = {};
    uint32_t i = 0;
    for (uint32_t type : types)
    {
        vantor::ValueConstant& entry = constant->m_ValueArray[i];
        entry.m_ID = 100 + i;
        entry.m_Type = type;
        entry.m_Index = perGroup[static_cast<int>(vantor::GroupOfValueType(type))]++;
        ++i;
    }
    return constant;
}
