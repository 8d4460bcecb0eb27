// Sounds decode to the floats their data holds, whichever way they are loaded.
#include "KitTestSystem.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace
{
using SoundFiles::Bytes;

// Writes small sound files with known contents, opens each through the kit and compares the floats
// read back with values computed separately. Expected values come from scaling the integer
// samples, from the float samples themselves, or from libvorbisfile run directly on the same
// bytes. Most tests repeat their checks for the three modes listed here, so loading whole, keeping
// compressed and streaming must agree exactly. The fixture supplies a fresh system and a temporary
// folder, and the in-memory file functions feed the reference decoder. User-callback sounds use no
// file: a counting feed travels as the sound's user data.
constexpr FMOD_MODE kLoadKinds[] = {FMOD_MODE_SAMPLE, FMOD_MODE_COMPRESSED_SAMPLE, FMOD_MODE_STREAM};

// One row of the WAV table: how the file's samples are generated and which factor turns them into
// the expected floats.
struct DepthCase
{
    const char* name;
    // The format tag of the WAV header: 1 marks integer PCM, while the float files in these tests
    // pass 3.
    uint16_t formatTag;
    int bits;
    // The largest magnitude of the tone's integer samples.
    int32_t amplitude;
    // The reciprocal of two to the power bits - 1. As a power of two it only shifts the exponent,
    // so the scaled value is exact and can be compared with ==.
    float scale;
};

// A stereo tone of integer samples: the exact values of the depth, -amplitude and amplitude-1 included.
std::vector<int32_t> IntegerTone(int32_t amplitude, int frames)
{
    std::vector<int32_t> samples;
    for (int frame = 0; frame < frames; ++frame)
    {
        // One period lasts 37 frames. The cast below truncates toward zero, so the left channel
        // stays within plus or minus amplitude - 1.
        const double phase = std::sin(2.0 * M_PI * frame / 37.0);
        samples.push_back(static_cast<int32_t>(phase * (amplitude - 1)));
        // The right channel alternates between both ends of the range: at 16 bits, even frames
        // hold -32768 and odd ones 32767.
        samples.push_back(frame % 2 == 0 ? -amplitude : amplitude - 1);
    }
    return samples;
}

class DecodingTests : public KitTestSystem
{
protected:
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. A failed open is
    // therefore recorded but execution goes on, so callers assert that the pointer is not null
    // before they use it.
    FMOD::Sound* Open(const std::string& path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info = nullptr)
    {
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), mode, info, &sound), FMOD_OK) << path;
        return sound;
    }

    // gtest builds a new fixture for each test, so files of the same name in different tests do
    // not meet.
    TemporaryFolder folder;
};

TEST_F(DecodingTests, EachWavDepthDecodesToTheExactFloatsInEveryLoadKind)
{
    // Up to 24 bits each integer fits a float's 24-bit significand, so converting it to float
    // loses nothing.
    const DepthCase cases[] = {
        {"8-bit", 1, 8, 128, 1.0f / 128.0f},
        {"16-bit", 1, 16, 32768, 1.0f / 32768.0f},
        {"24-bit", 1, 24, 8388608, 1.0f / 8388608.0f},
        // Multiples of 256 keep every 32-bit value exact in a float.
        {"32-bit", 1, 32, 0, 1.0f / 2147483648.0f},
    };
    for (const DepthCase& depth : cases)
    {
        std::vector<int32_t> samples;
        // The amplitude of the 32-bit row is not read. The 24-bit tone times 256 spans -2147483648
        // to 2147483392, which just fits int32_t and leaves the low eight bits zero.
        if (depth.bits == 32)
            for (int32_t value : IntegerTone(8388608, 3000))
                samples.push_back(value * 256);
        else
            samples = IntegerTone(depth.amplitude, 3000);
        const std::string path = folder.Join(std::string(depth.name) + ".wav");
        SoundFiles::WriteFile(path, SoundFiles::MakeWav(depth.formatTag, 2, 22050, depth.bits,
                                                        SoundFiles::IntegerSampleBytes(samples, depth.bits)));
        std::vector<float> expected;
        // At 16 bits, -32768 becomes exactly -1.0 while 32767 becomes 32767/32768, just below 1.
        for (int32_t value : samples)
            expected.push_back(static_cast<float>(value) * depth.scale);
        for (FMOD_MODE kind : kLoadKinds)
        {
            FMOD::Sound* sound = Open(path, kind);
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->Channels(), 2);
            EXPECT_EQ(sound->Rate(), 22050);
            // Comparing whole vectors also checks the count: a missing or surplus frame fails as
            // surely as a wrong value.
            EXPECT_EQ(ReadAllFrames(*sound), expected) << depth.name << " mode " << kind;
            sound->release();
        }
    }
    // Float samples need no scale, so the tone itself is the expected result. Three channels also
    // exercise interleaving beyond stereo.
    const std::vector<float> floats = SoundFiles::Tone(3, 2000, 44100, 440.0f);
    const std::string path = folder.Join("float.wav");
    SoundFiles::WriteFile(path, SoundFiles::MakeWav(3, 3, 44100, 32, SoundFiles::FloatSampleBytes(floats)));
    for (FMOD_MODE kind : kLoadKinds)
    {
        FMOD::Sound* sound = Open(path, kind);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(ReadAllFrames(*sound), floats) << "float mode " << kind;
        sound->release();
    }
}

