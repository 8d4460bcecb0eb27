#pragma once
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/AVFoundation/AVPlayback.h"
#include "Platform/UIKit/UIView.h"

#include <memory>
#include <string>

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void onPlayerReady() = 0;
    virtual void onPlayerDidFinishPlayingVideo() = 0;
};

// The view a video plays into: its player is its layer's player.
class VideoPlayerView : public UIView
{
public:
    VideoPlayerView() : UIView(CGRect{}) {}
    std::shared_ptr<AVPlayer> player;
};

// Plays a movie into a view, or frame by frame into a texture the engine samples. Main thread only.
class VideoPlayer
{
public:
    // The key-value observation contexts: the item's status and the player's current item.
    static constexpr int kItemStatusContext = 1;
    static constexpr int kCurrentItemContext = 2;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    static bool CanPlayToTexture(const std::string& url);

    std::shared_ptr<VideoPlayerDelegate> delegate;

    // False only when no asset can be made for the URL.
    bool loadVideo(const std::string& url);
    void prepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys);
    // The observation of a context: the item's new status or the player's new current item.
    void observeValue(int context);

    bool readyToPlay() const { return _playerReady; }
    double videoWidth() const { return _videoWidth; }
    double videoHeight() const { return _videoHeight; }
    CMTime duration() const { return _duration; }
    float durationSeconds() const;

    bool playToView(VideoPlayerView* view);
    bool playToTexture();
    bool isPlaying() const;
    void pause();
    void resume();
    void rewind();
    void seekTo(float seconds);
    void seekToTimestamp(CMTime time);
    intptr_t curFrameTexture();
    bool setAudioVolume(float volume);

    void playerItemDidReachEnd();
    void audioRouteChanged();
    void unloadPlayer();

    const std::shared_ptr<AVPlayer>& player() const { return _player; }
    const std::shared_ptr<AVPlayerItem>& playerItem() const { return _playerItem; }
    AVAssetReader* reader() const { return _reader.get(); }

private:
    bool _play(VideoPlayerView* view);
    void prepareReader();
    void cleanupCVTextureCache();
    void cleanupAssetReader();
    void cleanupPlayer();
    void dropPlayerItem();
    void becomeReady();
    void reportError(const AVError& error, const char* category);
    void reportErrorWithString(const char* text, const char* category);

    std::shared_ptr<AVPlayerItem> _playerItem;
    std::shared_ptr<AVPlayer> _player;
    std::unique_ptr<AVAssetReader> _reader;
    std::shared_ptr<AVAssetReaderTrackOutput> _videoOut;
    CMSampleBuffer* _cmSampleBuffer = nullptr;
    CMVideoSampling _videoSampling;
    CMTime _duration;
    CMTime _curTime;
    CMTime _curFrameTimestamp;
    CMTime _lastFrameTimestamp;
    double _videoWidth = 0.0;
    double _videoHeight = 0.0;
    bool _playerReady = false;
    bool _assetReady = false;
    bool _itemReady = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Set by any video player when the audio route changes, never cleared: playback then resumes at the next
// frame texture even after a pause.
bool AudioRouteChanged();
