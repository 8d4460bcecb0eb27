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
#include <cstring>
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

    // Every file of a system (all but the one with the left-out extension): its core of the GUID, the output
    // size and the albedo size, `points` input points (point k at texel (k, 0), ID 0xAB000000 + k), no
    // radiosity normals, a one-cell grid and material data of the albedo size without charts.
    static void WriteSystem(const Hash128& hash, const Hash128& guid, int32_t outputSize, int32_t albedoSize,
                            int32_t points, const std::string& leftOut = "")
    {
        Enlighten::SystemFilesContent content;
        std::memcpy(content.systemGuid.bytes, guid.bytes, sizeof(guid.bytes));
        content.outputWidth = outputSize;
        content.outputHeight = outputSize;
        content.albedoWidth = albedoSize;
        content.albedoHeight = albedoSize;
        for (int32_t k = 0; k < points; ++k)
            content.inputPoints.push_back(
                {{float(k), 0.0f, 0.0f}, 1.0f, {float(k), 0.0f}, 0xAB000000u + uint32_t(k)});
        content.visibilityData = {1, 2, 3, 4};
        content.gridValue = 7;
        for (const auto& [extension, bytes] : Enlighten::WriteSystemFiles(content))
            if (leftOut != extension)
                Write(hash, extension, bytes);
    }

    // A probe set's core of the GUID and probe count.
    static void WriteProbeSet(const Hash128& hash, const Hash128& guid, int32_t probeCount)
    {
        Enlighten::RadProbeSetCoreHeader header = {};
        std::memcpy(header.probeSetGuid.bytes, guid.bytes, sizeof(guid.bytes));
        header.probeCount = probeCount;
        Write(hash, "rpc.neo",
              Enlighten::WriteRadProbeSetCoreFile(
                  header, {{1, 0, {}}, {2, 0, {}}, {3, 0, {}}, {4, 0, {}}, {5, 0, {}}}));
    }

    std::optional<RadiosityData> store;
};
