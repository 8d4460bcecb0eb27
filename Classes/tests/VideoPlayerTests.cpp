/*
 * Drives the video player through loading, playing to a texture, pausing, ending and failing. Most
 * tests use movies described in memory, while two use files on disk, one to compare decoded
 * colours and one to provoke errors. Loading finishes later, on the main run loop, so a test must
 * turn that loop before it looks at the result. After loading, the player's clock is moved by
 * hand, which makes frame times exact and independent of the machine's speed.
 */
#include "Classes/Video/VideoPlayer.h"

#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_avfoundation/TestMovie.h"
#include "support/VideoShellDouble.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Counts the messages, so a test can tell a message sent once from one sent twice.
struct CountingDelegate : VideoPlayerDelegate
{
    void onPlayerReady() override { ++ready; }
    void onPlayerDidFinishPlayingVideo() override { ++finished; }
    int ready = 0;
    int finished = 0;
};

// Describes a movie of ten seconds with a 32 by 16 picture in track 1 and sound in tracks 2 and 3.
AVAssetSource Movie()
{
    AVAssetSource source;
    source.tracks = {{1, true, 32, 16}, {2, false, 0, 0}, {3, false, 0, 0}};
    source.duration = CMTimeMake(10, 1);
    // 300 frames at 30 a second fill the ten seconds; the last one starts at 299/30, about 9.97 s.
    for (int64_t frame = 0; frame < 300; ++frame)
        source.frameTimes.push_back(CMTimeMake(frame, 30));
    return source;
}

// The centre pixel of a GL texture, as RGBA.
std::vector<uint8_t> CentrePixel(GLuint texture, int width, int height)
{
    // A texture cannot be read directly in GLES, so it is attached to a temporary framebuffer and
    // read from there. The context that owns the texture must be current, and framebuffer 0 is
    // bound afterwards.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> pixel(4);
    glReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixel;
}

// The members are destroyed in reverse order: the player goes first, while the shell bridge is
// still installed, and the GL context goes last.
class VideoPlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The run loop and the asset sources are shared by the whole process, so leftovers of an
        // earlier test are dropped first.
        RunLoop::Main().Reset();
        ClearAssetSources();
        context = EAGLContext::Create(3);
        ASSERT_NE(context, nullptr);
        EAGLContext::SetCurrentContext(context.get());
        shell.glesContext = context.get();
        RegisterAssetSource("file:///movies/a.mp4", Movie());
        RegisterAssetSource("file:///movies/b.mp4", Movie());
        player.delegate = delegate;
    }
    void TearDown() override
    {
        // Unloading comes before the context is cleared, so that textures are given up while GL
        // calls still work.
        player.unloadPlayer();
        ClearAssetSources();
        EAGLContext::SetCurrentContext(nullptr);
    }

    // Loads a movie, waits until it can be played and then switches to the manual clock. Tests
    // that call player.loadVideo directly have to turn the run loop themselves.
    void LoadAndWait(const std::string& url)
    {
        ASSERT_TRUE(player.loadVideo(url));
        // Waits for at most ten turns of up to 20 ms, about 0.2 s in all, and stops as soon as the
        // player is ready.
        for (int turn = 0; turn < 10 && !player.readyToPlay(); ++turn)
            RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
        ASSERT_TRUE(player.readyToPlay()) << url;
        // Playback moves only when a test advances it.
        player.player()->UseManualClock();
    }

    std::unique_ptr<EAGLContext> context;
    VideoShellDouble shell;
    ScopedService<ShellBridge> installed{&shell};
    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
    VideoPlayer player;
};
} // namespace

