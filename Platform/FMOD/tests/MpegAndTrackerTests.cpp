// MPEG audio and tracker modules decode as libmpg123 and libxmp decode them, in every load kind, from files,
// containers and a web stream's own file callbacks; damaged data is refused as the other decoders refuse it.
// tone.mp3 beside the tests: one second of a stereo tone (440 Hz left, 660 Hz right) at 22050 Hz, about 48
// kbit/s, made by LAME 3.100 (whose Xing frame states its frames, delay and padding):
//     lame -r -s 44.1 --bitwidth 16 --signed --little-endian -m j --abr 48 --resample 22.05 tone.raw tone.mp3
#include "KitTestSystem.h"

#include "Platform/FMOD/TrackerDecoder.h"

#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <mpg123.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using SoundFiles::Bytes;

constexpr FMOD_MODE kEveryLoadKind[] = {FMOD_MODE_SAMPLE, FMOD_MODE_COMPRESSED_SAMPLE, FMOD_MODE_STREAM};
constexpr uint64_t kToneFrames = 22050;

Bytes ToneMp3()
{
    return SoundFiles::ReadFile(std::string(OXLEN_KIT_TEST_FILES) + "/tone.mp3");
}

// Two notes of the square wave: C-4 on the first row, G-4 on the eighth.
Bytes TwoNoteModule()
{
    return SoundFiles::MakeXm({49, 0, 0, 0, 0, 0, 0, 56});
}

// The largest difference between two runs of samples (infinite when their sizes differ): libmpg123's
// synthesis after a seek rounds a little differently from a decode from the start.
float LargestDifference(const std::vector<float>& some, const std::vector<float>& others)
{
    if (some.size() != others.size())
        return INFINITY;
    float largest = 0.0f;
    for (size_t i = 0; i < some.size(); ++i)
        largest = std::max(largest, std::fabs(some[i] - others[i]));
    return largest;
}
constexpr float kFloatRounding = 1e-6f;

// A four-channel ProTracker module of silence: no samples, one empty pattern, the song length given.
Bytes SilentMod(uint8_t songLength)
{
    Bytes module(20 + 31 * 30, 0);
    module.push_back(songLength);
    module.push_back(0);
    module.resize(module.size() + 128, 0);
    SoundFiles::PutTag(module, "M.K.");
    module.resize(module.size() + 64 * 4 * 4, 0);
    return module;
}

// libmpg123's own decode of a file: float frames, the encoder's delay and padding removed.
std::vector<float> DecodeWithMpg123(const std::string& path)
{
    mpg123_init();
    mpg123_handle* handle = mpg123_new(nullptr, nullptr);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0);
    std::vector<float> frames;
    if (mpg123_open(handle, path.c_str()) == MPG123_OK)
    {
        float block[4096];
        size_t done = 0;
        int result = MPG123_OK;
        while ((result = mpg123_read(handle, reinterpret_cast<unsigned char*>(block), sizeof block, &done)) ==
                   MPG123_OK ||
               result == MPG123_NEW_FORMAT)
            frames.insert(frames.end(), block, block + done / sizeof(float));
        frames.insert(frames.end(), block, block + done / sizeof(float));
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return frames;
}

// libxmp's own rendering of a module at the kit's rate, as floats, for the frames given.
std::vector<float> RenderWithXmp(const Bytes& module, uint64_t frames)
{
    xmp_context context = xmp_create_context();
    std::vector<float> samples;
    if (xmp_load_module_from_memory(context, module.data(), static_cast<long>(module.size())) == 0)
    {
        xmp_start_player(context, FMOD::kTrackerRate, 0);
        std::vector<int16_t> rendered(2 * frames);
        xmp_play_buffer(context, rendered.data(), static_cast<int>(rendered.size() * sizeof(int16_t)), 1);
        for (int16_t sample : rendered)
            samples.push_back(static_cast<float>(sample) / 32768.0f);
        xmp_end_player(context);
        xmp_release_module(context);
    }
    xmp_free_context(context);
    return samples;
}

// A web stream's file callbacks over bytes in memory: the stream itself is the name and the user data.
struct WebStream
{
    Bytes bytes;
    size_t position = 0;
};

FMOD_RESULT OpenWeb(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    auto* stream = reinterpret_cast<WebStream*>(const_cast<char*>(name));
    stream->position = 0;
    *fileSize = static_cast<unsigned int>(stream->bytes.size());
    *handle = stream;
    *userData = stream;
    return FMOD_OK;
}

FMOD_RESULT CloseWeb(void*, void*)
{
    return FMOD_OK;
}

