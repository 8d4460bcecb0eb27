#pragma once
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A memory manager of the test's own, activated by the main thread's attach like the engine's start-up
// does and torn down at the end. The process-wide manager stays untouched (inactive) in these tests.
class ActiveMemoryManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Thread::SetMainThread();
        m_Manager = std::make_unique<MemoryManager>();
        m_Manager->AttachThread(0);
    }
    void TearDown() override
    {
        if (m_Manager->IsActive())
            m_Manager->DetachThread();
    }

    MemoryManager& Manager() { return *m_Manager; }

    std::string OwnerName(const void* pointer) const
    {
        const BaseAllocator* owner = m_Manager->FindOwningAllocator(pointer);
        return owner != nullptr ? owner->GetName() : "none";
    }

    BaseAllocator& Allocator(MemoryLabel label) { return *m_Manager->AllocatorForLabel(label); }

    std::unique_ptr<MemoryManager> m_Manager;
};
