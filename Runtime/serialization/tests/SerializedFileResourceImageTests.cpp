/*
 * Writes an object that stores only a count and an offset, then reads it with a resource image
 * attached and checks that its array points straight into that image. The file takes over the
 * images passed to OpenForRead, so objects that point into them must be destroyed before the file
 * is released.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "support/SerializedFileFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An asset whose pixels lie in resource image 1 of its file: the stored object holds only their count and
// offset in the image, which a binary read redirects into it.
class ImagePixelsObject : public NamedObject
{
    OXLEN_CLASS_WITH_ID(ImagePixelsObject, NamedObject, 305, false)

public:
    ImagePixelsObject(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    dynamic_array<uint8_t> m_Pixels;
    int32_t m_StoredCount = 0;
    uint32_t m_StoredOffset = 0;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        // Decided at compile time for each transfer type. One that can redirect fills the array
        // from the image; the others, the writer among them, handle the two plain numbers that the
        // redirected read later takes as size and position.
        if constexpr (requires { transfer.SetResourceImageRedirect(1); })
        {
            transfer.SetResourceImageRedirect(1);
            transfer.Transfer(m_Pixels, "m_Pixels");
        }
        else
        {
            transfer.Transfer(m_StoredCount, "m_Count");
            transfer.Transfer(m_StoredOffset, "m_Offset");
        }
    }
};

class SerializedFileResourceImageTest : public SerializedFileTest
{
protected:
    void SetUp() override
    {
        SerializedFileTest::SetUp();
        RegisterObjectModelTransfer<ImagePixelsObject>();
    }
    void RegisterFixtureClasses() override
    {
        SerializedFileTest::RegisterFixtureClasses();
        RegisterClassOf<ImagePixelsObject>();
    }
};

TEST_F(SerializedFileResourceImageTest, PlainReadsRedirectIntoTheFilesOwnImages)
{
    const std::string imagePath = Path("level.res");
    const std::string imageBytes = "0123456789";
    ASSERT_TRUE(WriteFileBytes(imageBytes.data(), imageBytes.size(), imagePath.c_str()));

    SerializedFileWriter writer;
    // The stored fields have other names than the one that is read. Without type trees there is no
    // stored layout to compare with, so the read stays a plain one.
    writer.SetWriteTypeTrees(false);
    ImagePixelsObject* stored = Produce<ImagePixelsObject>();
    // Count 4 at offset 3 of "0123456789" selects "3456".
    stored->m_StoredCount = 4;
    stored->m_StoredOffset = 3;
    writer.AddObject(1, *stored);
    Save("level", Bytes(writer));

    SerializedFile* file = OXLEN_NEW(SerializedFile, kMemSerialization, kMemSerialization);
    // The slot index has to match the number given to SetResourceImageRedirect, so the image sits
    // in slot 1 and the others stay empty.
    ResourceImage* images[kResourceImageSlotCount] = {
        nullptr, OXLEN_NEW(ResourceImage, kMemFile, imagePath.c_str(), false), nullptr};
    ASSERT_EQ(file->OpenForRead(Path("level").c_str(), images, 7168, 2, 0, 0, -1), kSerializedFileOpened);

    Object* read = ReadNew(*file, 1);
    ASSERT_NE(read, nullptr);
    const dynamic_array<uint8_t>& pixels = static_cast<ImagePixelsObject*>(read)->m_Pixels;
    ASSERT_EQ(pixels.size(), 4u);
    // Comparing addresses shows that the array uses the image's memory; equal contents alone would
    // also be true of a copy.
    EXPECT_EQ(pixels.data(), images[1]->GetData() + 3);
    EXPECT_EQ(std::string(pixels.begin(), pixels.end()), "3456");
    // The pixels point into the image, which the file destroys with itself: the object lets go first.
    DestroySingleObject(read);
    file->Release();
}
} // namespace
