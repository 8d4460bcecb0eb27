/*
 * Writes small movies of flat colours to a temporary folder, loads them as assets and reads the
 * frames back through an asset reader, or plays a registered source through a player. Loading and
 * item status settle on the main run loop, so a test turns that loop before it looks at a result.
 * The tests own the samples they copy from a reader and release them; two tests end by checking
 * that no pixel buffer is left alive.
 */
#include "Platform/AVFoundation/AVPlayback.h"
#include "Platform/AVFoundation/MovieFile.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_avfoundation/TestMovie.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace
{
// Each entry becomes one frame. At the 10 frames a second used below, the five entries last 0.5 s
// and frame 3 starts at 0.3 s.
const std::vector<TestColour> kColours = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {128, 64, 32}};

// The row offset uses BytesPerRow, as a row may be longer than its pixels. For a 64 by 48 frame
// the sample lies 24 rows down and 32 * 4 = 128 bytes in. The tolerance lets a red of 128 come
// back as 116 to 140, while alpha must be exactly 255.
void ExpectColour(const CVPixelBuffer* pixels, TestColour expected, int frame)
{
    // BGRA, sampled at the centre; MPEG-4 and 4:2:0 chroma move flat colours by a few steps.
    const uint8_t* pixel =
        pixels->BaseAddress() + (pixels->Height() / 2) * pixels->BytesPerRow() + (pixels->Width() / 2) * 4;
    EXPECT_NEAR(pixel[2], expected.red, 12) << "frame " << frame;
    EXPECT_NEAR(pixel[1], expected.green, 12) << "frame " << frame;
    EXPECT_NEAR(pixel[0], expected.blue, 12) << "frame " << frame;
    EXPECT_EQ(pixel[3], 255) << "frame " << frame;
}

// Turns the main run loop until the load reports back, at most ten turns of up to 20 ms, so a load
// that never completes fails the test instead of hanging it. Completion says nothing about
// success: an unreadable movie completes too, and callers must check the key's status.
std::shared_ptr<AVURLAsset> LoadedAsset(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::URLAssetWithURL(url);
    bool done = false;
    asset->LoadValuesAsynchronouslyForKeys({"tracks", "playable"}, [&] { done = true; });
    for (int turn = 0; turn < 10 && !done; ++turn)
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
    // An EXPECT, because gtest's ASSERT macros return without a value and this function has to
    // return the asset.
    EXPECT_TRUE(done);
    return asset;
}

class AVPlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RunLoop::Main().Reset();
        ClearAssetSources();
    }
    void TearDown() override { RunLoop::Main().Reset(); }

    // gtest builds a new fixture object for each test, so file names need to be unique only within
    // one test.
    TemporaryFolder folder;
};
} // namespace

