// Streams play from rings the streaming thread fills: a file hook that blocks holds back only the stream
// whose file it reads, which starves into silence and goes on from where it stopped once data arrives.
#include "CaptureMixTest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace
{
using SoundFiles::Bytes;

// Files served from memory; reads of the gated file wait while its gate is shut.
struct GatedFiles
{
    std::map<std::string, Bytes> files;
    std::string gated;
    std::mutex lock;
    std::condition_variable changed;
    bool shut = false;
    int waiting = 0;
};

GatedFiles* s_Files = nullptr;

struct OpenGatedFile
{
    const Bytes* bytes;
    bool gated;
    size_t position = 0;
};

FMOD_RESULT OpenGated(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    const auto found = s_Files->files.find(name);
    if (found == s_Files->files.end())
        return FMOD_ERR_FILE_NOT_FOUND;
    *fileSize = static_cast<unsigned int>(found->second.size());
    *handle = new OpenGatedFile{&found->second, found->first == s_Files->gated};
    return FMOD_OK;
}

FMOD_RESULT CloseGated(void* handle, void*)
{
    delete static_cast<OpenGatedFile*>(handle);
    return FMOD_OK;
}

FMOD_RESULT ReadGated(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    auto* file = static_cast<OpenGatedFile*>(handle);
    if (file->gated)
    {
        std::unique_lock<std::mutex> lock(s_Files->lock);
        ++s_Files->waiting;
        s_Files->changed.notify_all();
        s_Files->changed.wait(lock, [] { return !s_Files->shut; });
        --s_Files->waiting;
    }
    const size_t count = std::min<size_t>(size, file->bytes->size() - file->position);
    std::memcpy(buffer, file->bytes->data() + file->position, count);
    file->position += count;
    *bytesRead = static_cast<unsigned int>(count);
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT SeekGated(void* handle, unsigned int position, void*)
{
    auto* file = static_cast<OpenGatedFile*>(handle);
    if (position > file->bytes->size())
        return FMOD_ERR_FILE_SEEK;
    file->position = position;
    return FMOD_OK;
}

class StreamingTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Files = &files;
        ASSERT_EQ(FMOD::System_Create(&system), FMOD_OK);
        ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_CAPTURE), FMOD_OK);
        ASSERT_EQ(system->setDSPBufferSize(kBlock, 4), FMOD_OK);
        ASSERT_EQ(system->setSoftwareFormat(kRate, FMOD_SOUND_FORMAT_FLOAT, 0, 8, FMOD_DSP_RESAMPLER_LINEAR),
                  FMOD_OK);
        ASSERT_EQ(system->setFileSystem(&OpenGated, &CloseGated, &ReadGated, &SeekGated, -1), FMOD_OK);
        // Rings (and file reads) of 1024 frames of a mono float stream.
        ASSERT_EQ(system->setStreamBufferSize(4096, FMOD_TIMEUNIT_RAW_BYTES), FMOD_OK);
        ASSERT_EQ(system->init(8, FMOD_INIT_DEFAULT, nullptr), FMOD_OK);
    }
    void TearDown() override
    {
        Open();
        system->release();
        s_Files = nullptr;
    }

    FMOD::Sound* PlayMono(const std::string& name, const std::vector<float>& samples, FMOD_MODE mode,
                          float pan, FMOD::Channel** played = nullptr)
    {
        files.files[name] = SoundFiles::MakeWav(3, 1, kRate, 32, SoundFiles::FloatSampleBytes(samples));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(name.c_str(), mode, nullptr, &sound), FMOD_OK);
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        EXPECT_EQ(channel->setPan(pan), FMOD_OK);
        if (played)
            *played = channel;
        return sound;
    }
    void Shut()
    {
        std::lock_guard<std::mutex> lock(files.lock);
        files.shut = true;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(files.lock);
        files.shut = false;
        files.changed.notify_all();
    }
    // Waits until the streaming thread is held in a read of the gated file.
    void AwaitHeldRead()
    {
        std::unique_lock<std::mutex> lock(files.lock);
        files.changed.wait(lock, [this] { return files.waiting > 0; });
    }

    GatedFiles files;
    FMOD::System* system = nullptr;
};

