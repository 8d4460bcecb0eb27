// Sounds read their bytes through the file hooks, only within their window; the kit's memory arrives typed.
#include "CountingMemory.h"
#include "KitTestSystem.h"

#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
using SoundFiles::Bytes;

// One file of the hooks, served from memory under its name; every read is logged as (position, size).
struct ServedFile
{
    // Compared whole with the name createSound was given; any other name counts as a missing file.
    std::string name;
    Bytes bytes;
    // Makes the read hook fail before it logs or copies anything, so failed reads leave no trace
    // in the log.
    bool failReads = false;
    // The size the open hook states; 0 states the bytes' own.
    unsigned int statedSize = 0;
    // Holds the size asked for, not the size delivered, so a request reaching too far is visible
    // even when it was cut short.
    std::vector<std::pair<size_t, size_t>> reads;
    int opened = 0;
    int closed = 0;
};

// The open hook gets only a name, so it finds the served file through this pointer. The other
// hooks get the same file back as their user data.
ServedFile* s_Served = nullptr;

// One per open, so several opens of the same file each keep their own position.
struct OpenFile
{
    size_t position = 0;
};

// A refused name leaves the output arguments and the opened count untouched, so opened equals
// closed when each successful open is closed once.
FMOD_RESULT OpenServed(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    if (!s_Served || s_Served->name != name)
        return FMOD_ERR_FILE_NOT_FOUND;
    *fileSize =
        s_Served->statedSize != 0 ? s_Served->statedSize : static_cast<unsigned int>(s_Served->bytes.size());
    *handle = new OpenFile();
    *userData = s_Served;
    ++s_Served->opened;
    return FMOD_OK;
}

// Frees the handle that OpenServed allocated, so it must run exactly once per successful open.
FMOD_RESULT CloseServed(void* handle, void* userData)
{
    delete static_cast<OpenFile*>(handle);
    ++static_cast<ServedFile*>(userData)->closed;
    return FMOD_OK;
}

// A short read delivers what is left and reports the end in the same call: with 4 bytes, position
// 3 and size 16 it copies 1 byte, sets bytesRead to 1 and returns FMOD_ERR_FILE_END.
FMOD_RESULT ReadServed(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void* userData)
{
    auto* file = static_cast<OpenFile*>(handle);
    auto* served = static_cast<ServedFile*>(userData);
    if (served->failReads)
        return FMOD_ERR_FILE_READ;
    served->reads.emplace_back(file->position, size);
    // The inner min keeps the unsigned subtraction from wrapping should the position lie beyond
    // the bytes.
    const size_t count =
        std::min<size_t>(size, served->bytes.size() - std::min(file->position, served->bytes.size()));
    std::memcpy(buffer, served->bytes.data() + file->position, count);
    file->position += count;
    *bytesRead = static_cast<unsigned int>(count);
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT SeekServed(void* handle, unsigned int position, void* userData)
{
    // Measured against the real bytes, not the stated size. Seeking exactly to the end is allowed;
    // a read there delivers nothing and reports the end.
    if (position > static_cast<ServedFile*>(userData)->bytes.size())
        return FMOD_ERR_FILE_SEEK;
    static_cast<OpenFile*>(handle)->position = position;
    return FMOD_OK;
}

class FileHookTests : public KitTestSystem
{
protected:
    void SetUp() override
    {
        // The base creates the system, so it must run before the hooks are set on it.
        KitTestSystem::SetUp();
        ASSERT_EQ(system->setFileSystem(&OpenServed, &CloseServed, &ReadServed, &SeekServed, -1), FMOD_OK);
        s_Served = &served;
    }
    void TearDown() override
    {
        // Releases the system first, while the served file is still in place for any hook called
        // during the release.
        KitTestSystem::TearDown();
        s_Served = nullptr;
    }

    // The file holds junk, then the sound at (offset, size), then more junk.
    void Serve(const Bytes& sound, size_t& offset)
    {
        served.name = "resources:sharedassets0.resource";
        // 1001 bytes put the sound at an odd offset, so code that ignores the offset or assumes
        // alignment meets junk instead of a header.
        served.bytes.assign(1001, 0xA5);
        offset = served.bytes.size();
        served.bytes.insert(served.bytes.end(), sound.begin(), sound.end());
        served.bytes.insert(served.bytes.end(), 999, 0x5A);
    }

    ServedFile served;
};

TEST_F(FileHookTests, ASoundInsideALargerFileReadsOnlyItsWindowThroughTheHooks)
{
    const std::vector<float> tone = SoundFiles::Tone(2, 5000, 22050, 330.0f);
    const Bytes wav = SoundFiles::MakeWav(3, 2, 22050, 32, SoundFiles::FloatSampleBytes(tone));
    size_t offset = 0;
    Serve(wav, offset);
    for (FMOD_MODE kind : {FMOD_MODE_SAMPLE, FMOD_MODE_COMPRESSED_SAMPLE, FMOD_MODE_STREAM})
    {
        // Only the read log is reset for each kind; the open and close counts go on adding up to
        // the 3 checked at the end.
        served.reads.clear();
        FMOD_CREATESOUNDEXINFO info = Info(FMOD_SOUND_TYPE_WAV);
        info.fileoffset = static_cast<unsigned int>(offset);
        // For a sound in a file, length is the size of the window in bytes, header included.
        info.length = static_cast<unsigned int>(wav.size());
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(served.name.c_str(), kind, &info, &sound), FMOD_OK);
        EXPECT_EQ(ReadAllFrames(*sound), tone) << "mode " << kind;
        sound->release();
        // Without a logged read the loop below would pass without checking anything.
        ASSERT_FALSE(served.reads.empty());
        for (const auto& [position, size] : served.reads)
        {
            EXPECT_GE(position, offset);
            // Checks the requested end: even asking for bytes behind the window fails, whether or
            // not they were used.
            EXPECT_LE(position + size, offset + wav.size()) << "mode " << kind;
        }
    }
    EXPECT_EQ(served.opened, 3);
    EXPECT_EQ(served.closed, 3);
}