TEST_F(VideoPlayerTest, ReadySentOnceWhenBothConditionsHold)
{
    LoadAndWait("file:///movies/a.mp4");
    EXPECT_EQ(delegate->ready, 1);
    EXPECT_EQ(player.videoWidth(), 32.0);
    EXPECT_FLOAT_EQ(player.durationSeconds(), 10.0f);
    EXPECT_FALSE(player.player()->AllowsExternalPlayback());
    // Observations arriving again, in either order, send nothing more.
    player.observeValue(VideoPlayer::kItemStatusContext);
    player.observeValue(VideoPlayer::kCurrentItemContext);
    EXPECT_EQ(delegate->ready, 1);

    // A second movie replaces the item of the same player.
    const AVPlayer* firstPlayer = player.player().get();
    // Holding the old item keeps its address in use, so the new item cannot compare equal to it by
    // chance.
    const std::shared_ptr<AVPlayerItem> firstItem = player.playerItem();
    ASSERT_TRUE(player.loadVideo("file:///movies/b.mp4"));
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
    EXPECT_EQ(player.player().get(), firstPlayer);
    EXPECT_NE(player.player()->CurrentItem(), firstItem);
    EXPECT_EQ(player.player()->CurrentItem(), player.playerItem());
    EXPECT_EQ(player.playerItem()->Asset()->URL(), "file:///movies/b.mp4");
}

TEST_F(VideoPlayerTest, FrameTexturesFollowThePlayerTime)
{
    LoadAndWait("file:///movies/a.mp4");
    ASSERT_TRUE(player.playToTexture());
    EXPECT_TRUE(player.isPlaying());
    player.player()->Advance(0.05);
    // A texture handle of 0 means that there is no frame.
    const intptr_t first = player.curFrameTexture();
    EXPECT_NE(first, 0);
    // The count of copied samples tells a reused texture from one decoded again, which the handle
    // alone could not.
    const int decoded = player.reader()->SamplesCopied();
    // The same player time: the same texture, nothing decoded.
    EXPECT_EQ(player.curFrameTexture(), first);
    EXPECT_EQ(player.reader()->SamplesCopied(), decoded);
    player.player()->Advance(0.1);
    EXPECT_NE(player.curFrameTexture(), 0);
    EXPECT_GT(player.reader()->SamplesCopied(), decoded);

    // Seeking lands on whole seconds: 2.6 arrives at 3.0.
    player.seekTo(2.6f);
    EXPECT_DOUBLE_EQ(CMTimeGetSeconds(player.player()->CurrentTime()), 3.0);

    EXPECT_TRUE(player.setAudioVolume(0.5f));
    const auto& parameters = player.playerItem()->AudioMix().inputParameters;
    // The volume is set per sound track. The movie has three tracks, of which 2 and 3 carry sound,
    // so there are two entries and none for the picture track.
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0].trackID, 2);
    EXPECT_EQ(parameters[1].trackID, 3);
    EXPECT_EQ(parameters[1].volume, 0.5f);
}

TEST_F(VideoPlayerTest, RemoteUrlsPlaySoundOnlyAndUnknownFormatsReport)
{
    RegisterAssetSource("https://host/movie.mp4", Movie());
    LoadAndWait("https://host/movie.mp4");
    testing::internal::CaptureStdout();
    // Succeeds although no picture will come: the sound still plays, and the missing picture shows
    // as texture 0 below.
    EXPECT_TRUE(player.playToTexture());
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "[prepareReader]Error: non-file url. no video to texture.\n"),
              std::string::npos);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.curFrameTexture(), 0);
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://host/movie.mp4"));
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///movies/a.mp4"));

    VideoPlayer unknown;
    // Before anything is loaded there is no item to act on, so both calls report false.
    EXPECT_FALSE(unknown.setAudioVolume(1.0f));
    EXPECT_FALSE(unknown.playToTexture());
    testing::internal::CaptureStdout();
    // The return value says that loading has begun, not that the movie can be opened. The error
    // appears during the next turn of the run loop.
    ASSERT_TRUE(unknown.loadVideo("file:///movies/unknown.mp4"));
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[prepareAsset]Error: Cannot Open\nNo such file or directory\n");
    EXPECT_FALSE(unknown.readyToPlay());
}

