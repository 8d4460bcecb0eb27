// Audio clips: the kit modes their settings give, loop points, on-demand loading, run-time clips over web
// streams and queued data, and their stored form.
#include "Runtime/Audio/clips/WebStreamFile.h"
#include "Runtime/Audio/tests/SoundLayerFixture.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/web/WWW.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it, so nothing here may.
const ::testing::Environment* const g_ClipEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// A download whose bytes, progress and completion the test sets.
class TestWebStream : public WWW
{
public:
    explicit TestWebStream(std::string url) : WWW(false, 0, 0, 0), m_Url(std::move(url)) {}

    // Complete and partial data are the same buffer, so a test that changes bytes changes both
    // views at once. Resizing may move the buffer and leave earlier pointers stale.
    const uint8_t* GetData() override { return bytes.data(); }
    const uint8_t* GetPartialData() override { return bytes.data(); }
    int32_t GetSize() override { return static_cast<int32_t>(bytes.size()); }
    int32_t GetPartialSize() override { return static_cast<int32_t>(bytes.size()); }
    double GetETA() override { return 0.0; }
    // Counts lock depth; tests expect 0 afterwards, which shows that each lock was matched by an
    // unlock.
    void LockPartialData() override { ++locks; }
    void UnlockPartialData() override { --locks; }
    void Cancel() override {}
    float GetProgress() override { return progress; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool IsDownloadFinished() override { return done; }
    bool PlatformTrueQuery() override { return true; }
    bool IsDownloadDone() override { return done; }
    // The total stays unknown here, so a file size has to be worked out from the partial size and
    // the progress.
    uint64_t GetExpectedSize() override { return 0; }

    std::vector<uint8_t> bytes;
    float progress = 0.0f;
    bool done = false;
    int locks = 0;

private:
    std::string m_Url;
};

using AudioClipTest = SoundLayerTest;

// Opens one clip per row and compares the mode and flags kept in the sound instance with the row.
// The first two rows differ only in length, 0.3 against 0.6, which is enough to change both the
// mode and the flags.
TEST_F(AudioClipTest, TheClipsSettingsChooseTheKitMode)
{
    struct Case
    {
        const char* name;
        int32_t channels;
        int32_t loadType;
        float length;
        int32_t compressionFormat;
        bool tracker;
        bool background;
        // Expected twice: as stored in the instance and as the kit reports it for the opened
        // sound.
        FMOD_MODE mode;
        uint32_t flags;
    };
    const Case cases[] = {
        {"short stereo stream", 2, AudioClip::kStreaming, 0.3f, 0, false, false, 0x252, 0},
        {"long stereo stream", 2, AudioClip::kStreaming, 0.6f, 0, false, false, 0xD2, 2},
        {"compressed 6 channels", 6, AudioClip::kCompressedInMemory, 1.0f, 3, false, false, 0xD2, 2},
        {"hardware sample", 1, AudioClip::kDecompressOnLoad, 1.0f, 4, false, false, 0x132, 0},
        {"tracker compressed", 1, AudioClip::kCompressedInMemory, 1.0f, 0, true, false, 0x4252, 2},
        {"background sample", 1, AudioClip::kDecompressOnLoad, 1.0f, 0, false, true, 0x10152, 0},
    };
    // All rows share this file. The length that picks the mode comes from SetLength, not from the
    // samples.
    const StreamedResource resource = WriteResource("modes.wav", ToneWav(44100));
    for (const Case& test : cases)
    {
        auto* clip = Produce<AudioClip>();
        clip->SetResource(resource);
        clip->SetChannels(test.channels);
        clip->SetFrequency(kClipRate);
        clip->SetLoadType(test.loadType);
        clip->SetLength(test.length);
        clip->SetCompressionFormat(test.compressionFormat);
        clip->SetTrackerFormat(test.tracker);
        clip->SetLoadInBackground(test.background);
        // The settings must be in place before this call, since it opens the sound with them.
        clip->AwakeFromLoad(kAwakeLoadedFromFile);
        // The background row may still be opening when AwakeFromLoad returns, so the checks wait
        // for it.
        UpdateUntilOpened(clip->GetSoundHandle());
        const SoundHandle::Instance* instance = clip->GetSoundHandle().GetInstance();
        // A missing instance ends the whole test, because the lines below read through the
        // pointer.
        ASSERT_NE(instance, nullptr) << test.name;
        EXPECT_EQ(instance->m_Mode, test.mode) << test.name;
        EXPECT_EQ(instance->m_Flags, test.flags) << test.name;
        FMOD_MODE kitMode = 0;
        instance->m_Sound->getMode(&kitMode);
        EXPECT_EQ(kitMode, test.mode) << test.name;
    }
}

TEST_F(AudioClipTest, TrackersOpenedInTheBackgroundAreReportedAndOpenedBlocking)
{
    const StreamedResource resource = WriteResource("tracker.wav", ToneWav(4410));
    auto* clip = Produce<AudioClip>();
    clip->SetResource(resource);
    clip->SetTrackerFormat(true);
    clip->SetLoadInBackground(true);
    // Capture starts before the clip awakes, since the report is made during that call.
    ReportCapture reports;
    clip->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    // Finding the text at position 0 makes this a prefix check, so the report may carry more after
    // it.
    EXPECT_EQ(reports.Reports()[0].text.rfind("At present background loading of tracked music files is not "
                                              "supported and will therefore block the system.",
                                              0),
              0u);
    EXPECT_EQ(reports.Reports()[0].instanceID, clip->GetInstanceID());
    // Checked without waiting: the sound is already loaded when AwakeFromLoad returns, which shows
    // that the open blocked.
    EXPECT_EQ(clip->GetLoadState(), kSoundLoaded);
}

TEST_F(AudioClipTest, CompressionFormatSevenLoopsPastItsPrimingFrames)
{
    // The extra 3000 frames leave room for a loop end that is moved on by 2112.
    const StreamedResource resource = WriteResource("primed.wav", ToneWav(kClipRate + 3000));
    AudioClip* primed = Produce<AudioClip>();
    primed->SetResource(resource);
    primed->SetFrequency(kClipRate);
    primed->SetLength(1.0f);
    primed->SetCompressionFormat(7);
    primed->AwakeFromLoad(kAwakeLoadedFromFile);
    const FMOD::Sound* sound = primed->GetSoundHandle().GetInstance()->m_Sound;
    EXPECT_EQ(sound->LoopStart(), 2112u);
    // 46212 - 2112 = 44100 frames, so the loop keeps the length of the one-second clip and is only
    // shifted.
    EXPECT_EQ(sound->LoopEnd(), 46212u);

    // The same file with the fixture's usual settings loops from frame 0, so the shift comes from
    // the format and not from the data.
    AudioClip* plain = MakeClip(resource);
    EXPECT_EQ(plain->GetSoundHandle().GetInstance()->m_Sound->LoopStart(), 0u);
}

TEST_F(AudioClipTest, OnDemandClipsLoadAndUnloadAndPreloadingOnesRefuseToUnload)
{
    const StreamedResource resource = WriteResource("demand.wav", ToneWav(4410));
    // With the last argument false the clip awakes without opening its sound.
    AudioClip* onDemand = MakeClip(resource, AudioClip::kDecompressOnLoad, false);
    EXPECT_TRUE(onDemand->GetSoundHandle().IsNull());
    EXPECT_TRUE(onDemand->LoadAudioData());
    // A repeated load returns false because there is nothing left to do; it does not mean that the
    // sound failed.
    EXPECT_FALSE(onDemand->LoadAudioData());
    EXPECT_EQ(onDemand->GetLoadState(), kSoundLoaded);
    // Loading on demand enters the clip among the sound manager's modified clips, which the
    // end-of-play test relies on too.
    EXPECT_TRUE(Sounds().IsModified(*onDemand));
    EXPECT_TRUE(onDemand->UnloadAudioData());
    EXPECT_TRUE(onDemand->GetSoundHandle().IsNull());
    EXPECT_FALSE(onDemand->UnloadAudioData());

    // A preloaded clip refuses both calls: unloading reports and keeps the sound, and loading
    // returns false since it is loaded already.
    AudioClip* preloading = MakeClip(resource);
    ReportCapture reports;
    EXPECT_FALSE(preloading->UnloadAudioData());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().");
    EXPECT_EQ(preloading->GetLoadState(), kSoundLoaded);
    EXPECT_FALSE(preloading->LoadAudioData());
}

// The result depends on timing, so the test accepts either order: the unload may come before or
// after the background load ends. In both cases no sound may be left waiting for disposal.
TEST_F(AudioClipTest, UnloadingAClipStillLoadingWarnsAndItsSoundIsDestroyedOnceLoaded)
{
    const StreamedResource resource = WriteResource("slow.wav", ToneWav(44100));
    AudioClip* clip = MakeClip(resource, AudioClip::kDecompressOnLoad, false);
    clip->SetLoadInBackground(true);
    ASSERT_TRUE(clip->LoadAudioData());
    ReportCapture reports;
    reports.Ignore("Dynamically unloading a sound that hasn't finished loading yet.",
                   "the background load may finish before the unload, and then nothing is said");
    ASSERT_TRUE(clip->UnloadAudioData());
    // Finishes the pending disposals so that the count below does not depend on how far the load
    // had got.
    Sounds().FlushDisposedSounds();
    EXPECT_EQ(Sounds().CountDisposal(), 0);
}

TEST_F(AudioClipTest, AStartTimeDelaysTheChannelOnTheDSPClock)
{
    AudioClip* clip = MakeClip(WriteResource("delayed.wav", ToneWav(4410)));
    // The 64-bit start time is built from a high word of 3 and a low word of 77, which the kit
    // hands back as two separate values.
    SoundChannel channel = clip->CreateChannel(true, (uint64_t{3} << 32) | 77u);
    unsigned int high = 0;
    unsigned int low = 0;
    channel->GetFMODChannel()->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    EXPECT_EQ(high, 3u);
    EXPECT_EQ(low, 77u);
}

// Runs InitStream over URLs and checks the chosen type or the refusal text, along with who holds a
// reference to the stream.
TEST_F(AudioClipTest, WebStreamsNameTheirTypeByExtensionAndRefuseWhatCannotStream)
{
    struct Case
    {
        const char* url;
        bool stream;
        // An unknown type leaves the choice to the URL's extension; a given type overrides it, as
        // the last row shows for a .dat file.
        FMOD_SOUND_TYPE given;
        // Null means that the stream must be accepted.
        const char* refusal;
        FMOD_SOUND_TYPE type;
    };
    // The upper-case extension in the first row shows that case is ignored. The two .ogg rows show
    // that the format is refused whether or not streaming is asked for.
    const Case cases[] = {
        {"http://host/song.MP3", false, FMOD_SOUND_TYPE_UNKNOWN, nullptr, FMOD_SOUND_TYPE_MPEG},
        {"http://host/song.ogg", false, FMOD_SOUND_TYPE_UNKNOWN,
         "Streaming of 'ogg' on this platform is not supported", FMOD_SOUND_TYPE_UNKNOWN},
        {"http://host/song.ogg", true, FMOD_SOUND_TYPE_UNKNOWN,
         "Streaming of 'ogg' on this platform is not supported", FMOD_SOUND_TYPE_UNKNOWN},
        {"http://host/song.dat", false, FMOD_SOUND_TYPE_UNKNOWN,
         "Unable to determine the audio type from the URL (http://host/song.dat) . Please specify the type.",
         FMOD_SOUND_TYPE_UNKNOWN},
        {"http://host/song.xm", true, FMOD_SOUND_TYPE_UNKNOWN,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before "
         "they "
         "can play.",
         FMOD_SOUND_TYPE_UNKNOWN},
        {"http://host/song.dat", false, FMOD_SOUND_TYPE_WAV, nullptr, FMOD_SOUND_TYPE_WAV},
    };
    for (const Case& test : cases)
    {
        // Allocated on the heap because it is reference counted; the test holds the first
        // reference until the Release at the end of the loop.
        auto* stream = OXLEN_NEW(TestWebStream, kMemWebRequest, test.url);
        auto* clip = Produce<AudioClip>();
        ReportCapture reports;
        EXPECT_EQ(clip->InitStream(stream, nullptr, test.stream, false, test.given), test.refusal == nullptr)
            << test.url;
        if (test.refusal != nullptr)
        {
            ASSERT_TRUE(reports.ExpectReportCount(1)) << test.url;
            EXPECT_EQ(reports.Reports()[0].text, test.refusal);
            // A refused stream gains no reference, so only the test's own remains.
            EXPECT_EQ(stream->GetReferenceCount(), 1);
        }
        else
        {
            EXPECT_EQ(clip->GetLegacyData()->audioType, test.type) << test.url;
            // One reference belongs to the test and one to the clip that accepted the stream.
            EXPECT_EQ(stream->GetReferenceCount(), 2);
            EXPECT_EQ(stream->GetAudioClip(), clip);
            EXPECT_TRUE(clip->GetSoundHandle().IsNull()) << "waits for the download";
        }
        {
            // The registry lock covers only the destruction, so it has its own scope.
            ObjectRegistryLock lock;
            DestroySingleObject(clip);
        }
        // Destroying the clip gave back its reference, if it took one. Release then drops the
        // last.
        EXPECT_EQ(stream->GetReferenceCount(), 1);
        stream->Release();
    }
    EXPECT_TRUE(AudioClip::IsFormatSupported("WAV"));
    EXPECT_TRUE(AudioClip::IsFormatSupported("mp3"));
    EXPECT_FALSE(AudioClip::IsFormatSupported("ogg"));
    EXPECT_FALSE(AudioClip::IsFormatSupported("flac"));
}

TEST_F(AudioClipTest, ADownloadedWebStreamOpensThroughItsFileCallbacks)
{
    auto* stream = OXLEN_NEW(TestWebStream, kMemWebRequest, "http://host/tone.wav");
    const SoundFiles::Bytes wav = ToneWav(2000);
    // The download is made complete before InitStream, so the clip can open its sound within that
    // call instead of waiting.
    stream->bytes.assign(wav.begin(), wav.end());
    stream->progress = 1.0f;
    stream->done = true;
    auto* clip = Produce<AudioClip>();
    clip->SetFrequency(kClipRate);
    clip->SetChannels(1);
    ASSERT_TRUE(clip->InitStream(stream, nullptr, false, false, FMOD_SOUND_TYPE_UNKNOWN));
    ASSERT_EQ(clip->GetLoadState(), kSoundLoaded);
    const FMOD::Sound* sound = clip->GetSoundHandle().GetInstance()->m_Sound;
    // ToneWav's argument is a frame count, and the opened sound reports the same 2000.
    EXPECT_EQ(sound->Length(), 2000u);
    EXPECT_EQ(clip->GetLegacyData()->state, 0);
    // The open and its reads have let go of the partial data again.
    EXPECT_EQ(stream->locks, 0);
    EXPECT_TRUE(clip->CreateChannel(false).IsValid());
    // Gives up the test's reference only; the clip still holds its own.
    stream->Release();
}

// Drives the kit's file callbacks directly through open, read, seek and close, with a stream that
// grows and then shrinks.
TEST_F(AudioClipTest, WebStreamFilesReadWhatHasBeenDownloaded)
{
    TestWebStream stream("http://host/part.wav");
    // The name parameter carries the stream's address, not text. Open casts it back, as the user
    // data check below confirms.
    const char* name = reinterpret_cast<const char*>(&stream);
    unsigned int size = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    EXPECT_EQ(WebStreamFileOpen(nullptr, 0, &size, &handle, &userData), FMOD_ERR_INVALID_PARAMETER);
    // Fails for lack of data: no bytes have arrived yet.
    EXPECT_EQ(WebStreamFileOpen(name, 0, &size, &handle, &userData), FMOD_ERR_NOT_READY);
    stream.bytes.assign(100, 7);
    // With 100 bytes but a progress of 0 the full size cannot be estimated, so opening has to
    // wait.
    EXPECT_EQ(WebStreamFileOpen(name, 0, &size, &handle, &userData), FMOD_ERR_NOT_READY) << "no progress yet";
    stream.progress = 0.25f;
    ASSERT_EQ(WebStreamFileOpen(name, 0, &size, &handle, &userData), FMOD_OK);
    // The size is an estimate for the whole file: 100 bytes at a progress of 0.25 give 400.
    EXPECT_EQ(size, 400u);
    EXPECT_EQ(userData, &stream);

    uint8_t buffer[80] = {};
    unsigned int read = 0;
    EXPECT_EQ(WebStreamFileRead(handle, buffer, 60, &read, nullptr), FMOD_OK);
    EXPECT_EQ(read, 60u);
    // Only 40 of the 100 bytes are left after the first read. They are still delivered, together
    // with the end-of-file result.
    EXPECT_EQ(WebStreamFileRead(handle, buffer, 60, &read, nullptr), FMOD_ERR_FILE_END);
    EXPECT_EQ(read, 40u);
    // Position 101 lies beyond the 100 bytes present, while 100, just after the last one, is
    // allowed.
    EXPECT_EQ(WebStreamFileSeek(handle, 101, nullptr), FMOD_ERR_FILE_SEEK);
    EXPECT_EQ(WebStreamFileSeek(handle, 100, nullptr), FMOD_OK);
    // The read position is still 100, now past the remaining 50 bytes, and the read answers not
    // ready instead of touching the buffer.
    stream.bytes.resize(50);
    EXPECT_EQ(WebStreamFileRead(handle, buffer, 10, &read, nullptr), FMOD_ERR_NOT_READY);
    // The failing calls also have to leave the lock balanced.
    EXPECT_EQ(stream.locks, 0);
    EXPECT_EQ(WebStreamFileClose(handle, nullptr), FMOD_OK);
    EXPECT_EQ(WebStreamFileClose(nullptr, nullptr), FMOD_ERR_INVALID_PARAMETER);
}

TEST_F(AudioClipTest, TheQueueSoundTakesOnlyWholeRequestsOfQueuedBytes)
{
    auto* clip = Produce<AudioClip>();
    // Only the address matters here: any non-null pointer marks the clip as fed from a queue.
    int queueSource = 0;
    ASSERT_TRUE(clip->InitStream(nullptr, &queueSource, true, false, FMOD_SOUND_TYPE_UNKNOWN));
    ASSERT_EQ(clip->GetLoadState(), kSoundLoaded);
    FMOD::Sound* sound = clip->GetSoundHandle().GetInstance()->m_Sound;
    FMOD_MODE mode = 0;
    sound->getMode(&mode);
    // The normal loop bit is taken out of the expected mode and the loop-off bit put in.
    EXPECT_EQ(mode, (0x20004D2u & ~FMOD_LOOP_NORMAL) | FMOD_LOOP_OFF) << "looping is left to the channels";

    const std::vector<uint8_t> queued = {1, 2, 3, 4, 5, 6};
    clip->QueueAudioData(queued.data(), queued.size());
    uint8_t out[8] = {};
    // Eight bytes are asked for and six are queued, so nothing is taken and the queue keeps all
    // six.
    EXPECT_EQ(AudioClip::pcmread(sound, out, 8), FMOD_ERR_NOT_READY);
    EXPECT_EQ(clip->GetLegacyData()->queuedAudioData.size(), 6u);
    // Four bytes can be met in full: the oldest four are copied out in order and two stay queued.
    EXPECT_EQ(AudioClip::pcmread(sound, out, 4), FMOD_OK);
    EXPECT_EQ(std::memcmp(out, queued.data(), 4), 0);
    EXPECT_EQ(clip->GetLegacyData()->queuedAudioData.size(), 2u);

    // This clip never went through InitStream, so it has no queue to read and the call reports
    // that.
    auto* projectClip = Produce<AudioClip>();
    ReportCapture reports;
    void* buffer = out;
    EXPECT_FALSE(projectClip->GetQueuedAudioData(&buffer, 1));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(
        reports.Reports()[0].text,
        "Trying to call bool AudioClip::GetQueuedAudioData(void **, unsigned int) on non-legacy AudioClip!");
}

// Checks the field order in the type tree, then writes one clip and reads it back in three ways:
// straight, byte-swapped and guided by the stored tree.
TEST_F(AudioClipTest, StoredFormNamesTheFieldsInOrderAndEveryReadKindKeepsThem)
{
    auto* clip = Produce<AudioClip>();
    TypeTree tree;
    BuildStoredTree(*clip, tree);
    EXPECT_STREQ(tree.Root().GetType(), "AudioClip");
    std::vector<std::string> names;
    // Each description starts with the field name, so the text before the first space is kept.
    for (const std::string& child : DescribeChildren(tree.Root()))
        names.push_back(child.substr(0, child.find(' ')));
    // This order is the stored layout, so a failure here means that existing data would be read
    // differently.
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_LoadType", "m_Channels", "m_Frequency",
                                               "m_BitsPerSample", "m_Length", "m_IsTrackerFormat",
                                               "m_SubsoundIndex", "m_PreloadAudioData", "m_LoadInBackground",
                                               "m_Legacy3D", "m_Resource", "m_CompressionFormat"}));

    clip->SetLoadType(AudioClip::kStreaming);
    clip->SetChannels(2);
    clip->SetFrequency(22050);
    clip->SetBitsPerSample(16);
    clip->SetLength(2.5f);
    clip->SetTrackerFormat(true);
    clip->SetSubsoundIndex(3);
    clip->SetPreloadAudioData(false);
    clip->SetLoadInBackground(true);
    StreamedResource resource;
    resource.m_Source = "clips.resource";
    resource.m_Offset = 64;
    resource.m_Size = 1024;
    clip->SetResource(resource);
    clip->SetCompressionFormat(7);
    const StoredForm form = MakeStoredForm(*clip);
    // Shared by the three reads; kind names the failing one in the output.
    const auto expect = [&](AudioClip& read, const char* kind)
    {
        EXPECT_EQ(read.GetLoadType(), AudioClip::kStreaming) << kind;
        EXPECT_EQ(read.GetChannels(), 2) << kind;
        EXPECT_EQ(read.GetFrequency(), 22050) << kind;
        EXPECT_EQ(read.GetBitsPerSample(), 16) << kind;
        EXPECT_FLOAT_EQ(read.GetLength(), 2.5f) << kind;
        EXPECT_TRUE(read.IsTrackerFormat()) << kind;
        EXPECT_EQ(read.GetSubsoundIndex(), 3) << kind;
        EXPECT_FALSE(read.GetPreloadAudioData()) << kind;
        EXPECT_TRUE(read.GetLoadInBackground()) << kind;
        EXPECT_EQ(read.GetResource(), resource) << kind;
        EXPECT_EQ(read.GetCompressionFormat(), 7) << kind;
    };
    {
        auto* read = Produce<AudioClip>();
        // The number of bytes consumed must equal the stored size, so a read that stops short or
        // runs on is caught even if the values match.
        ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*read, form.bytes), form.bytes.size());
        expect(*read, "stream");
    }
    {
        auto* read = Produce<AudioClip>();
        // Swapping changes the byte order but not the size, so the same count is expected.
        EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*read, SwappedStoredBytes(form), 256,
                                                           kTransferSwapEndianess),
                  form.bytes.size());
        expect(*read, "swapped");
    }
    auto* guided = Produce<AudioClip>();
    // Takes the tree along with the bytes, so fields are found by the stored description; only the
    // values are checked here.
    ReadGuided(*guided, form.tree, form.bytes, kNoTransferOptions);
    expect(*guided, "guided");
}
} // namespace