// The data source handed to libvorbisfile. It borrows the bytes, which must outlive it, and
// position must stay within 0 and their size, because ReadMemory subtracts it from the size
// unsigned.
struct MemoryFile
{
    const Bytes* bytes;
    size_t position;
};

// Follows fread: the result counts items, not bytes. With size 1, count 4096 and 10 bytes left it
// copies 10 and returns 10; at the end it returns 0, which the library takes as end of file.
size_t ReadMemory(void* buffer, size_t size, size_t count, void* source)
{
    auto* file = static_cast<MemoryFile*>(source);
    const size_t wanted = std::min(size * count, file->bytes->size() - file->position);
    std::memcpy(buffer, file->bytes->data() + file->position, wanted);
    file->position += wanted;
    return wanted / size;
}

// Follows fseek: 0 on success, -1 on refusal. A refused seek leaves the position as it was.
int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position)
                                                  : static_cast<ogg_int64_t>(file->bytes->size());
    // The end itself is a valid target: with 100 bytes, SEEK_END and offset 0 gives 100, while
    // offset 1 is refused.
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(file->bytes->size()))
        return -1;
    file->position = static_cast<size_t>(base + offset);
    return 0;
}

// Together with a seek to the end, this is how libvorbisfile learns the length of the data.
long TellMemory(void* source)
{
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

// libvorbisfile's own decoding of the bytes, interleaved.
std::vector<float> DecodeWithVorbisfile(const Bytes& bytes)
{
    // Lives on this stack frame and is used through a pointer until ov_clear, so it must not go
    // out of scope earlier.
    MemoryFile file{&bytes, 0};
    OggVorbis_File vorbis;
    // The callbacks stand in the order read, seek, close, tell. A null close leaves the source to
    // its owner. A failed open yields an empty vector.
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, {&ReadMemory, &SeekMemory, nullptr, &TellMemory}) != 0)
        return {};
    const int channels = ov_info(&vorbis, -1)->channels;
    std::vector<float> frames;
    for (;;)
    {
        float** pcm = nullptr;
        int link = 0;
        // The result counts frames per channel, at most 1024. Zero means the end and a negative
        // value an error; either one stops the loop.
        const long got = ov_read_float(&vorbis, &pcm, 1024, &link);
        if (got <= 0)
            break;
        // The library hands out one array per channel, so the loops interleave them: two stereo
        // frames become L0 R0 L1 R1. The arrays belong to the library and are copied before the
        // next read call.
        for (long i = 0; i < got; ++i)
            for (int channel = 0; channel < channels; ++channel)
                frames.push_back(pcm[channel][i]);
    }
    ov_clear(&vorbis);
    return frames;
}

// Vorbis is lossy, so the source tone cannot serve as the expected result; the reference is a
// separate decode of the same bytes.
TEST_F(DecodingTests, OggDecodesAsLibvorbisfileDoesInEveryLoadKind)
{
    const Bytes ogg = SoundFiles::MakeOgg(SoundFiles::Tone(2, 30000, 44100, 523.0f), 2, 44100, 0.3f);
    const std::string path = folder.Join("tone.ogg");
    SoundFiles::WriteFile(path, ogg);
    const std::vector<float> expected = DecodeWithVorbisfile(ogg);
    // 30000 frames of two channels. This also stops the test when the reference decode failed and
    // came back empty.
    ASSERT_EQ(expected.size(), 60000u);
    for (FMOD_MODE kind : kLoadKinds)
    {
        FMOD::Sound* sound = Open(path, kind);
        ASSERT_NE(sound, nullptr);
        // Length counts frames, not single samples, hence 30000 and not 60000.
        EXPECT_EQ(sound->Length(), 30000u);
        EXPECT_EQ(ReadAllFrames(*sound), expected) << "mode " << kind;
        sound->release();
    }
}