// An empty path means refusal. The cases pin that the scheme is matched without regard to case,
// that localhost counts as local, that %20 is decoded while a lone % stays as it is, and that an
// encoded zero byte is refused, since it would end the path early as a C string.
TEST(MovieFileURLTest, OnlyLocalFileURLsNameAPath)
{
    const struct
    {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:///data/intro.mp4", "/data/intro.mp4"},
        {"FILE://localhost/data/intro.mp4", "/data/intro.mp4"},
        {"file:///data/my%20movie.avi", "/data/my movie.avi"},
        {"file:///data/100%.avi", "/data/100%.avi"},
        {"file://otherhost/data/intro.mp4", ""},
        {"file:///data/a%00b.mp4", ""},
        {"https://host/intro.mp4", ""},
        {"file:", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilePathOfURL(c.url), c.path) << c.url;
}

TEST_F(AVPlaybackTest, ReaderDecodesEveryFrameOfAMovieFileInColour)
{
    // Both containers go through the same checks, so a difference between them shows up under the
    // file's name.
    for (const char* name : {"colours.avi", "colours.mp4"})
    {
        ASSERT_TRUE(WriteTestMovie(folder.Join(name), 64, 48, 10, kColours)) << name;
        std::shared_ptr<AVURLAsset> asset = LoadedAsset(folder.FileURL(name));
        AVError error;
        ASSERT_EQ(asset->StatusOfValueForKey("tracks", &error), AVKeyValueStatusLoaded)
            << error.localizedFailureReason;
        ASSERT_TRUE(asset->IsPlayable());
        EXPECT_NEAR(CMTimeGetSeconds(asset->Duration()), 0.5, 0.02) << name;
        const AVAssetTrack* track = asset->FirstVideoTrack();
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->naturalWidth, 64.0);
        EXPECT_EQ(track->naturalHeight, 48.0);

        std::unique_ptr<AVAssetReader> reader = AVAssetReader::AssetReaderWithAsset(asset, &error);
        ASSERT_NE(reader, nullptr);
        auto output = std::make_shared<AVAssetReaderTrackOutput>(*track, kCVPixelFormatType_32BGRA);
        ASSERT_TRUE(reader->CanAddOutput(*output));
        reader->AddOutput(output);
        ASSERT_TRUE(reader->StartReading());
        int frame = 0;
        // A null sample ends the loop both at the end of the movie and on a failure; the status
        // check after the loop tells the two apart.
        while (CMSampleBuffer* sample = reader->CopyNextSampleBuffer())
        {
            // Guards the index into kColours below: a sixth frame stops the test before it reads
            // past the list.
            ASSERT_LT(frame, int(kColours.size()));
            EXPECT_NEAR(CMTimeGetSeconds(CMSampleBufferGetPresentationTimeStamp(sample)), frame * 0.1, 0.002);
            const CVPixelBuffer* pixels = CMSampleBufferGetImageBuffer(sample);
            EXPECT_EQ(pixels->Width(), 64u);
            EXPECT_EQ(pixels->Height(), 48u);
            ExpectColour(pixels, kColours[size_t(frame)], frame);
            // Comes after the last use of pixels, which were got from the sample without a
            // reference of their own.
            sample->Release();
            ++frame;
        }
        EXPECT_EQ(frame, int(kColours.size())) << name;
        EXPECT_EQ(reader->Status(), AVAssetReaderStatusCompleted);
        EXPECT_EQ(reader->SamplesCopied(), frame);
    }
    // Stands outside the loop, where the assets, readers and outputs of both movies have already
    // been destroyed and can hold no buffer.
    EXPECT_EQ(CVPixelBuffer::LiveCount(), 0);
}

TEST_F(AVPlaybackTest, ATimeRangeLimitsTheFramesRead)
{
    ASSERT_TRUE(WriteTestMovie(folder.Join("range.avi"), 64, 48, 10, kColours));
    std::shared_ptr<AVURLAsset> asset = LoadedAsset(folder.FileURL("range.avi"));
    std::unique_ptr<AVAssetReader> reader = AVAssetReader::AssetReaderWithAsset(asset, nullptr);
    ASSERT_NE(reader, nullptr);
    // Starts at 0.1 s and runs for 0.2 s, up to 0.3 s. The frame that begins exactly at 0.3 s is
    // expected as well, which makes three: 0.1, 0.2 and 0.3.
    reader->SetTimeRange(CMTimeMake(1, 10), CMTimeMake(2, 10));
    reader->AddOutput(
        std::make_shared<AVAssetReaderTrackOutput>(*asset->FirstVideoTrack(), kCVPixelFormatType_32BGRA));
    ASSERT_TRUE(reader->StartReading());
    std::vector<double> times;
    while (CMSampleBuffer* sample = reader->CopyNextSampleBuffer())
    {
        times.push_back(CMTimeGetSeconds(sample->PresentationTime()));
        sample->Release();
    }
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times.front(), 0.1, 0.002);
    EXPECT_NEAR(times.back(), 0.3, 0.002);
}

