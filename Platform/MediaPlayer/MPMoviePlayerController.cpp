/*
 * Plays a movie on the main run loop by matching decoded frames to a steady clock. PrepareToPlay
 * opens the file on a later turn and calls Play, which starts a chain of Tick calls: Tick shows
 * the frame that is due, then ScheduleTick sets a timer for the next. The position is an anchor in
 * seconds plus the time since the anchor was set, so pausing only has to move the anchor. Finish
 * ends the chain and posts the reason. Queued closures share the m_Alive flag, as the player may
 * be gone before they run.
 */
#include "Platform/MediaPlayer/MPMoviePlayerController.h"

#include "Platform/AVFoundation/MovieFile.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>

const char* const MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const MPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
const char* const MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

MPMovieView::~MPMovieView()
{
    if (m_Frame != nullptr)
        m_Frame->Release();
}

void MPMovieView::ShowFrame(CVPixelBuffer* frame)
{
    // Retained before the old frame is released: when the same frame is shown again, releasing
    // first could drop its last reference.
    frame->Retain();
    if (m_Frame != nullptr)
        m_Frame->Release();
    m_Frame = frame;
    ++m_FramesShown;
}

MPMoviePlayerController::MPMoviePlayerController(std::string url)
    : m_Url(std::move(url)), m_Alive(std::make_shared<bool>(true))
{
}

// Closures still queued hold their own copy of m_Alive, so they can read false after the player's
// memory is gone.
MPMoviePlayerController::~MPMoviePlayerController()
{
    *m_Alive = false;
    CancelTick();
    if (m_PendingFrame != nullptr)
        m_PendingFrame->Release();
}

std::unique_ptr<MPMoviePlayerController> MPMoviePlayerController::InitWithContentURL(const std::string& url)
{
    if (url.empty())
        return nullptr;
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<MPMoviePlayerController>(new MPMoviePlayerController(url));
}

void MPMoviePlayerController::PrepareToPlay()
{
    std::shared_ptr<bool> alive = m_Alive;
    DispatchAsyncMain(
        [this, alive]
        {
            // The flag is tested before any member is touched. With two requests queued, the
            // second finds the movie open and leaves it alone.
            if (!*alive || m_Movie)
                return;
            Open();
            if (!m_Movie)
            {
                // Nothing may touch the player after this call, hence the return.
                Finish(kFinishReasonPlaybackError);
                return;
            }
            Play();
        });
}

void MPMoviePlayerController::Open()
{
    // Each early return leaves m_Movie null, which is how PrepareToPlay sees the failure.
    const std::string path = FilePathOfURL(m_Url);
    if (path.empty())
        return;
    m_Movie = MovieFile::Open(path, nullptr);
    if (!m_Movie)
        return;
    const CMTime duration = m_Movie->Duration();
    // Without a valid duration the 0.0 lets Tick finish as soon as the last frame has been shown.
    m_Duration = (duration.flags & kCMTimeFlags_Valid) ? CMTimeGetSeconds(duration) : 0.0;
    m_AnchorSeconds = 0.0;
    CMTime time;
    m_PendingFrame = m_Movie->DecodeNextFrame(&time);
    m_PendingSeconds = CMTimeGetSeconds(time);
}

double MPMoviePlayerController::CurrentPlaybackTime() const
{
    if (!m_Movie)
        return -1.0;
    // Anchored at 2.0 s and played for 3 s, the position is 5.0; while not playing it is the
    // anchor alone.
    if (!m_Playing)
        return m_AnchorSeconds;
    return m_AnchorSeconds + std::chrono::duration<double>(Clock::now() - m_AnchorTime).count();
}

void MPMoviePlayerController::Play()
{
    if (!m_Movie)
    {
        // Stopped earlier, or not prepared yet: playing starts when the movie is open.
        PrepareToPlay();
        return;
    }
    if (m_Playing)
        return;
    // The flag and the anchor time must be set before Tick, which returns at once when not playing
    // and reads the position.
    m_Playing = true;
    m_AnchorTime = Clock::now();
    Tick();
}

void MPMoviePlayerController::Pause()
{
    if (!m_Playing)
        return;
    // Read while m_Playing is still true; afterwards CurrentPlaybackTime would give the old
    // anchor.
    m_AnchorSeconds = CurrentPlaybackTime();
    m_Playing = false;
    CancelTick();
}

// Dropping the movie makes the next Play go through PrepareToPlay and decode from the first frame.
// The view keeps its last frame.
void MPMoviePlayerController::Stop()
{
    m_Playing = false;
    CancelTick();
    if (m_PendingFrame != nullptr)
        m_PendingFrame->Release();
    m_PendingFrame = nullptr;
    m_Movie.reset();
    m_AnchorSeconds = 0.0;
}

void MPMoviePlayerController::Tick()
{
    if (!m_Playing || !m_Movie)
        return;
    // Read once, so slow decoding cannot keep moving the limit of the loop below.
    const double now = CurrentPlaybackTime();
    // Frames whose time has passed: the latest is shown, the ones before it are dropped.
    CVPixelBuffer* due = nullptr;
    // With frames at 0.0, 0.1, 0.2 and 0.3 and now at 0.25, the first two are released, 0.2 is
    // shown and 0.3 stays pending.
    while (m_PendingFrame != nullptr && m_PendingSeconds <= now)
    {
        if (due != nullptr)
            due->Release();
        due = m_PendingFrame;
        CMTime time;
        m_PendingFrame = m_Movie->DecodeNextFrame(&time);
        m_PendingSeconds = CMTimeGetSeconds(time);
    }
    if (due != nullptr)
    {
        m_View.ShowFrame(due);
        // The view has taken its own reference, so the one that came from decoding is given back.
        due->Release();
    }
    if (m_PendingFrame != nullptr)
    {
        ScheduleTick();
        return;
    }
    // No pending frame means either a decoding failure or the end of the movie; this tells them
    // apart.
    if (m_Movie->Failed())
    {
        Finish(kFinishReasonPlaybackError);
        return;
    }
    // The last frame stays on show until the movie's duration has passed.
    if (now < m_Duration)
    {
        // No frame is pending here; the field only carries the wake-up time to ScheduleTick.
        m_PendingSeconds = m_Duration;
        ScheduleTick();
        return;
    }
    Finish(kFinishReasonPlaybackEnded);
}

void MPMoviePlayerController::ScheduleTick()
{
    CancelTick();
    // A frame that is already late gives a negative wait, raised to 0 so the timer is due at once.
    const double wait = std::max(m_PendingSeconds - CurrentPlaybackTime(), 0.0);
    std::shared_ptr<bool> alive = m_Alive;
    m_TickTimer = RunLoop::Main().AddTimer(
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait)),
        [this, alive]
        {
            if (!*alive)
                return;
            // This timer has fired, so its id is forgotten before Tick may schedule another.
            m_TickTimer = 0;
            Tick();
        });
}

void MPMoviePlayerController::CancelTick()
{
    // Id 0 stands for no timer, which makes repeated calls harmless.
    if (m_TickTimer != 0)
        RunLoop::Main().CancelTimer(m_TickTimer);
    m_TickTimer = 0;
}

void MPMoviePlayerController::Finish(FinishReason reason)
{
    // Cleared before posting, so observers find IsPlaying false.
    m_Playing = false;
    CancelTick();
    NotificationInfo info;
    info[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey] = int64_t{reason};
    // Last: an observer may free this player.
    NotificationCenter::Default().Post(MPMoviePlayerPlaybackDidFinishNotification, this, info);
}
