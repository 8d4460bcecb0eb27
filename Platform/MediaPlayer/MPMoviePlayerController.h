#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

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

// A movie player for one content URL (see README.md: no movie plays here).
class MPMoviePlayerController
{
public:
    // None for an empty URL.
    static std::unique_ptr<MPMoviePlayerController> InitWithContentURL(const std::string& url);
    ~MPMoviePlayerController();

    const std::string& ContentURL() const { return m_Url; }
    UIView& View() { return m_View; }
    void SetBackgroundColor(MovieBackgroundColor color) { m_BackgroundColor = color; }
    MovieBackgroundColor BackgroundColor() const { return m_BackgroundColor; }
    void SetControlStyle(int64_t style) { m_ControlStyle = style; }
    int64_t ControlStyle() const { return m_ControlStyle; }
    void SetScalingMode(int64_t mode) { m_ScalingMode = mode; }
    int64_t ScalingMode() const { return m_ScalingMode; }

    // Ends at once: the finish notification follows on a later turn (no movie format is decoded).
    void PrepareToPlay();
    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return m_Playing; }

private:
    explicit MPMoviePlayerController(std::string url);

    std::string m_Url;
    UIView m_View;
    MovieBackgroundColor m_BackgroundColor;
    int64_t m_ControlStyle = 0;
    int64_t m_ScalingMode = 0;
    bool m_Playing = false;
    std::shared_ptr<bool> m_Alive;
};