FMOD_RESULT ReadWeb(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    auto* stream = static_cast<WebStream*>(handle);
    const size_t count = std::min<size_t>(size, stream->bytes.size() - stream->position);
    std::memcpy(buffer, stream->bytes.data() + stream->position, count);
    stream->position += count;
    *bytesRead = static_cast<unsigned int>(count);
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT SeekWeb(void* handle, unsigned int position, void*)
{
    auto* stream = static_cast<WebStream*>(handle);
    if (position > stream->bytes.size())
        return FMOD_ERR_FILE_SEEK;
    stream->position = position;
    return FMOD_OK;
}

class MpegAndTrackerTests : public KitTestSystem
{
protected:
    FMOD::Sound* Open(const std::string& path, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info = nullptr)
    {
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), mode, info, &sound), FMOD_OK)
            << path << ", mode " << mode;
        return sound;
    }
    // The frames from a reader sought to the frame, up to the end.
    static std::vector<float> FramesFrom(FMOD::Sound& sound, uint64_t frame)
    {
        FMOD::SoundReader* reader = nullptr;
        std::vector<float> frames;
        if (FMOD::SoundReader::Open(sound, reader) != FMOD_OK)
            return frames;
        EXPECT_EQ(reader->Seek(frame), FMOD_OK);
        std::vector<float> piece(2 * 1000);
        size_t delivered = 0;
        do
        {
            EXPECT_EQ(reader->Read(piece.data(), 1000, delivered), FMOD_OK);
            frames.insert(frames.end(), piece.begin(), piece.begin() + 2 * delivered);
        } while (delivered == 1000);
        delete reader;
        return frames;
    }

    TemporaryFolder folder;
};

TEST_F(MpegAndTrackerTests, AnMp3DecodesAsLibmpg123DoesAndSeeksToTheFrame)
{
    const std::string path = folder.Join("tone.mp3");
    SoundFiles::WriteFile(path, ToneMp3());
    const std::vector<float> expected = DecodeWithMpg123(path);
    ASSERT_EQ(expected.size(), 2 * kToneFrames);
    for (FMOD_MODE kind : kEveryLoadKind)
    {
        FMOD::Sound* sound = Open(path, kind);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->Channels(), 2);
        EXPECT_EQ(sound->Rate(), 22050);
        EXPECT_EQ(sound->Length(), kToneFrames);
        EXPECT_LT(LargestDifference(ReadAllFrames(*sound), expected), kFloatRounding) << "mode " << kind;
        // A frame in the middle of an MPEG frame, as a loop's start or a position asks.
        constexpr uint64_t kSought = 12345;
        EXPECT_LT(LargestDifference(FramesFrom(*sound, kSought),
                                    std::vector<float>(expected.begin() + 2 * kSought, expected.end())),
                  kFloatRounding)
            << "mode " << kind;
        sound->release();
    }
}

TEST_F(MpegAndTrackerTests, LoopPointsWrapAtTheSameFramesInEveryLoadKind)
{
    // Played through the mix at 48000 Hz: a stream and a compressed sample wrap from their rings as the
    // sample does from its frames.
    const std::string path = folder.Join("loop.mp3");
    SoundFiles::WriteFile(path, ToneMp3());
    ASSERT_EQ(system->setStreamBufferSize(64000, FMOD_TIMEUNIT_RAW_BYTES), FMOD_OK);
    std::vector<std::vector<float>> played;
    for (FMOD_MODE kind : kEveryLoadKind)
    {
        FMOD::Sound* sound = Open(path, kind | FMOD_LOOP_NORMAL);
        ASSERT_NE(sound, nullptr);
        ASSERT_EQ(sound->setLoopPoints(1500, FMOD_TIMEUNIT_PCM, 3499, FMOD_TIMEUNIT_PCM), FMOD_OK);
        FMOD::Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        // Whole blocks of the output (so that none is left over for the next sound's pull): over two wraps at
        // 22050 Hz, under the 8000 frames of one ring.
        std::vector<float> block(2 * 12 * 1024);
        ASSERT_EQ(system->pullOutput(block.data(), 12 * 1024), FMOD_OK);
        unsigned int position = 0;
        ASSERT_EQ(channel->getPosition(&position, FMOD_TIMEUNIT_PCM), FMOD_OK);
        EXPECT_GE(position, 1500u);
        EXPECT_LE(position, 3499u);
        played.push_back(block);
        sound->release();
    }
    EXPECT_LT(LargestDifference(played[1], played[0]), kFloatRounding);
    EXPECT_LT(LargestDifference(played[2], played[0]), kFloatRounding);
}

TEST_F(MpegAndTrackerTests, AModuleRendersAsLibxmpDoesAndRestartsFromItsStart)
{
    const Bytes module = TwoNoteModule();
    ASSERT_LT(module.size(), 16u * 1024u);
    const std::string path = folder.Join("two notes.xm");
    SoundFiles::WriteFile(path, module);
    // 16 rows of 6 ticks at 125 BPM.
    const uint64_t frames = 1920 * FMOD::kTrackerRate / 1000;
    const std::vector<float> expected = RenderWithXmp(module, frames);
    ASSERT_EQ(expected.size(), 2 * frames);
    ASSERT_NE(*std::max_element(expected.begin(), expected.end()), 0.0f);
    for (FMOD_MODE kind : kEveryLoadKind)
    {
        FMOD::Sound* sound = Open(path, kind | FMOD_MODE_ACCURATE_TIME);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->Channels(), 2);
        EXPECT_EQ(sound->Length(), frames);
        EXPECT_EQ(ReadAllFrames(*sound), expected) << "mode " << kind;
        EXPECT_EQ(FramesFrom(*sound, 0), expected) << "mode " << kind;
        sound->release();
    }
}

