#pragma once
#include "Runtime/foundation/containers/WeakPtrSharedData.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <utility>

// A pointer to a T that becomes null when the T is destroyed.
//
// The target makes its shared block once (CreateSharedData), hands it to the weak pointers it gives out,
// and at its destruction calls ClearTarget and Release on it.
template <typename T> class WeakPtr
{
public:
    class SharedData final : public WeakPtrSharedData
    {
    public:
        SharedData(T* target, MemoryLabel label) : WeakPtrSharedData(label), m_Target(target) {}

        T* GetTarget() const { return m_Target; }
        void ClearTarget() override { m_Target = nullptr; }

    private:
        T* m_Target;
    };

    // The block holds the target's reference.
    static SharedData* CreateSharedData(T* target, MemoryLabel label)
    {
        return OXLEN_NEW(SharedData, label, target, label);
    }

    WeakPtr() = default;
    explicit WeakPtr(SharedData* data) : m_Data(data)
    {
        if (m_Data != nullptr)
            m_Data->Retain();
    }
    WeakPtr(const WeakPtr& other) : WeakPtr(other.m_Data) {}
    WeakPtr(WeakPtr&& other) noexcept : m_Data(std::exchange(other.m_Data, nullptr)) {}
    ~WeakPtr()
    {
        if (m_Data != nullptr)
            m_Data->Release();
    }

    WeakPtr& operator=(WeakPtr other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        return *this;
    }

    T* Get() const { return m_Data != nullptr ? m_Data->GetTarget() : nullptr; }

private:
    SharedData* m_Data = nullptr;
};
