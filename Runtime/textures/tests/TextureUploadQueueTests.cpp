/*
 * Checks the queue that carries textures from the loading thread to the main thread, where their
 * pixels are uploaded. Loading threads add textures through AwakeFromLoadThreaded, and nothing
 * reaches the device until the main thread drains the queue, either through the preload service or
 * directly. The tests compare the uploads captured by the device with the textures queued,
 * covering destruction while queued, textures without data, and queueing that overlaps a drain.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/loading/PreloadServices.h"
#include "Runtime/textures/TextureUploadQueue.h"
#include "Runtime/textures/startup/TexturesStartup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

TEST_F(Texture2DTest, TexturesQueuedOnTheLoadingThreadUploadOnTheMainThreadOnce)
{
    std::vector<Texture2D*> textures;
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 6; ++i)
    {
        // The last one alone is larger than the batch that uploads with the queue unlocked.
        textures.push_back(i == 5 ? MakeTexture2D(512, 512, kTexFormatRGBA32)
                                  : MakeTexture2D(4, 4, kTexFormatRGBA32));
        ids.push_back(textures.back()->GetTextureID());
    }
    std::thread loading(
        [&]
        {
            for (Texture2D* texture : textures)
                texture->AwakeFromLoadThreaded();
        });
    loading.join();
    // Waking on the loading thread only queues: with all six textures waiting, the device has seen
    // nothing yet.
    EXPECT_TRUE(uploads.uploads.empty());

    StartTextures();
    ServiceSlot<PreloadTextureServices>::Get()->ProcessPendingTextureUploads();
    StopTextures();
    std::vector<int32_t> uploaded;
    for (const UploadCapturingDevice::Upload& upload : uploads.uploads)
        uploaded.push_back(upload.textureID);
    // Compared without order, since the promise is one upload per texture and not a sequence.
    EXPECT_THAT(uploaded, UnorderedElementsAreArray(ids));

    // A drain of the emptied queue must add nothing, so the count stays at 6.
    ProcessQueuedTextureUploads();
    EXPECT_EQ(uploads.uploads.size(), ids.size());
}

TEST_F(Texture2DTest, ADestroyedTextureLeavesTheQueueAndTexturesWithoutDataAreSkipped)
{
    Texture2D* kept = MakeTexture2D(4, 4, kTexFormatRGBA32);
    Texture2D* destroyed = MakeTexture2D(4, 4, kTexFormatRGBA32);
    Texture2D* empty = Produce<Texture2D>();
    for (Texture2D* texture : {kept, destroyed, empty})
        QueueTextureUpload(*texture);
    // Destruction has to take the texture out of the queue, otherwise the drain would follow a
    // pointer to a dead object.
    DestroyObjectByInstanceID(destroyed->GetInstanceID());
    ProcessQueuedTextureUploads();
    ASSERT_EQ(uploads.uploads.size(), 1u);
    EXPECT_EQ(uploads.uploads[0].textureID, kept->GetTextureID());
}

TEST_F(Texture2DTest, UploadsQueuedWhileABatchUploadsWaitForTheNextDrain)
{
    std::vector<Texture2D*> textures;
    for (int32_t i = 0; i < 40; ++i)
        textures.push_back(MakeTexture2D(128, 128, kTexFormatRGBA32));
    for (int32_t i = 0; i < 20; ++i)
        QueueTextureUpload(*textures[i]);
    // The textures all exist before the thread starts, and it only reads the vector, so the vector
    // itself needs no lock.
    std::thread loading(
        [&]
        {
            for (int32_t i = 20; i < 40; ++i)
                textures[i]->AwakeFromLoadThreaded();
        });
    size_t drained = 0;
    // A drain may run before, between or after the loader's additions, so one call need not see
    // all 40. The loop ends once 40 uploads are recorded, and yields in between to let the loader
    // go on.
    while (drained < 40)
    {
        ProcessQueuedTextureUploads();
        drained = uploads.uploads.size();
        if (drained < 40)
            std::this_thread::yield();
    }
    loading.join();
    // With the loader finished, one more drain shows that nothing was left behind or uploaded
    // twice.
    ProcessQueuedTextureUploads();
    EXPECT_EQ(uploads.uploads.size(), 40u);
}
