// Bad data is refused with a result and makes no sound; nothing stays allocated.
#include "CountingMemory.h"
#include "KitTestSystem.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

namespace
{
using SoundFiles::Bytes;

// 400 samples over two channels make 200 frames, or 800 data bytes. The other cases damage this
// well-formed file, so each refusal comes from the one change made to it.
Bytes PcmWav()
{
    return SoundFiles::MakeWav(1, 2, 8000, 16,
                               SoundFiles::IntegerSampleBytes(std::vector<int32_t>(400, 7), 16));
}

// Works on its own copy, so the caller's bytes stay whole, and keeps the size. The checked at()
// throws when an offset lies past the end instead of writing there.
Bytes Patched(Bytes bytes, size_t offset, std::initializer_list<uint8_t> values)
{
    for (uint8_t value : values)
        bytes.at(offset++) = value;
    return bytes;
}

Bytes Cut(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

Bytes OggNoise()
{
    return SoundFiles::MakeOgg(SoundFiles::Noise(2, 44100), 2, 44100, 0.2f);
}

// An audio page in the middle of the stream with one byte flipped: its check fails and a hole follows.
Bytes DamagedOgg()
{
    Bytes ogg = OggNoise();
    // The search starts halfway, past the header pages, and needs a page that begins in the second
    // half.
    size_t page = ogg.size() / 2;
    while (!(ogg[page] == 'O' && ogg[page + 1] == 'g' && ogg[page + 2] == 'g' && ogg[page + 3] == 'S'))
        ++page;
    // Byte 40 lies behind the 27-byte fixed page header, so the page is still found by its "OggS"
    // mark, while its checksum, which covers the whole page, no longer matches.
    ogg.at(page + 40) ^= 0x5A;
    return ogg;
}

Bytes ContainerWithEntryOutside()
{
    Bytes container = SoundFiles::MakeContainer({PcmWav(), PcmWav()});
    // The second entry's size reaches one byte past the end.
    const uint32_t size = static_cast<uint32_t>(PcmWav().size() + 1);
    // The size is written low byte first: 0x0345 would become 45 03 00 00.
    return Patched(container, 20,
                   {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)});
}

struct RefusalCase
{
    const char* name;
    Bytes bytes;
    // The kinds that createSound itself must refuse. The damaged Ogg page lists only
    // FMOD_MODE_SAMPLE, because the other two kinds open that file and fail later, while reading.
    FMOD_MODE modes;
};

class RefusalTests : public KitTestSystem
{
protected:
    CountingMemory memory;
    TemporaryFolder folder;
};

TEST_F(RefusalTests, DamagedFilesAnswerUnsupportedFormatAndMakeNoSound)
{
    constexpr FMOD_MODE kAllKinds = FMOD_MODE_SAMPLE | FMOD_MODE_COMPRESSED_SAMPLE | FMOD_MODE_STREAM;
    // The WAV patches hit 16-bit header fields: the format tag at byte 20, the channel count at
    // 22, the block align at 32. Cutting two bytes leaves the data one sample shorter than its
    // header declares.
    const RefusalCase cases[] = {
        {"empty file", {}, kAllKinds},
        {"truncated header", Cut(PcmWav(), 30), kAllKinds},
        {"data past the end", Cut(PcmWav(), PcmWav().size() - 2), kAllKinds},
        {"unknown format tag", Patched(PcmWav(), 20, {2, 0}), kAllKinds},
        {"block align 0", Patched(PcmWav(), 32, {0, 0}), kAllKinds},
        {"32 channels", Patched(PcmWav(), 22, {32, 0}), kAllKinds},
        {"damaged Ogg page", DamagedOgg(), FMOD_MODE_SAMPLE},
        {"Ogg headers cut", Cut(OggNoise(), 60), kAllKinds},
        {"container entry outside the range", ContainerWithEntryOutside(), kAllKinds},
        {"container table past the end",
         Patched(SoundFiles::MakeContainer({PcmWav()}), 4, {0xFF, 0xFF, 0, 0}), kAllKinds},
        {"MPEG frames", Bytes{0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kAllKinds},
    };
    // One sound made and released first: the system's list of sounds keeps its room.
    const std::string path = folder.Join("refused");
    SoundFiles::WriteFile(path, PcmWav());
    FMOD::Sound* accepted = nullptr;
    ASSERT_EQ(system->createSound(path.c_str(), FMOD_MODE_SAMPLE, nullptr, &accepted), FMOD_OK);
    accepted->release();
    const size_t blocksBefore = CountingMemory::LiveBlocks();
    for (const RefusalCase& refusal : cases)
    {
        SoundFiles::WriteFile(path, refusal.bytes);
        for (FMOD_MODE kind : {FMOD_MODE_SAMPLE, FMOD_MODE_COMPRESSED_SAMPLE, FMOD_MODE_STREAM})
        {
            if (!(refusal.modes & kind))
                continue;
            // Starts as a non-null pointer that is never followed, so the null check below proves
            // that createSound cleared it.
            FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(&kind);
            EXPECT_EQ(system->createSound(path.c_str(), kind, nullptr, &sound), FMOD_ERR_UNSUPPORTED_FORMAT)
                << refusal.name << ", mode " << kind;
            EXPECT_EQ(sound, nullptr) << refusal.name;
            // The count must match exactly after each refusal, so a block left by one case also
            // fails the cases after it.
            EXPECT_EQ(CountingMemory::LiveBlocks(), blocksBefore) << refusal.name << ", mode " << kind;
        }
    }
}

TEST_F(RefusalTests, AMissingFileAnswersFileNotFound)
{
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(system->createSound(folder.Join("absent.wav").c_str(), FMOD_MODE_SAMPLE, nullptr, &sound),
              FMOD_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(sound, nullptr);
}

TEST_F(RefusalTests, ADamagedOggPageEndsAStreamWithoutPlayingIt)
{
    const std::string path = folder.Join("damaged.ogg");
    SoundFiles::WriteFile(path, DamagedOgg());
    for (FMOD_MODE kind : {FMOD_MODE_COMPRESSED_SAMPLE, FMOD_MODE_STREAM})
    {
        FMOD::Sound* sound = nullptr;
        // Opening succeeds because the damage lies in the second half, which only reading reaches.
        ASSERT_EQ(system->createSound(path.c_str(), kind, nullptr, &sound), FMOD_OK);
        FMOD_RESULT failure = FMOD_OK;
        const std::vector<float> frames = ReadAllFrames(*sound, &failure);
        EXPECT_EQ(failure, FMOD_ERR_UNSUPPORTED_FORMAT);
        // The whole sound is 2 * 44100 = 88200 samples; fewer show that reading stopped early.
        EXPECT_LT(frames.size(), 2u * 44100u);
        sound->release();
    }
}

TEST_F(RefusalTests, CallsOnWrongValuesAnswerTheirResults)
{
    FMOD::Sound* sound = nullptr;
    FMOD_CREATESOUNDEXINFO wrongSize = Info();
    wrongSize.cbsize = 200;
    // Nothing here writes x.wav, yet the answer is not FMOD_ERR_FILE_NOT_FOUND: the arguments are
    // judged before the file is looked for.
    EXPECT_EQ(system->createSound("x.wav", FMOD_MODE_SAMPLE, &wrongSize, &sound), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->createSound(nullptr, FMOD_MODE_SAMPLE, nullptr, &sound), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(system->createSound("x.wav", FMOD_MODE_SAMPLE, nullptr, nullptr), FMOD_ERR_INVALID_PARAMETER);
}
} // namespace
