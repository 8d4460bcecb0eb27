#pragma once
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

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
