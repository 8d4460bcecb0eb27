/*
 * Gives the GI data tests a file system in memory and a running Enlighten layer, both set up anew
 * around each test so that files don't carry over. The helpers build a file's bytes value by
 * value, write them to a path and make hashes that are easy to recognise in a file name.
 */
#pragma once
#include "Platform/Enlighten/startup/EnlightenStartup.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A fresh file system whose memory handler holds the GI data files a test writes, and the Enlighten layer's
// allocator, for the GI data readers' tests.
class GIDataTest : public ::testing::Test
{
protected:
    static constexpr const char* kDataFolder = "mem:/GIData";

    void SetUp() override
    {
        CreateFileSystem();
        GetFileSystem()->GetMemoryFileSystem();
        StartEnlighten();
    }
    void TearDown() override
    {
        // Reverse order of SetUp.
        StopEnlighten();
        DestroyFileSystem();
    }

    // The ASSERT macros return from this helper only: a failed write marks the test as failed, but
    // the caller runs on.
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(path.c_str(), kFileOpenWrite)) << path;
        uint64_t written = 0;
        ASSERT_TRUE(file.Write(bytes.size(), bytes.data(), written));
        ASSERT_EQ(written, bytes.size());
    }

    template <typename Value> static void AppendValue(std::vector<uint8_t>& bytes, const Value& value)
    {
        // Copies the value's memory as it stands, so the bytes follow the machine's byte order and
        // Value must be trivially copyable.
        const uint8_t* first = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), first, first + sizeof(Value));
    }

    static Hash128 HashStarting(uint8_t first, uint8_t second)
    {
        Hash128 hash = {};
        hash.bytes[0] = first;
        hash.bytes[1] = second;
        // The last byte shows that the whole hash reaches the name: 0x01, 0x23 gives 0123, zeros,
        // then ee.
        hash.bytes[15] = 0xEE;
        return hash;
    }

    ReportCapture reports;
};