TEST_F(FileHookTests, ASoundsOwnCallbacksTakeThePlaceOfTheSystemsHooks)
{
    // Takes away the hooks set in SetUp, so the name can be found only through the callbacks in
    // the information.
    ASSERT_EQ(system->setFileSystem(nullptr, nullptr, nullptr, nullptr, -1), FMOD_OK);
    const std::vector<float> tone = SoundFiles::Tone(1, 300, 8000, 100.0f);
    size_t offset = 0;
    Serve(SoundFiles::MakeWav(3, 1, 8000, 32, SoundFiles::FloatSampleBytes(tone)), offset);
    FMOD_CREATESOUNDEXINFO info = Info();
    // No length is given, so junk follows the sound; the sizes in the WAV header must end it after
    // 300 frames.
    info.fileoffset = static_cast<unsigned int>(offset);
    info.useropen = &OpenServed;
    info.userclose = &CloseServed;
    info.userread = &ReadServed;
    info.userseek = &SeekServed;
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(served.name.c_str(), FMOD_MODE_SAMPLE, &info, &sound), FMOD_OK);
    EXPECT_EQ(ReadAllFrames(*sound).size(), tone.size());
    sound->release();
}

TEST_F(FileHookTests, AFileTheHooksCannotOpenAnswersFileNotFoundAndAWindowPastTheEndIsRefused)
{
    size_t offset = 0;
    Serve(SoundFiles::MakeWav(3, 1, 8000, 32, SoundFiles::FloatSampleBytes({0.5f})), offset);
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(system->createSound("resources:missing.resource", FMOD_MODE_SAMPLE, nullptr, &sound),
              FMOD_ERR_FILE_NOT_FOUND);
    FMOD_CREATESOUNDEXINFO info = Info();
    info.fileoffset = static_cast<unsigned int>(offset);
    // The length of the whole file, counted from offset 1001, reaches 1001 bytes past the end.
    info.length = static_cast<unsigned int>(served.bytes.size());
    EXPECT_EQ(system->createSound(served.name.c_str(), FMOD_MODE_SAMPLE, &info, &sound),
              FMOD_ERR_UNSUPPORTED_FORMAT);
    // The refused window was found out after a successful open, and that file must be closed
    // again.
    EXPECT_EQ(served.opened, served.closed);
}

TEST_F(FileHookTests, AStreamWhoseFileTurnsUnreadableEndsAndDeliversNothingMore)
{
    size_t offset = 0;
    const Bytes pcm = SoundFiles::IntegerSampleBytes(std::vector<int32_t>(200000, 1000), 16);
    Serve(SoundFiles::MakeWav(1, 1, 44100, 16, pcm), offset);
    FMOD_CREATESOUNDEXINFO info = Info();
    info.fileoffset = static_cast<unsigned int>(offset);
    FMOD::Sound* sound = nullptr;
    // Set before the sound is created, so that the small buffer applies to it.
    ASSERT_EQ(system->setStreamBufferSize(4096, FMOD_TIMEUNIT_RAW_BYTES), FMOD_OK);
    ASSERT_EQ(system->createSound(served.name.c_str(), FMOD_MODE_STREAM, &info, &sound), FMOD_OK);
    FMOD::SoundReader* reader = nullptr;
    ASSERT_EQ(FMOD::SoundReader::Open(*sound, reader), FMOD_OK);
    std::vector<float> block(1000, -7.0f);
    size_t delivered = 0;
    ASSERT_EQ(reader->Read(block.data(), block.size(), delivered), FMOD_OK);
    EXPECT_EQ(delivered, block.size());
    served.failReads = true;
    // What the read-ahead holds (4096 bytes: 2048 frames) still plays; the read that needs the file fails.
    FMOD_RESULT result = FMOD_OK;
    int reads = 0;
    // The limit of 10 ends the loop if no failure ever arrives. Of the 2048 frames held, 1000 were
    // read before the failure; the first pass takes 1000 more, and the 48 left are too few for the
    // second.
    while (result == FMOD_OK && ++reads < 10)
        result = reader->Read(block.data(), block.size(), delivered);
    EXPECT_EQ(result, FMOD_ERR_FILE_READ);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(delivered, 0u);
    EXPECT_TRUE(reader->Ended());
    // Once ended, a reader stays ended: even with a readable file it answers OK and delivers no
    // frames.
    served.failReads = false;
    EXPECT_EQ(reader->Read(block.data(), block.size(), delivered), FMOD_OK);
    EXPECT_EQ(delivered, 0u);
    delete reader;
    sound->release();
}