TEST_F(AVPlaybackTest, UnreadableMoviesFailToLoadAndTheirItemsFail)
{
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before anything loads it.
        std::ofstream(folder.Join("garbage.mp4"), std::ios::binary) << std::string(4096, '\x5a');
        std::ofstream(folder.Join("empty.avi"), std::ios::binary);
        // A movie cut inside its header.
        ASSERT_TRUE(WriteTestMovie(folder.Join("whole.mp4"), 64, 48, 10, kColours));
        std::ifstream whole(folder.Join("whole.mp4"), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::ofstream(folder.Join("cut.mp4"), std::ios::binary) << bytes.substr(0, 40);
    }
    // Four file URLs that fail for different reasons, and one that names no local path at all.
    for (const std::string& url :
         {folder.FileURL("missing.mp4"), folder.FileURL("garbage.mp4"), folder.FileURL("empty.avi"),
          folder.FileURL("cut.mp4"), std::string("https://host/movie.mp4")})
    {
        std::shared_ptr<AVURLAsset> asset = LoadedAsset(url);
        AVError error;
        EXPECT_EQ(asset->StatusOfValueForKey("playable", &error), AVKeyValueStatusFailed) << url;
        EXPECT_EQ(error.localizedDescription, "Cannot Open");
        // The description is the same for every failure; the reason may differ, so it only has to
        // be present.
        EXPECT_FALSE(error.localizedFailureReason.empty());
        EXPECT_FALSE(asset->IsPlayable());
        EXPECT_EQ(AVAssetReader::AssetReaderWithAsset(asset, nullptr), nullptr);

        std::shared_ptr<AVPlayerItem> item = AVPlayerItem::PlayerItemWithAsset(asset);
        // The item learns of its asset's failure on the run loop, so its status is read only after
        // a turn.
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
        EXPECT_EQ(item->Status(), AVPlayerItemStatusFailed) << url;
        EXPECT_EQ(item->Error().localizedFailureReason, error.localizedFailureReason);
    }
}

TEST_F(AVPlaybackTest, AMovieCutShortPlaysTheFramesItHas)
{
    ASSERT_TRUE(
        WriteTestMovie(folder.Join("long.avi"), 64, 48, 10, std::vector<TestColour>(40, kColours[0])));
    std::ifstream whole(folder.Join("long.avi"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // Three quarters of the file, its last sixth garbled.
    std::string cut = bytes.substr(0, bytes.size() * 3 / 4);
    // Changes every seventh byte of the tail; XOR with a nonzero value alters each byte it
    // touches. A file of 8000 bytes is cut to 6000 and garbled from 5000 on.
    for (size_t at = cut.size() * 5 / 6; at < cut.size(); at += 7)
        cut[at] = char(cut[at] ^ 0x5a);
    std::ofstream(folder.Join("cut.avi"), std::ios::binary) << cut;

    std::shared_ptr<AVURLAsset> asset = LoadedAsset(folder.FileURL("cut.avi"));
    ASSERT_TRUE(asset->IsPlayable());
    std::unique_ptr<AVAssetReader> reader = AVAssetReader::AssetReaderWithAsset(asset, nullptr);
    reader->AddOutput(
        std::make_shared<AVAssetReaderTrackOutput>(*asset->FirstVideoTrack(), kCVPixelFormatType_32BGRA));
    ASSERT_TRUE(reader->StartReading());
    int frames = 0;
    while (CMSampleBuffer* sample = reader->CopyNextSampleBuffer())
    {
        ++frames;
        sample->Release();
    }
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 40);
    // Either ending is accepted, completed or failed, as long as the reader does not claim to be
    // still reading.
    EXPECT_NE(reader->Status(), AVAssetReaderStatusReading);
}

TEST_F(AVPlaybackTest, ThePlayerRunsOnTheClockAndStopsAtTheEnd)
{
    AVAssetSource source;
    // The registered source stands in for a file, so no movie has to exist at this URL. Its
    // duration is 15/100 = 0.15 s.
    source.tracks = {{1, true, 16, 16}};
    source.duration = CMTimeMake(15, 100);
    RegisterAssetSource("file:///short.mp4", source);
    std::shared_ptr<AVPlayerItem> item =
        AVPlayerItem::PlayerItemWithAsset(AVURLAsset::URLAssetWithURL("file:///short.mp4"));
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
    ASSERT_EQ(item->Status(), AVPlayerItemStatusReadyToPlay);
    int ends = 0;
    int token = 0;
    // The address of token identifies the observer and must be the same in RemoveObserver. The
    // callback refers to locals of this test, so it has to be removed before they go.
    NotificationCenter::Default().AddObserver(&token, AVPlayerItemDidPlayToEndTimeNotification,
                                              [&](const Notification& notification)
                                              {
                                                  EXPECT_EQ(notification.object, item.get());
                                                  ++ends;
                                              });

    AVPlayer player(item);
    player.Play();
    const auto started = RunLoop::Clock::now();
    // The two-second limit ends the loop if the notification never comes; the count check below
    // then fails.
    while (ends == 0 && RunLoop::Clock::now() - started < std::chrono::seconds(2))
    {
        EXPECT_LE(CMTimeGetSeconds(player.CurrentTime()), 0.15);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ends, 1);
    // Allows 10 ms less than the duration of 150 ms, but still fails a player that jumps straight
    // to the end.
    EXPECT_GE(RunLoop::Clock::now() - started, std::chrono::milliseconds(140));
    EXPECT_EQ(player.Rate(), 0.0f);
    EXPECT_NEAR(CMTimeGetSeconds(player.CurrentTime()), 0.15, 0.002);

    // A manual clock moves only when advanced; crossing the end tells once.
    player.SeekToTime(kCMTimeZero);
    player.UseManualClock();
    player.Play();
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(30));
    // The 30 ms that passed on the real clock must leave the time at exactly zero.
    EXPECT_EQ(CMTimeGetSeconds(player.CurrentTime()), 0.0);
    player.Advance(0.1);
    // 0.1 s is still short of 0.15 s. The second step reaches 0.2 s and crosses the end, and the
    // third finds the player stopped and adds nothing. No run loop turn comes between, so the
    // notification has to arrive within Advance.
    EXPECT_EQ(ends, 1);
    player.Advance(0.1);
    player.Advance(0.1);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(player.Rate(), 0.0f);
    NotificationCenter::Default().RemoveObserver(&token);
}

