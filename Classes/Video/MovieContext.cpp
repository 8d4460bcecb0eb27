/*
 * Plays a movie over the root view while the engine is paused. initAndPlay pauses and schedules
 * the start on the run loop; actuallyStartTheMovie then creates the movie player, its observers
 * and the holder view. The end of playback, leaving full screen, a touch on a cancellable movie,
 * PlayerFinishMovie and the destructor lead to finish, which takes this down and resumes the
 * engine. s_CurrentMovie is a plain pointer that owns nothing.
 */
#include "Classes/Video/MovieContext.h"

#include "Classes/ShellPlayerPause.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

namespace
{
const char* const kAudioRouteChangeNotification = "AVAudioSessionRouteChangeNotification";

MPVideoContext* s_CurrentMovie = nullptr;

CGRect BoundsOf(const UIView* root)
{
    return root != nullptr ? root->Bounds() : CGRect{};
}
} // namespace

MPVideoContext* GetCurrentMovie()
{
    return s_CurrentMovie;
}

void SetCurrentMovie(MPVideoContext* movie)
{
    s_CurrentMovie = movie;
}

void PlayerFinishMovie()
{
    if (MPVideoContext* movie = GetCurrentMovie())
        movie->finish();
}

MovieHolderView::MovieHolderView(UIView* view, UIView* root, bool cancel)
    : UIView(BoundsOf(root)), movieView(view), rootView(root), cancelOnTouch(cancel)
{
    movieView->SetFrame(BoundsOf(rootView));
    AddSubview(movieView);
}

void MovieHolderView::touchesEnded()
{
    // finish can destroy this very view, so no member may be used after the call.
    if (GetCurrentMovie() != nullptr && cancelOnTouch)
        GetCurrentMovie()->finish();
}

void MovieHolderView::onOxlenUpdateViewLayout()
{
    movieView->SetFrame(BoundsOf(rootView));
    SetFrame(BoundsOf(rootView));
}

MPVideoContext::~MPVideoContext()
{
    *_alive = false;
    finish();
}

void MPVideoContext::initAndPlay(const std::string& url, MovieBackgroundColor bgColor, int64_t control,
                                 int64_t scaling, bool cancelOnTouch)
{
    PlayerSetPaused(true);
    // An earlier movie is dropped without resuming the engine.
    NotificationCenter::Default().RemoveObserver(this);
    if (_movieHolderView)
        _movieHolderView->RemoveFromSuperview();
    _movieHolderView.reset();
    _moviePlayer.reset();
    // The options are stored because the player that takes them is created only when the scheduled
    // start runs.
    _bgColor = bgColor;
    _controlMode = control;
    _scalingMode = scaling;
    _cancelOnTouch = cancelOnTouch;
    _startPending = true;
    // The callback holds its own share of the flag. Once the destructor has set it to false, the
    // test still reads valid memory and stops before touching _startPending.
    std::shared_ptr<bool> alive = _alive;
    PerformAfterDelay(
        [this, alive, url]
        {
            if (*alive && _startPending)
                actuallyStartTheMovie(url);
        },
        0.0);
}

void MPVideoContext::actuallyStartTheMovie(const std::string& url)
{
    _startPending = false;
    _moviePlayer = MPMoviePlayerController::InitWithContentURL(url);
    if (!_moviePlayer)
        return;
    _moviePlayer->SetBackgroundColor(_bgColor);
    _moviePlayer->PrepareToPlay();
    _moviePlayer->SetControlStyle(_controlMode);
    _moviePlayer->SetScalingMode(_scalingMode);
    // Used only for comparison with the sender, so that notifications from other movie players are
    // ignored.
    const MPMoviePlayerController* player = _moviePlayer.get();
    NotificationCenter& center = NotificationCenter::Default();
    for (const char* name :
         {MPMoviePlayerPlaybackDidFinishNotification, MPMoviePlayerDidExitFullscreenNotification})
        center.AddObserver(this, name,
                           [this, player](const Notification& notification)
                           {
                               if (notification.object == player)
                                   moviePlayBackDidFinish();
                           });
    center.AddObserver(this, kAudioRouteChangeNotification,
                       [this](const Notification&) { audioRouteChanged(); });
    // The holder points at a view belonging to the player, hence initAndPlay and finish both
    // release the holder first.
    _movieHolderView = std::make_unique<MovieHolderView>(&_moviePlayer->View(), _rootView, _cancelOnTouch);
    if (_rootView != nullptr)
        _rootView->AddSubview(_movieHolderView.get());
}

void MPVideoContext::moviePlayBackDidFinish()
{
    finish();
}

void MPVideoContext::audioRouteChanged()
{
    // iOS can pause a movie when the audio route changes, for instance when headphones are
    // unplugged, so playback is started again.
    if (_moviePlayer)
        _moviePlayer->Play();
}

void MPVideoContext::finish()
{
    // A movie whose start is still scheduled ends too: it never starts, and the engine does not stay paused.
    if (!_moviePlayer && !_startPending)
        return;
    _startPending = false;
    // Observers go before Stop, so a notification it raises cannot enter finish a second time.
    NotificationCenter::Default().RemoveObserver(this);
    if (_movieHolderView)
        _movieHolderView->RemoveFromSuperview();
    _movieHolderView.reset();
    if (_moviePlayer)
    {
        _moviePlayer->Pause();
        _moviePlayer->Stop();
        _moviePlayer.reset();
    }
    // Another context registered as current keeps its place.
    if (s_CurrentMovie == this)
        s_CurrentMovie = nullptr;
    if (PlayerIsPaused())
        PlayerSetPaused(false);
}