TEST_F(DecodingTests, AContainerOpensEachEntryAsASubSound)
{
    // The three entries differ in channel count, rate or encoding, so a sub-sound opened from the
    // wrong entry would not match.
    const std::vector<float> first = SoundFiles::Tone(1, 500, 8000, 300.0f);
    const std::vector<float> third = SoundFiles::Tone(2, 800, 16000, 200.0f);
    const Bytes ogg = SoundFiles::MakeOgg(SoundFiles::Tone(1, 4000, 22050, 700.0f), 1, 22050, 0.1f);
    const std::string path = folder.Join("clips.resource");
    SoundFiles::WriteFile(path,
                          SoundFiles::MakeContainer(
                              {SoundFiles::MakeWav(3, 1, 8000, 32, SoundFiles::FloatSampleBytes(first)), ogg,
                               SoundFiles::MakeWav(3, 2, 16000, 32, SoundFiles::FloatSampleBytes(third))}));
    for (FMOD_MODE kind : kLoadKinds)
    {
        FMOD_CREATESOUNDEXINFO info = Info(FMOD_SOUND_TYPE_CONTAINER);
        FMOD::Sound* container = Open(path, kind, &info);
        ASSERT_NE(container, nullptr);
        int count = 0;
        ASSERT_EQ(container->getNumSubSounds(&count), FMOD_OK);
        ASSERT_EQ(count, 3);
        FMOD::Sound* sub[3] = {};
        for (int index = 0; index < 3; ++index)
        {
            ASSERT_EQ(container->getSubSound(index, &sub[index]), FMOD_OK);
            // Starts as an error so that READY can only come from the call.
            FMOD_OPENSTATE state = FMOD_OPENSTATE_ERROR;
            ASSERT_EQ(sub[index]->getOpenState(&state, nullptr, nullptr), FMOD_OK);
            EXPECT_EQ(state, FMOD_OPENSTATE_READY);
        }
        EXPECT_EQ(ReadAllFrames(*sub[0]), first);
        EXPECT_EQ(ReadAllFrames(*sub[1]), DecodeWithVorbisfile(ogg));
        EXPECT_EQ(ReadAllFrames(*sub[2]), third);
        EXPECT_EQ(sub[2]->Rate(), 16000);
        // Three entries have indices 0 to 2, so 3 is the first one past the end.
        FMOD::Sound* beyond = nullptr;
        EXPECT_EQ(container->getSubSound(3, &beyond), FMOD_ERR_INVALID_PARAMETER);
        // A sub-sound cannot be released by itself; releasing the container is the call that
        // succeeds.
        EXPECT_EQ(sub[0]->release(), FMOD_ERR_INVALID_PARAMETER);
        EXPECT_EQ(container->release(), FMOD_OK);
    }
}

TEST_F(DecodingTests, ASuggestedTypeMustMatchTheBytesWhileNoneLetsThemDecide)
{
    const std::vector<float> tone = SoundFiles::Tone(1, 100, 8000, 300.0f);
    const std::string path = folder.Join("bare.wav");
    SoundFiles::WriteFile(path, SoundFiles::MakeWav(3, 1, 8000, 32, SoundFiles::FloatSampleBytes(tone)));
    for (FMOD_SOUND_TYPE refused :
         {FMOD_SOUND_TYPE_CONTAINER, FMOD_SOUND_TYPE_OGG, FMOD_SOUND_TYPE_MPEG, FMOD_SOUND_TYPE_XM})
    {
        FMOD_CREATESOUNDEXINFO info = Info(refused);
        // A non-null start value that is never dereferenced: finding null afterwards proves that a
        // refused createSound clears the caller's pointer.
        FMOD::Sound* sound = reinterpret_cast<FMOD::Sound*>(&info);
        EXPECT_EQ(system->createSound(path.c_str(), FMOD_MODE_SAMPLE, &info, &sound),
                  FMOD_ERR_UNSUPPORTED_FORMAT)
            << refused;
        EXPECT_EQ(sound, nullptr);
    }
    // No information is passed this time, so the format has to be found from the bytes of the same
    // file that was refused above.
    FMOD::Sound* sound = Open(path, FMOD_MODE_SAMPLE);
    ASSERT_NE(sound, nullptr);
    // Starts at -1 so that the 0 of a sound without sub-sounds must have been written by the call.
    int count = -1;
    EXPECT_EQ(sound->getNumSubSounds(&count), FMOD_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ReadAllFrames(*sound), tone);
    sound->release();
}