namespace
{
using ClipLifecycleTest = SoundLayerTest;

// A clip loaded by LoadAudioData loses its sound, its modified mark and its on-demand state when
// the end-of-play callbacks run.
TEST_F(ClipLifecycleTest, TheEndOfPlayUnloadsClipsLoadedOnDemand)
{
    AudioClip* clip =
        MakeClip(WriteResource("played.wav", ToneWav(4410)), AudioClip::kDecompressOnLoad, false);
    ASSERT_TRUE(clip->LoadAudioData());
    ASSERT_TRUE(Sounds().IsModified(*clip));
    GetGlobalCallbacks().Run(kEndOfPlayCallbacks);
    EXPECT_FALSE(Sounds().IsModified(*clip));
    EXPECT_FALSE(clip->IsLoadedOnDemand());
    EXPECT_TRUE(clip->GetSoundHandle().IsNull());
}

TEST_F(ClipLifecycleTest, ClosingTheKitEmptiesEveryClipsSoundAndStartingItMakesANewSoundManager)
{
    AudioClip* clip = MakeClip(WriteResource("closed.wav", ToneWav(4410)));
    SoundChannel channel = clip->CreateChannel(false);
    ASSERT_TRUE(channel.IsValid());
    // Closing takes the sound manager and the sounds with it. The clip object survives with an
    // empty handle, and the channel held by the test turns invalid instead of dangling.
    manager->CloseFMOD();
    EXPECT_EQ(GetSoundManager(), nullptr);
    EXPECT_TRUE(clip->GetSoundHandle().IsNull());
    EXPECT_FALSE(channel.IsValid());
    EXPECT_EQ(clip->GetLoadState(), kSoundNoInstance);

    // Starting again makes a new manager, and LoadSound then opens the clip's sound in it.
    ASSERT_TRUE(manager->InitFMOD());
    ASSERT_NE(GetSoundManager(), nullptr);
    EXPECT_TRUE(clip->LoadSound());
    EXPECT_EQ(clip->GetLoadState(), kSoundLoaded);
}

// With audio disabled, LoadAudioData and UnloadAudioData still answer true although no sound is
// opened, while LoadSound and CreateChannel show that there is none.
TEST_F(ClipLifecycleTest, WithAudioDisabledClipsOpenNothingAndAnswerAsTheyShould)
{
    AudioClip* clip =
        MakeClip(WriteResource("silent.wav", ToneWav(4410)), AudioClip::kDecompressOnLoad, false);
    // Set after the clip is made; the clip is not preloaded, so no sound is open at this point.
    manager->SetAudioDisabled(true);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_FALSE(clip->LoadSound());
    EXPECT_FALSE(clip->CreateChannel(false).IsValid());
    EXPECT_EQ(clip->GetLoadState(), kSoundNoInstance);
    // Turns audio back on so that the manager is not left disabled when the test ends.
    manager->SetAudioDisabled(false);
}
} // namespace