class KitMemoryTests : public FileHookTests
{
protected:
    // A member is constructed before gtest calls SetUp, so it exists before the system is created,
    // and it is destroyed only after TearDown has released the system.
    CountingMemory memory;
};

TEST_F(KitMemoryTests, AFileWhoseHookStatesASizeItDoesNotHaveReservesOnlyWhatArrives)
{
    served.name = "resources:lying.resource";
    served.bytes = {1, 2, 3, 4};
    // Claims almost 4 GiB for a file of 4 bytes.
    served.statedSize = 0xFFFFFFFF;
    struct Case
    {
        FMOD_MODE mode;
        FMOD_SOUND_FORMAT format;
    };
    for (const Case& c :
         {Case{FMOD_MODE_SAMPLE, FMOD_SOUND_FORMAT_PCM16},
          Case{FMOD_MODE_COMPRESSED_SAMPLE, FMOD_SOUND_FORMAT_PCM16},
          Case{FMOD_MODE_SAMPLE, FMOD_SOUND_FORMAT_PCM8}, Case{FMOD_MODE_SAMPLE, FMOD_SOUND_FORMAT_FLOAT}})
    {
        // Starts the counts afresh, so that Largest speaks of this one open.
        CountingMemory::Reset();
        FMOD_CREATESOUNDEXINFO info = Info();
        info.format = c.format;
        info.numchannels = 1;
        info.defaultfrequency = 8000;
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(served.name.c_str(), c.mode | FMOD_MODE_RAW, &info, &sound),
                  FMOD_ERR_FILE_READ)
            << "mode " << c.mode << ", format " << c.format;
        EXPECT_EQ(sound, nullptr);
        // 1 MiB is far below the stated size, so an allocation made on the strength of the claim
        // would exceed it.
        EXPECT_LE(CountingMemory::Largest(), 1u << 20) << "mode " << c.mode << ", format " << c.format;
    }
    EXPECT_EQ(served.opened, served.closed);
}

TEST_F(KitMemoryTests, StreamsAllocateStreamMemoryAndSamplesSampleData)
{
    size_t offset = 0;
    Serve(SoundFiles::MakeWav(1, 2, 44100, 16,
                              SoundFiles::IntegerSampleBytes(std::vector<int32_t>(20000, 3), 16)),
          offset);
    FMOD_CREATESOUNDEXINFO info = Info();
    info.fileoffset = static_cast<unsigned int>(offset);
    struct KindCase
    {
        FMOD_MODE mode;
        // Compared as a whole set: a missing memory type fails, and so does an additional one.
        std::set<FMOD_MEMORY_TYPE> expected;
    };
    for (const KindCase& kind :
         {KindCase{FMOD_MODE_STREAM, {FMOD_MEMORY_OTHER, FMOD_MEMORY_STREAM_FILE, FMOD_MEMORY_STREAM_DECODE}},
          KindCase{FMOD_MODE_SAMPLE, {FMOD_MEMORY_OTHER, FMOD_MEMORY_SAMPLE_DATA}}})
    {
        CountingMemory::Reset();
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(served.name.c_str(), kind.mode, &info, &sound), FMOD_OK);
        FMOD::SoundReader* reader = nullptr;
        ASSERT_EQ(FMOD::SoundReader::Open(*sound, reader), FMOD_OK);
        // Room for 512 stereo frames; Read is given its count in frames, not floats.
        std::vector<float> block(2 * 512);
        size_t delivered = 0;
        ASSERT_EQ(reader->Read(block.data(), 512, delivered), FMOD_OK);
        delete reader;
        sound->release();
        EXPECT_EQ(CountingMemory::Types(), kind.expected) << "mode " << kind.mode;
    }
    // The kit's memory is already set up here, so a second attempt must be refused.
    EXPECT_EQ(FMOD::Memory_Initialize(nullptr, 0, nullptr, nullptr, nullptr, 0),
              FMOD_ERR_ALREADY_INITIALISED);
    // Handing over a fixed pool gets its own answer, even though the memory is already
    // initialised.
    int pool[4];
    EXPECT_EQ(FMOD::Memory_Initialize(pool, sizeof pool, nullptr, nullptr, nullptr, 0), FMOD_ERR_NOT_OFFERED);
}
} // namespace
