/*
 * Replaces the kit's allocator with malloc, realloc and free, and records what passes through. The
 * hooks are plain functions without an object, so their records are static, shared by all
 * instances and guarded by one mutex. Tests read them through Largest, Types and LiveBlocks.
 */
#pragma once
// Memory hooks that count the kit's blocks by memory type, installed for the life of the object (made
// before any kit object and ended after the last is gone).
#include "Platform/FMOD/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

class CountingMemory
{
public:
    CountingMemory()
    {
        Reset();
        EXPECT_EQ(FMOD::Memory_Initialize(nullptr, 0, &Allocate, &Reallocate, &Free, FMOD_MEMORY_ALL),
                  FMOD_OK);
    }
    ~CountingMemory()
    {
        EXPECT_EQ(FMOD::Memory_Initialize(nullptr, 0, nullptr, nullptr, nullptr, 0), FMOD_OK);
    }

    // Forgets the types and the largest block seen so far.
    static void Reset()
    {
        std::lock_guard<std::mutex> lock(Lock());
        TypesSeen().clear();
        LargestBlock() = 0;
    }
    // The size of the largest block asked for since the last reset.
    static size_t Largest()
    {
        std::lock_guard<std::mutex> lock(Lock());
        return LargestBlock();
    }
    static std::set<FMOD_MEMORY_TYPE> Types()
    {
        std::lock_guard<std::mutex> lock(Lock());
        return TypesSeen();
    }
    static size_t LiveBlocks()
    {
        std::lock_guard<std::mutex> lock(Lock());
        return Live().size();
    }

private:
    // Function-local statics are made on first use and need no definition in a source file.
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::set<FMOD_MEMORY_TYPE>& TypesSeen()
    {
        static std::set<FMOD_MEMORY_TYPE> types;
        return types;
    }
    static std::map<void*, FMOD_MEMORY_TYPE>& Live()
    {
        static std::map<void*, FMOD_MEMORY_TYPE> live;
        return live;
    }
    static size_t& LargestBlock()
    {
        static size_t largest = 0;
        return largest;
    }

    static void* Allocate(unsigned int size, FMOD_MEMORY_TYPE type)
    {
        void* block = std::malloc(size);
        std::lock_guard<std::mutex> lock(Lock());
        LargestBlock() = std::max<size_t>(LargestBlock(), size);
        TypesSeen().insert(type);
        Live()[block] = type;
        return block;
    }
    static void* Reallocate(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type)
    {
        std::lock_guard<std::mutex> lock(Lock());
        // Erased before realloc gives the address up: another thread's malloc could receive it at
        // once, and a later erase might remove that thread's entry. A null pointer has no entry,
        // and realloc then simply allocates.
        Live().erase(pointer);
        LargestBlock() = std::max<size_t>(LargestBlock(), size);
        void* block = std::realloc(pointer, size);
        TypesSeen().insert(type);
        Live()[block] = type;
        return block;
    }
    static void Free(void* pointer, FMOD_MEMORY_TYPE type)
    {
        {
            // The entry goes before the memory does, for the same reason as in Reallocate. An
            // unknown pointer fails the test but is still passed to free.
            std::lock_guard<std::mutex> lock(Lock());
            auto found = Live().find(pointer);
            EXPECT_NE(found, Live().end());
            if (found != Live().end())
            {
                EXPECT_EQ(found->second, type) << "freed as another type than allocated";
                Live().erase(found);
            }
        }
        std::free(pointer);
    }
};
