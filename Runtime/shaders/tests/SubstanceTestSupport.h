#pragma once
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/testsupport/serialization/DownloadCacheIndexWait.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Links the assembly alone and makes a package-owned linked data record whose handle runs under the engine
// context over the linked bytes, which the storage keeps (8-byte aligned); null, with a test failure, when
// the kit refuses a step. The caller holds the one reference.
inline SubstanceLinkedData* MakeLinkedTestHandle(const SubstanceKit::Assembly& assembly,
                                                 SubstanceKit::EngineContext* engine,
                                                 std::vector<uint64_t>& storage)
{
    const std::vector<uint8_t> bytes = SubstanceKit::WriteAssembly(assembly);
    SubstanceKit::LinkerContext* context = nullptr;
    SubstanceKit::Linker* linker = nullptr;
    EXPECT_EQ(SubstanceKit::CreateLinkerContext(&context, 0x10001, 27), 0);
    EXPECT_EQ(SubstanceKit::CreateLinker(&linker, context), 0);
    const uint8_t* linkedBytes = nullptr;
    size_t size = 0;
    const bool linked =
        substanceLinkerHandlePushAssemblyMemory(linker, bytes.data(), uint32_t(bytes.size())) == 0 &&
        substanceLinkerHandleLink(linker, &linkedBytes, &size) == 0;
    EXPECT_TRUE(linked);
    if (linked)
    {
        storage.assign((size + 7) / 8, 0);
        std::memcpy(storage.data(), linkedBytes, size);
    }
    SubstanceKit::ReleaseLinker(linker);
    SubstanceKit::ReleaseLinkerContext(context);
    if (!linked)
        return nullptr;
    SubstanceLinkedData* data = SubstanceLinkedData::Create();
    data->packageOwned = true;
    if (substanceHandleInit(&data->handle, engine, storage.data(), size, nullptr) != 0)
    {
        ADD_FAILURE() << "the handle was not made";
        data->ReleaseOwner();
        return nullptr;
    }
    return data;
}

// Opens the cache "Shared" and waits for its index thread to end, so that the thread's scan neither races the
// test's files nor outlives the file system.
inline void OpenTestDownloadCache(DownloadCache& cache)
{
    cache.SetMaximumBytes(1 << 20);
    cache.Open("Shared");
    ASSERT_TRUE(WaitForDownloadCacheIndex(cache));
}
