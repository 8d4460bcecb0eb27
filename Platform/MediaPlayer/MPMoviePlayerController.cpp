#include "Platform/MediaPlayer/MPMoviePlayerController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

const char* const MPMoviePlayerPlaybackDidFinishNotification = "MPMoviePlayerPlaybackDidFinishNotification";
const char* const MPMoviePlayerDidExitFullscreenNotification = "MPMoviePlayerDidExitFullscreenNotification";
const char* const MPMoviePlayerPlaybackDidFinishReasonUserInfoKey =
    "MPMoviePlayerPlaybackDidFinishReasonUserInfoKey";

MPMoviePlayerController::MPMoviePlayerController(std::string url)
    : m_Url(std::move(url)), m_View(CGRect{}), m_Alive(std::make_shared<bool>(true))
{
}

MPMoviePlayerController::~MPMoviePlayerController()
{
    *m_Alive = false;
}

std::unique_ptr<MPMoviePlayerController> MPMoviePlayerController::InitWithContentURL(const std::string& url)
{
    if (url.empty())
        return nullptr;
    return std::unique_ptr<MPMoviePlayerController>(new MPMoviePlayerController(url));
}

void MPMoviePlayerController::PrepareToPlay()
{
    std::shared_ptr<bool> alive = m_Alive;
    DispatchAsyncMain(
        [this, alive]
        {
            if (!*alive)
                return;
            m_Playing = false;
            NotificationInfo info;
            info[MPMoviePlayerPlaybackDidFinishReasonUserInfoKey] = int64_t{1};
            NotificationCenter::Default().Post(MPMoviePlayerPlaybackDidFinishNotification, this, info);
        });
}

void MPMoviePlayerController::Play()
{
    m_Playing = true;
}

void MPMoviePlayerController::Pause()
{
    m_Playing = false;
}

void MPMoviePlayerController::Stop()
{
    m_Playing = false;
}
