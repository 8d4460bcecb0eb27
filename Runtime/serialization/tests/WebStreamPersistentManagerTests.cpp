/*
 * Decodes the same in-memory stream twice, without and then with registration in the persistent
 * manager, and checks that its two files can be reached only in the second run. The stream holds a
 * real serialized file and a three-byte data file beside it.
 */
#include "Runtime/foundation/files/AssetBundleFileSystem.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/serialization/files/SerializedFileWriter.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "support/PersistentManagerFixture.h"
#include "tools/webstream/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using WebStreamPersistentManagerTest = PersistentManagerTest;

// With registration asked for, the frame update attaches the finished serialized files of an in-memory stream
// to the persistent manager and redirects the others from their "archive:/" names.
TEST_F(WebStreamPersistentManagerTest, FinishedFilesAreAttachedOrRedirected)
{
    TestObject* object = Produce<TestObject>();
    FillTestObject(*object);
    // References are cleared so that the written file stands alone and points at no other object.
    object->m_Reference.SetInstanceID(0);
    object->m_References.clear();
    SerializedFileWriter writer;
    writer.AddObject(1, *object);
    dynamic_array<uint8_t> file(kMemTempAlloc);
    ASSERT_TRUE(writer.Write(file));
    std::vector<WebStreamFile> files = {{"CAB-3c/CAB-3c", std::vector<uint8_t>(file.begin(), file.end())},
                                        {"CAB-3c/CAB-3c.resS", {'p', 'i', 'x'}}};
    WebStreamWriteOptions options;
    options.dictionarySize = 1u << 20;
    std::vector<uint8_t> stream = WriteWebStream(files, options);

    // The run without registration comes first, so nothing left by the other can satisfy its
    // checks. load is also the expected value of both.
    for (bool load : {false, true})
    {
        Hash128 noVersion{};
        WebStreamDecoder* decoder = OXLEN_NEW(WebStreamDecoder, kMemFile, "", noVersion, 0);
        decoder->SetLoadIntoPersistentManager(load);
        decoder->Feed(stream.data(), stream.size(), true);
        decoder->WaitAndUpdate();
        ASSERT_TRUE(decoder->IsDone()) << decoder->GetError();
        EXPECT_EQ(Manager().IsAttachedStream("CAB-3c/CAB-3c"), load);
        EngineString pixels;
        EXPECT_EQ(ReadFileToString(pixels, "archive:/CAB-3c/CAB-3c.resS"), load);
        if (load)
        {
            EXPECT_EQ(pixels, "pix");
            // The attached file is closed while the decoder that produced it still exists.
            Manager().CloseStream("CAB-3c/CAB-3c", true);
        }
        decoder->Release();
    }
    ShutdownWebStreamDecoders();
}
} // namespace