TEST_F(AVPlaybackTest, DamagedMoviesNeverCrashTheReader)
{
    for (const char* name : {"damaged.avi", "damaged.mp4", "damaged.mov"})
    {
        ASSERT_TRUE(WriteTestMovie(folder.Join(name), 64, 48, 10, kColours));
        std::ifstream whole(folder.Join(name), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        for (unsigned seed = 1; seed <= 40; ++seed)
        {
            // A few bytes changed anywhere, headers included, at places fixed by the seed.
            std::mt19937 random(seed);
            // Each seed starts again from the intact bytes, so a failure can be repeated from the
            // file name and seed alone.
            std::string damaged = bytes;
            for (int change = 0; change < 8; ++change)
                damaged[random() % damaged.size()] = char(random());
            std::ofstream(folder.Join(name), std::ios::binary | std::ios::trunc) << damaged;

            std::shared_ptr<AVURLAsset> asset = LoadedAsset(folder.FileURL(name));
            // No reader is a valid outcome, as the damage may already make the movie unreadable;
            // so is a refusal to start below.
            std::unique_ptr<AVAssetReader> reader = AVAssetReader::AssetReaderWithAsset(asset, nullptr);
            if (!reader)
                continue;
            reader->AddOutput(std::make_shared<AVAssetReaderTrackOutput>(*asset->FirstVideoTrack(),
                                                                         kCVPixelFormatType_32BGRA));
            if (!reader->StartReading())
                continue;
            int frames = 0;
            while (CMSampleBuffer* sample = reader->CopyNextSampleBuffer())
            {
                // The intact movie has five frames, so reaching 1000 means damaged data keeps the
                // reader from ending.
                ASSERT_LT(++frames, 1000) << name << " seed " << seed;
                sample->Release();
            }
            EXPECT_NE(reader->Status(), AVAssetReaderStatusReading) << name << " seed " << seed;
        }
    }
    EXPECT_EQ(CVPixelBuffer::LiveCount(), 0);
}