TEST_F(DecodingTests, RawPcmReadsItsBytesInTheFormatOfItsInformation)
{
    const std::vector<int32_t> samples = {0, 1, -1, 32767, -32768, 1000, -1000, 12345};
    const std::string path = folder.Join("raw.pcm");
    SoundFiles::WriteFile(path, SoundFiles::IntegerSampleBytes(samples, 16));
    // Raw data carries no header, so channels, rate and format must all come from here. Eight
    // 16-bit samples on two channels make the 4 frames checked below.
    FMOD_CREATESOUNDEXINFO info = Info(FMOD_SOUND_TYPE_RAW);
    info.numchannels = 2;
    info.defaultfrequency = 11025;
    info.format = FMOD_SOUND_FORMAT_PCM16;
    std::vector<float> expected;
    for (int32_t value : samples)
        expected.push_back(static_cast<float>(value) / 32768.0f);
    for (FMOD_MODE kind : kLoadKinds)
    {
        FMOD::Sound* sound = Open(path, kind | FMOD_MODE_RAW, &info);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->Length(), 4u);
        EXPECT_EQ(ReadAllFrames(*sound), expected);
        sound->release();
    }
    // Names the raw type but leaves channels, rate and format zero, which must be refused.
    FMOD_CREATESOUNDEXINFO noFormat = Info(FMOD_SOUND_TYPE_RAW);
    FMOD::Sound* refused = nullptr;
    EXPECT_EQ(system->createSound(path.c_str(), FMOD_MODE_RAW, &noFormat, &refused),
              FMOD_ERR_INVALID_PARAMETER);
}

// An open-user sound's feed: 16-bit mono counting up from 0, one value per sample; it sees the sound's user
// data and records each position it is told.
struct CountingFeed
{
    // The value of the next sample to hand out; a position change sets it, so that sample n stays
    // worth n.
    int16_t next = 0;
    std::vector<unsigned int> positions;
};

// Reaches its feed through the sound's user data, so the sound must carry a CountingFeed there.
// size is in bytes: 256 bytes take 128 samples.
FMOD_RESULT ReadCounting(FMOD_SOUND* handle, void* data, unsigned int size)
{
    void* userData = nullptr;
    static_cast<FMOD::Sound*>(handle)->getUserData(&userData);
    auto* feed = static_cast<CountingFeed*>(userData);
    auto* samples = static_cast<int16_t*>(data);
    for (unsigned int i = 0; i < size / 2; ++i)
        samples[i] = feed->next++;
    return FMOD_OK;
}

FMOD_RESULT SetCountingPosition(FMOD_SOUND* handle, int, unsigned int position, FMOD_TIMEUNIT unit)
{
    void* userData = nullptr;
    static_cast<FMOD::Sound*>(handle)->getUserData(&userData);
    auto* feed = static_cast<CountingFeed*>(userData);
    // A unit other than PCM logs a value that cannot match the positions the test expects, so a
    // wrong unit shows up as a failed comparison.
    feed->positions.push_back(unit == FMOD_TIMEUNIT_PCM ? position : 0xDEAD);
    feed->next = static_cast<int16_t>(position);
    return FMOD_OK;
}