TEST_F(VideoPlayerTest, AfterARouteChangeAPauseLastsUntilTheNextFrame)
{
    LoadAndWait("file:///movies/a.mp4");
    ASSERT_TRUE(player.playToTexture());
    // The ordinary case first: without a route change, asking for a frame does not end a pause.
    player.pause();
    player.curFrameTexture();
    EXPECT_FALSE(player.isPlaying());

    // After this notification the same two calls have another result: the pause holds at first,
    // and the next frame request starts playback again.
    NotificationCenter::Default().Post(AVAudioSessionRouteChangeNotification, nullptr);
    EXPECT_TRUE(AudioRouteChanged());
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    player.curFrameTexture();
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(VideoPlayerTest, EndOfPlayReachesTheDelegateAndUnloadStartsAfresh)
{
    LoadAndWait("file:///movies/a.mp4");
    // Posted by hand, with the current item as its sender, which spares the test from playing ten
    // seconds.
    NotificationCenter::Default().Post(AVPlayerItemDidPlayToEndTimeNotification, player.playerItem().get());
    EXPECT_EQ(delegate->finished, 1);
    player.unloadPlayer();
    // After unloading, the getters must fall back to false, null and zero, not keep the values of
    // the old movie.
    EXPECT_FALSE(player.readyToPlay());
    EXPECT_EQ(player.player(), nullptr);
    EXPECT_EQ(player.videoWidth(), 0.0);
    EXPECT_EQ(player.durationSeconds(), 0.0f);
}

TEST_F(VideoPlayerTest, AMovieFilePlaysFrameByFrameIntoTheTextureCache)
{
    TemporaryFolder folder;
    const std::vector<TestColour> colours = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {200, 100, 50}};
    // Five frames at ten a second make a movie of half a second, which the duration check below
    // allows to be off by 0.01 s.
    ASSERT_TRUE(WriteTestMovie(folder.Join("colours.mp4"), 64, 48, 10, colours));
    LoadAndWait(folder.FileURL("colours.mp4"));
    EXPECT_EQ(player.videoWidth(), 64.0);
    EXPECT_EQ(player.videoHeight(), 48.0);
    EXPECT_NEAR(player.durationSeconds(), 0.5f, 0.01f);
    ASSERT_TRUE(player.playToTexture());

    // Each step shows the first frame later than the player's time: frames 1 to 4 at 0.05 to 0.35 s.
    for (size_t frame = 1; frame < colours.size(); ++frame)
    {
        // The short first step puts the clock halfway between two frames, at 0.05, 0.15, 0.25 and
        // 0.35 s, so small rounding errors cannot change which frame is picked.
        player.player()->Advance(frame == 1 ? 0.05 : 0.1);
        const intptr_t texture = player.curFrameTexture();
        ASSERT_NE(texture, 0) << "frame " << frame;
        EXPECT_EQ(player.videoWidth(), 64.0);
        const std::vector<uint8_t> pixel = CentrePixel(GLuint(texture), 64, 48);
        // Encoding may shift colours a little, so a channel may differ by up to 12 of 255.
        EXPECT_NEAR(pixel[0], colours[frame].red, 12) << "frame " << frame;
        EXPECT_NEAR(pixel[1], colours[frame].green, 12) << "frame " << frame;
        EXPECT_NEAR(pixel[2], colours[frame].blue, 12) << "frame " << frame;
    }
    // Past the last frame the texture output ends; past the duration the player ends.
    player.player()->Advance(0.1);
    // The clock is at 0.45 s and the last frame began at 0.4 s, so no later frame is left. The
    // movie lasts until 0.5 s, so its end is not reported until the next step, to 0.55 s.
    EXPECT_EQ(player.curFrameTexture(), 0);
    EXPECT_EQ(player.reader()->SamplesCopied(), int(colours.size()));
    EXPECT_EQ(delegate->finished, 0);
    player.player()->Advance(0.1);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, UnreadableMovieFilesTakeTheErrorPath)
{
    TemporaryFolder folder;
    // 2048 equal bytes form a file that exists but holds no movie, in contrast to the missing one.
    std::ofstream(folder.Join("corrupt.mov"), std::ios::binary) << std::string(2048, '\x13');
    for (const char* name : {"missing.mp4", "corrupt.mov"})
    {
        VideoPlayer failing;
        failing.delegate = delegate;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(failing.loadVideo(folder.FileURL(name)));
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(20));
        // Searching backwards from position 0 tests whether the output begins with this text. The
        // reason that follows may differ between the two files, so it is not compared.
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("[prepareAsset]Error: Cannot Open\n", 0), 0u)
            << name;
        EXPECT_FALSE(failing.readyToPlay());
        EXPECT_FALSE(failing.playToTexture());
        EXPECT_EQ(failing.curFrameTexture(), 0);
    }
    // The failing players share the fixture's delegate, so this covers both of them.
    EXPECT_EQ(delegate->ready, 0);
}
