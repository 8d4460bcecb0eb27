#pragma once
#include "Platform/CoreVideo/CoreVideo.h"
#include "Platform/UIKit/UIView.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class MovieFile;

extern const char* const MPMoviePlayerPlaybackDidFinishNotification;
extern const char* const MPMoviePlayerDidExitFullscreenNotification;
// The key of the finish reason in the notification's information (0 ended, 1 error, 2 user exited).
extern const char* const MPMoviePlayerPlaybackDidFinishReasonUserInfoKey;

struct MovieBackgroundColor
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
};

// The movie player's view: it holds the frame on show (BGRA), none before the first frame.
class MPMovieView : public UIView
{
public:
    MPMovieView() : UIView(CGRect{}) {}
    ~MPMovieView() override;
    const CVPixelBuffer* Frame() const { return m_Frame; }
    int FramesShown() const { return m_FramesShown; }
    // Takes one reference of the frame.
    void ShowFrame(CVPixelBuffer* frame);

private:
    CVPixelBuffer* m_Frame = nullptr;
    int m_FramesShown = 0;
};

// A movie player for one content URL, playing a local movie file's video into its view (see README.md).
class MPMoviePlayerController
{
public:
    enum FinishReason : int64_t
    {
        kFinishReasonPlaybackEnded = 0,
        kFinishReasonPlaybackError = 1,
    };

    // None for an empty URL.
    static std::unique_ptr<MPMoviePlayerController> InitWithContentURL(const std::string& url);
    ~MPMoviePlayerController();

    const std::string& ContentURL() const { return m_Url; }
    MPMovieView& View() { return m_View; }
    void SetBackgroundColor(MovieBackgroundColor color) { m_BackgroundColor = color; }
    MovieBackgroundColor BackgroundColor() const { return m_BackgroundColor; }
    void SetControlStyle(int64_t style) { m_ControlStyle = style; }
    int64_t ControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int64_t mode) { m_ScalingMode = mode; }
    int64_t ScalingMode() const { return m_ScalingMode; }

    // Opens the movie on a later turn of the main run loop and starts playing it. A movie that cannot be
    // read posts MPMoviePlayerPlaybackDidFinishNotification with the playback error reason instead; the end
    // of the movie posts it with the ended reason (the player may be freed by an observer).
    void PrepareToPlay();
    void Play();
    void Pause();
    // Stops and goes back to the movie's start.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    // Seconds from the movie's start, invalid (negative) before it is open.
    double CurrentPlaybackTime() const;
    // Seconds; 0 before the movie is open or when the file tells none.
    double Duration() const { return m_Duration; }

private:
    using Clock = std::chrono::steady_clock;
    explicit MPMoviePlayerController(std::string url);
    void Open();
    void Tick();
    void ScheduleTick();
    void CancelTick();
    void Finish(FinishReason reason);

    std::string m_Url;
    MPMovieView m_View;
    MovieBackgroundColor m_BackgroundColor;
    int64_t m_ControlStyle = 0;
    int64_t m_ScalingMode = 0;
    bool m_Playing = false;
    std::unique_ptr<MovieFile> m_Movie;
    double m_Duration = 0.0;
    // The next decoded frame, shown when playback reaches its time.
    CVPixelBuffer* m_PendingFrame = nullptr;
    double m_PendingSeconds = 0.0;
    // Playback position at the anchor time; while playing it moves on with the steady clock.
    double m_AnchorSeconds = 0.0;
    Clock::time_point m_AnchorTime;
    uint64_t m_TickTimer = 0;
    std::shared_ptr<bool> m_Alive;
};
