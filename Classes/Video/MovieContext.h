#pragma once
#include "Platform/MediaPlayer/MPMoviePlayerController.h"
#include "Platform/UIKit/UIView.h"

#include <memory>
#include <string>

// Holds the movie player's view over the game: it follows the bounds of the root view it is given (none:
// empty bounds) and keeps touches from the game; with cancel-on-touch, a touch that ends finishes the current
// movie.
class MovieHolderView : public UIView
{
public:
    MovieHolderView(UIView* movieView, UIView* rootView, bool cancelOnTouch);

    void touchesBegan() {}
    void touchesMoved() {}
    void touchesCancelled() {}
    void touchesEnded();
    // Sent by the root view's layout.
    void onOxlenUpdateViewLayout();

private:
    UIView* movieView;
    UIView* rootView;
    bool cancelOnTouch;
};

// A full-screen movie over the paused game: the engine is paused at once, the movie starts on the next
// run-loop turn and ends on its finish or exit-fullscreen notification, a touch (when cancellable),
// PlayerFinishMovie or the context's end, after which a paused engine resumes.
class MPVideoContext
{
public:
    // The movie's view is shown over the root view (the app controller's; none: not shown).
    explicit MPVideoContext(UIView* rootView) : _rootView(rootView) {}
    ~MPVideoContext();
    MPVideoContext(const MPVideoContext&) = delete;
    MPVideoContext& operator=(const MPVideoContext&) = delete;

    void initAndPlay(const std::string& url, MovieBackgroundColor bgColor, int64_t control, int64_t scaling,
                     bool cancelOnTouch);
    void actuallyStartTheMovie(const std::string& url);
    void moviePlayBackDidFinish();
    void audioRouteChanged();
    void finish();

    MPMoviePlayerController* moviePlayer() const { return _moviePlayer.get(); }
    MovieHolderView* movieHolderView() const { return _movieHolderView.get(); }

private:
    UIView* _rootView;
    std::unique_ptr<MPMoviePlayerController> _moviePlayer;
    std::unique_ptr<MovieHolderView> _movieHolderView;
    int64_t _controlMode = 0;
    int64_t _scalingMode = 0;
    MovieBackgroundColor _bgColor;
    bool _cancelOnTouch = false;
    bool _startPending = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The movie that is playing (set by whoever starts one; cleared by its finish).
MPVideoContext* GetCurrentMovie();
void SetCurrentMovie(MPVideoContext* movie);

// Ends the movie that plays (nothing when none plays).
void PlayerFinishMovie();