TEST_F(StreamingTests, ABlockedFileStarvesOnlyItsStreamWhichGoesOnWhereItStopped)
{
    // The stream on the left, a sample on the right: pan -1 and 1 keep each to its side.
    const std::vector<float> streamed = Ramp(20000);
    std::vector<float> sampled = Ramp(20000);
    for (float& value : sampled)
        value = -value;
    files.gated = "stream.wav";
    FMOD::Sound* stream = PlayMono("stream.wav", streamed, FMOD_MODE_STREAM, -1.0f);
    PlayMono("sample.wav", sampled, FMOD_MODE_SAMPLE, 1.0f);
    Shut();

    std::vector<float> left;
    std::vector<float> right;
    const auto pull = [&]
    {
        std::vector<float> block(2 * kBlock);
        EXPECT_EQ(system->pullOutput(block.data(), kBlock), FMOD_OK);
        for (unsigned int frame = 0; frame < kBlock; ++frame)
        {
            left.push_back(block[2 * frame]);
            right.push_back(block[2 * frame + 1]);
        }
        return block[2 * (kBlock - 1)] != 0.0f;
    };
    // The thread is held in the stream's file while the mixer goes on: the stream's ring runs dry.
    pull();
    AwaitHeldRead();
    int pulls = 1;
    while (pull() && pulls < 60)
        ++pulls;
    ASSERT_LT(pulls, 60) << "the stream never starved";
    pull();
    EXPECT_EQ(left.back(), 0.0f);
    bool starving = false;
    ASSERT_EQ(stream->getOpenState(nullptr, nullptr, &starving), FMOD_OK);
    EXPECT_TRUE(starving);
    unsigned int high = 0;
    unsigned int low = 0;
    ASSERT_EQ(system->getDSPClock(&high, &low), FMOD_OK);
    EXPECT_EQ(low, left.size());

    // The file answers again: the stream comes back, the first block with data ending in its frames.
    Open();
    for (int tries = 0; tries < 2000 && left.back() == 0.0f; ++tries)
    {
        pull();
        if (left.back() == 0.0f)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(stream->getOpenState(nullptr, nullptr, &starving), FMOD_OK);
    EXPECT_FALSE(starving);
    // The sample never missed a frame; the stream's frames are its own in order, silence only between.
    EXPECT_EQ(right, std::vector<float>(sampled.begin(), sampled.begin() + static_cast<long>(right.size())));
    std::vector<float> heard;
    for (float value : left)
        if (value != 0.0f)
            heard.push_back(value);
    // More than the ring held when the file was shut.
    ASSERT_GT(heard.size(), 1024u);
    EXPECT_EQ(heard,
              std::vector<float>(streamed.begin(), streamed.begin() + static_cast<long>(heard.size())));
}

TEST_F(StreamingTests, ASeekRefillsTheRingFromTheNewFrameBeforeTheNextBlock)
{
    const std::vector<float> ramp = Ramp(20000);
    for (FMOD_MODE kind : {FMOD_MODE_STREAM, FMOD_MODE_COMPRESSED_SAMPLE})
    {
        FMOD::Channel* channel = nullptr;
        FMOD::Sound* sound = PlayMono("seek.wav", ramp, kind, -1.0f, &channel);
        std::vector<float> block(2 * kBlock);
        ASSERT_EQ(system->pullOutput(block.data(), kBlock), FMOD_OK);
        // Far past what the ring holds, then back behind it.
        for (unsigned int position : {15000u, 300u})
        {
            ASSERT_EQ(channel->setPosition(position, FMOD_TIMEUNIT_PCM), FMOD_OK);
            ASSERT_EQ(system->pullOutput(block.data(), kBlock), FMOD_OK);
            for (unsigned int frame = 0; frame < kBlock; ++frame)
                ASSERT_EQ(block[2 * frame], ramp[position + frame]) << "mode " << kind << ", frame " << frame;
        }
        sound->release();
    }
}
} // namespace