TEST_F(MpegAndTrackerTests, WebStreamsAndContainerEntriesOpenThroughTheirOwnFiles)
{
    const Bytes mp3 = ToneMp3();
    const Bytes module = TwoNoteModule();
    const std::string path = folder.Join("both.oxcl");
    SoundFiles::WriteFile(path, SoundFiles::MakeContainer({mp3, module}));
    FMOD::Sound* container = Open(path, FMOD_MODE_SAMPLE);
    ASSERT_NE(container, nullptr);
    int subSounds = 0;
    ASSERT_EQ(container->getNumSubSounds(&subSounds), FMOD_OK);
    ASSERT_EQ(subSounds, 2);
    const uint64_t lengths[] = {kToneFrames, 1920 * FMOD::kTrackerRate / 1000};
    for (int index = 0; index < 2; ++index)
    {
        FMOD::Sound* sub = nullptr;
        ASSERT_EQ(container->getSubSound(index, &sub), FMOD_OK);
        EXPECT_EQ(sub->Length(), lengths[index]);
        EXPECT_EQ(sub->getNumSubSounds(&subSounds), FMOD_OK);
        EXPECT_EQ(subSounds, 0);
    }
    container->release();

    // As the audio manager opens a downloaded clip: its type suggested, the stream's callbacks its file.
    struct WebCase
    {
        const Bytes* bytes;
        FMOD_SOUND_TYPE type;
        FMOD_MODE mode;
    };
    const WebCase cases[] = {
        {&mp3, FMOD_SOUND_TYPE_MPEG, FMOD_MODE_MPEG_SEARCH | FMOD_MODE_STREAM | FMOD_MODE_3D},
        {&mp3, FMOD_SOUND_TYPE_MPEG, FMOD_MODE_MPEG_SEARCH | FMOD_MODE_COMPRESSED_SAMPLE},
        {&module, FMOD_SOUND_TYPE_XM, FMOD_MODE_IGNORE_TAGS | FMOD_MODE_SAMPLE | FMOD_MODE_3D},
    };
    for (const WebCase& web : cases)
    {
        WebStream stream{*web.bytes};
        FMOD_CREATESOUNDEXINFO info = Info(web.type);
        info.decodebuffersize = 16384;
        info.useropen = &OpenWeb;
        info.userclose = &CloseWeb;
        info.userread = &ReadWeb;
        info.userseek = &SeekWeb;
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(reinterpret_cast<const char*>(&stream), web.mode, &info, &sound),
                  FMOD_OK)
            << web.type;
        EXPECT_EQ(ReadAllFrames(*sound).size(),
                  2 * (web.type == FMOD_SOUND_TYPE_MPEG ? lengths[0] : lengths[1]));
        sound->release();
        // The bytes decide: a module is not the MPEG it is said to be.
        info.suggestedsoundtype =
            web.type == FMOD_SOUND_TYPE_MPEG ? FMOD_SOUND_TYPE_IT : FMOD_SOUND_TYPE_MPEG;
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(&stream), web.mode, &info, &sound),
                  FMOD_ERR_UNSUPPORTED_FORMAT);
    }
}

TEST_F(MpegAndTrackerTests, DamagedMpegAndModulesAreRefusedAndMakeNoSound)
{
    const Bytes mp3 = ToneMp3();
    const Bytes module = TwoNoteModule();
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"MP3 cut in half", Bytes(mp3.begin(), mp3.begin() + static_cast<long>(mp3.size() / 2))},
        {"MPEG header alone", Bytes(mp3.begin(), mp3.begin() + 4)},
        {"module cut in its pattern", Bytes(module.begin(), module.begin() + 340)},
        {"module header alone", Bytes(module.begin(), module.begin() + 60)},
        // libxmp would play the orders past the table's 128.
        {"MOD song longer than its order table", SilentMod(194)},
    };
    const std::string path = folder.Join("damaged");
    for (const auto& damaged : cases)
    {
        SoundFiles::WriteFile(path, damaged.bytes);
        for (FMOD_MODE kind : kEveryLoadKind)
        {
            FMOD::Sound* sound = nullptr;
            EXPECT_EQ(system->createSound(path.c_str(), kind, nullptr, &sound), FMOD_ERR_UNSUPPORTED_FORMAT)
                << damaged.name << ", mode " << kind;
            EXPECT_EQ(sound, nullptr);
        }
    }
}
} // namespace
