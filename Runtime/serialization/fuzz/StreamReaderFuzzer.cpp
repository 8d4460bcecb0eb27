// Reads an object of every field shape from arbitrary or damaged valid bytes with both binary read kinds,
// then drives a block reader with operations taken from the bytes. Damaged data must give zeros and reports,
// never a fault, and no read may consume more than the permitted range.
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/tests/support/MemoryStream.h"
#include "Runtime/serialization/tests/support/TestObjects.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 8, 16, 256, 7168};

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

int QuietConsole(int32_t, const char*, va_list)
{
    return 0;
}

// Reads the object from [start, start + length) of the data.
template <typename ReadTransfer> void ReadObject(MemoryCacherReadBlocks& cacher, size_t start, size_t length)
{
    TestObject object;
    ReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, start, length);
    RunTransfer(object, transfer);
    // End checks the final position too (a last alignment may have moved past the range).
    size_t end = transfer.GetCachedReader().End();
    Check(transfer.GetCachedReader().HasFailed() || end <= start + length);
}

// A valid stream of the object with (offset, value) byte pairs from the input written over it, so that the
// reads get deep into the object before they meet the damage.
std::vector<uint8_t> PatchedValidStream(const uint8_t* patches, size_t count)
{
    TestObject object;
    FillTestObject(object);
    std::vector<uint8_t> bytes = WriteToBytes(object);
    for (size_t i = 0; i + 1 < count; i += 2)
        bytes[patches[i] % bytes.size()] = patches[i + 1];
    return bytes;
}

void DriveReader(MemoryCacherReadBlocks& cacher, size_t length, const uint8_t* operations, size_t count)
{
    CacheCursorReader reader;
    reader.Init(&cacher, 0, length);
    uint8_t scratch[1024];
    for (size_t i = 0; i + 2 < count; i += 3)
    {
        size_t argument = operations[i + 1] | (size_t(operations[i + 2]) << 8);
        switch (operations[i] % 7)
        {
        case 0:
        {
            uint32_t value;
            reader.Read(value);
            break;
        }
        case 1:
        {
            uint64_t value;
            reader.Read(value);
            break;
        }
        case 2:
            reader.Read(scratch, argument % sizeof(scratch));
            break;
        case 3:
            reader.Skip(argument);
            break;
        case 4:
            reader.Align();
            break;
        case 5:
        {
            uint16_t value;
            reader.ReadAt(value, argument);
            break;
        }
        default:
            reader.CheckCount(static_cast<int32_t>(argument) - 100, operations[i] % 9);
            break;
        }
        // Alignment moves without a check (the next read or End checks), so it may stand up to 3 bytes past.
        Check(reader.HasFailed() || reader.GetPosition() <= length + 3);
    }
    reader.End();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CommonStringPool::Create();
    RegisterObjectModelTransfer<TestObject>();
    SetConsoleLogHook(&QuietConsole);
    if (size < 2)
        return 0;
    size_t blockSize = kBlockSizes[data[0] % (sizeof(kBlockSizes) / sizeof(size_t))];
    // The object's range starts at a multiple of 4 (as objects in files do) and may end before the data does.
    std::vector<uint8_t> bytes(data + 2, data + size);
    if ((data[1] & 0x20) != 0)
        bytes = PatchedValidStream(data + 2, size - 2);
    size_t start = std::min<size_t>((data[1] & 0x0F) * 4, bytes.size());
    size_t length = bytes.size() - start;
    if ((data[1] & 0x10) != 0)
        length /= 2;

    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadObject<StreamReadTransfer>(cacher, start, length);
    ReadObject<SwappedStreamReadTransfer>(cacher, start, length);
    DriveReader(cacher, bytes.size(), bytes.data(), bytes.size());
    return 0;
}
