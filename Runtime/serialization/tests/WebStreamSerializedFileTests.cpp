/*
 * Sends a serialized file through a compressed stream in small pieces, then opens it at its "mem:"
 * path and reads an object back by the ID it was written under.
 */
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "support/SerializedFileFixture.h"
#include "tools/webstream/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using WebStreamSerializedFileTest = SerializedFileTest;

// Serialized files that the engine's writer made arrive through a compressed stream into "mem:" and open and
// read from there.
TEST_F(WebStreamSerializedFileTest, AStreamedSerializedFileOpensAndReadsFromMemory)
{
    SerializedFileWriter writer;
    AddTestObject(writer, 3, "streamed");
    std::vector<uint8_t> file = Bytes(writer);
    WebStreamWriteOptions options;
    options.dictionarySize = 1u << 20;
    std::vector<uint8_t> stream = WriteWebStream({{"CAB-9f/CAB-9f", file}}, options);

    Hash128 noVersion{};
    WebStreamDecoder* decoder = OXLEN_NEW(WebStreamDecoder, kMemFile, "", noVersion, 0);
    // A stream of 2500 bytes would arrive as 1000, 1000 and 500. Only the last piece passes true,
    // which marks the end of the data.
    for (size_t start = 0; start < stream.size(); start += 1000)
    {
        size_t count = std::min<size_t>(1000, stream.size() - start);
        decoder->Feed(stream.data() + start, count, start + count == stream.size());
    }
    decoder->WaitAndUpdate();
    ASSERT_TRUE(decoder->IsDone()) << decoder->GetError();
    EngineString path;
    {
        // The file table is read under its mutex, and the path is copied out for use after the
        // lock is gone.
        ScopedMutexLock lock(decoder->GetStream()->GetFileTableMutex());
        path = decoder->GetStream()->GetFileTable().front().path;
    }
    EXPECT_EQ(path, "mem:/CAB-9f/CAB-9f/CAB-9f");

    SerializedFile* serialized = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
    ASSERT_EQ(serialized->OpenForRead(path.c_str(), nullptr, 7168, 2, 0, 0, -1), kSerializedFileOpened);
    Object* object = ReadNew(*serialized, 3);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(static_cast<TestObject*>(object)->GetName(), "streamed");
    // Teardown runs from user to source: the object, the serialized file, the cached file under
    // its path, and last the decoder whose stream holds the data.
    DestroyObjectByInstanceID(object->GetInstanceID());
    serialized->Release();
    GetAsyncReadManager()->CloseCachedFile(path.c_str());
    decoder->Release();
    ShutdownWebStreamDecoders();
}
} // namespace