TEST_F(DecodingTests, OpenUserSoundsReadTheirCallbacks)
{
    CountingFeed feed;
    FMOD_CREATESOUNDEXINFO info = Info();
    info.numchannels = 1;
    info.defaultfrequency = 22050;
    info.format = FMOD_SOUND_FORMAT_PCM16;
    // Bytes, not frames: 2000 bytes of 16-bit mono are the 1000 frames expected below.
    info.length = 2 * 1000;
    info.decodebuffersize = 2 * 128;
    info.pcmreadcallback = &ReadCounting;
    info.pcmsetposcallback = &SetCountingPosition;
    info.userdata = &feed;

    FMOD::Sound* sample = nullptr;
    ASSERT_EQ(system->createSound(nullptr, FMOD_MODE_OPEN_USER | FMOD_MODE_SAMPLE, &info, &sample), FMOD_OK);
    void* userData = nullptr;
    ASSERT_EQ(sample->getUserData(&userData), FMOD_OK);
    EXPECT_EQ(userData, &feed);
    const std::vector<float> frames = ReadAllFrames(*sample);
    ASSERT_EQ(frames.size(), 1000u);
    for (size_t i = 0; i < frames.size(); ++i)
        ASSERT_EQ(frames[i], static_cast<float>(i) / 32768.0f) << i;
    sample->release();

    // Assigns in place, so info.userdata still points at the same object while the counter and the
    // recorded positions start afresh for the stream.
    feed = CountingFeed{};
    // The largest length value asks for a sound without end, which Length then reports as
    // kEndlessFrames.
    info.length = 0xFFFFFFFF;
    FMOD::Sound* endless = nullptr;
    ASSERT_EQ(system->createSound(nullptr, FMOD_MODE_OPEN_USER | FMOD_MODE_STREAM, &info, &endless), FMOD_OK);
    EXPECT_EQ(endless->Length(), FMOD::kEndlessFrames);
    FMOD::SoundReader* reader = nullptr;
    ASSERT_EQ(FMOD::SoundReader::Open(*endless, reader), FMOD_OK);
    std::vector<float> block(5000);
    size_t delivered = 0;
    ASSERT_EQ(reader->Read(block.data(), block.size(), delivered), FMOD_OK);
    EXPECT_EQ(delivered, block.size());
    EXPECT_EQ(block[4999], 4999.0f / 32768.0f);
    // The seek must reach the feed through the position callback: next becomes 100, so the first
    // sample read afterwards is 100/32768.
    ASSERT_EQ(reader->Seek(100), FMOD_OK);
    ASSERT_EQ(reader->Read(block.data(), 1, delivered), FMOD_OK);
    EXPECT_EQ(block[0], 100.0f / 32768.0f);
    // Exactly two positions were told, in this order: the start, then the seek.
    EXPECT_EQ(feed.positions, (std::vector<unsigned int>{0, 100}));
    delete reader;
    endless->release();

    // The information still holds the endless length, which the stream accepted but a sample must
    // refuse.
    FMOD::Sound* refused = nullptr;
    EXPECT_EQ(system->createSound(nullptr, FMOD_MODE_OPEN_USER | FMOD_MODE_SAMPLE, &info, &refused),
              FMOD_ERR_INVALID_PARAMETER);
    info.pcmreadcallback = nullptr;
    // Gives back a finite length, so that the missing read callback is the reason for the refusal.
    info.length = 2000;
    EXPECT_EQ(system->createSound(nullptr, FMOD_MODE_OPEN_USER | FMOD_MODE_STREAM, &info, &refused),
              FMOD_ERR_INVALID_PARAMETER);
}

TEST_F(DecodingTests, ModeAndLoopPointsAreKept)
{
    const std::string path = folder.Join("loop.wav");
    SoundFiles::WriteFile(
        path, SoundFiles::MakeWav(1, 1, 8000, 16,
                                  SoundFiles::IntegerSampleBytes(std::vector<int32_t>(8000, 5), 16)));
    FMOD::Sound* sound = Open(path, FMOD_MODE_SAMPLE | FMOD_LOOP_NORMAL | FMOD_MODE_3D);
    ASSERT_NE(sound, nullptr);
    // Only the loop part of the mode changes; the load kind and the 3D flag given at opening must
    // survive.
    EXPECT_EQ(sound->setMode(FMOD_LOOP_OFF), FMOD_OK);
    FMOD_MODE mode = 0;
    ASSERT_EQ(sound->getMode(&mode), FMOD_OK);
    EXPECT_EQ(mode, FMOD_MODE_SAMPLE | FMOD_LOOP_OFF | FMOD_MODE_3D);
    // The two points may use different units. At 8000 Hz, 500 ms are 500 * 8000 / 1000 = 4000
    // frames.
    EXPECT_EQ(sound->setLoopPoints(100, FMOD_TIMEUNIT_PCM, 500, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_EQ(sound->LoopStart(), 100u);
    EXPECT_EQ(sound->LoopEnd(), 4000u);
    // The end point is inclusive: 8000 frames make 7999 the last valid end, so 8000 is refused.
    EXPECT_EQ(sound->setLoopPoints(10, FMOD_TIMEUNIT_PCM, 8000, FMOD_TIMEUNIT_PCM),
              FMOD_ERR_INVALID_PARAMETER);
    // A loop must span more than one frame: an end equal to its start is refused.
    EXPECT_EQ(sound->setLoopPoints(10, FMOD_TIMEUNIT_PCM, 10, FMOD_TIMEUNIT_PCM), FMOD_ERR_INVALID_PARAMETER);
    EXPECT_EQ(sound->setLoopPoints(0, FMOD_TIMEUNIT_RAW_BYTES, 10, FMOD_TIMEUNIT_PCM),
              FMOD_ERR_INVALID_PARAMETER);
    // None of the refused calls above may have changed the points set before them.
    EXPECT_EQ(sound->LoopEnd(), 4000u);
    sound->release();
}
} // namespace
