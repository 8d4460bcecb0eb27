#pragma once
#include "Platform/Enlighten/KitHeaders.h"
#include "Platform/Enlighten/KitObjectWriter.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/lighting/gi/GIDataFiles.h"
#include "Runtime/lighting/gi/RadiosityData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A memory file system for GI data files and a radiosity store that reads them, for tests that start the
// lighting library themselves (the store goes before the library stops).
class GISystemFiles
{
public:
    static constexpr const char* kDataFolder = "mem:/GIData";

    void Open()
    {
        CreateFileSystem();
        GetFileSystem()->GetMemoryFileSystem();
        store.emplace();
    }
    void Close()
    {
        store.reset();
        DestroyFileSystem();
    }

    static void Write(const Hash128& hash, const char* extension, const std::vector<uint8_t>& bytes)
    {
        const std::string path = std::string(kDataFolder) + "/" + GetGIDataFileName(hash, extension).c_str();
        FileAccessor file;
        ASSERT_TRUE(file.Open(path.c_str(), kFileOpenWrite)) << path;
        uint64_t written = 0;
        ASSERT_TRUE(file.Write(bytes.size(), bytes.data(), written));
    }

    // The system's core of the albedo size, its normal texture (width, height, 4-byte texels) and an empty
    // grid, loaded into the store.
    void LoadCoreGroup(const Hash128& hash, int32_t albedoWidth, int32_t albedoHeight, int32_t normalsWidth,
                       int32_t normalsHeight, const std::vector<uint8_t>& normalTexels)
    {
        Enlighten::RadSystemCoreHeader header = {};
        header.albedoWidth = albedoWidth;
        header.albedoHeight = albedoHeight;
        std::vector<uint8_t> normals;
        for (const int32_t value : {normalsWidth, normalsHeight})
            for (int shift = 0; shift < 32; shift += 8)
                normals.push_back(uint8_t(uint32_t(value) >> shift));
        normals.insert(normals.end(), normalTexels.begin(), normalTexels.end());
        Write(hash, "rsc.neo",
              Enlighten::WriteRadSystemCoreFile(header, {{1, 0, {1}}, {2, 0, {}}, {3, 0, {}}}));
        Write(hash, "rnt", normals);
        Write(hash, "ecm", {0, 0, 0, 0, 0, 0, 0, 0});
        ASSERT_TRUE(store->LoadSystemCoreGroup(kDataFolder, hash));
    }

    std::optional<RadiosityData> store;
};
