/*
 * Loads a movie asynchronously and plays it through one AVPlayer, either into a view or as
 * textures. loadVideo leads to prepareAsset, which makes the item and the player; observeValue
 * then collects two signals, and once both have arrived the delegate is told and the play calls
 * begin to work. For textures a separate asset reader decodes the frames, and curFrameTexture
 * pulls them along to the player's clock. unloadPlayer takes everything apart and returns the
 * object to its unloaded state.
 */
#include "Classes/Video/VideoPlayer.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/foundation/logging/Logging.h"

namespace
{
bool s_AudioRouteChanged = false;

// Compares the moments and not the fields: 300/600 and 15/30 are both half a second and count as
// equal.
bool SameTime(CMTime a, CMTime b)
{
    return CMTimeCompare(a, b) == 0;
}
} // namespace

bool AudioRouteChanged()
{
    return s_AudioRouteChanged;
}

VideoPlayer::VideoPlayer()
{
    _duration = _curTime = _curFrameTimestamp = _lastFrameTimestamp = kCMTimeZero;
}

VideoPlayer::~VideoPlayer()
{
    *_alive = false;
    unloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::URLAssetWithURL(url);
    return asset && asset->IsFileURL();
}

bool VideoPlayer::loadVideo(const std::string& url)
{
    std::shared_ptr<AVURLAsset> asset = AVURLAsset::URLAssetWithURL(url);
    if (!asset)
        return false;
    const std::vector<std::string> keys = {"tracks", "playable"};
    // The callback may run after the player is gone. Its own share of the flag stays readable
    // then, and the destructor has set it to false, so this is not touched.
    std::shared_ptr<bool> alive = _alive;
    asset->LoadValuesAsynchronouslyForKeys(keys,
                                           [this, alive, asset, keys]
                                           {
                                               if (*alive)
                                                   prepareAsset(asset, keys);
                                           });
    // Success means only that loading has begun. A later failure is printed, and the delegate
    // hears nothing of it.
    return true;
}

void VideoPlayer::prepareAsset(const std::shared_ptr<AVURLAsset>& asset, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
    {
        AVError error;
        // Each key is checked for failure first, because its error carries the reason that
        // IsPlayable could not give.
        if (asset->StatusOfValueForKey(key, &error) == AVKeyValueStatusFailed)
        {
            reportError(error, "prepareAsset");
            return;
        }
    }
    if (!asset->IsPlayable())
    {
        reportErrorWithString("Item cannot be played", "prepareAsset");
        return;
    }
    // The old item's observers capture this, so they go before the new item takes its place.
    dropPlayerItem();

    _playerItem = AVPlayerItem::PlayerItemWithAsset(asset);
    const AVPlayerItem* item = _playerItem.get();
    // The notification is posted for the items of other players too, so the callback compares the
    // sender. The raw pointer is only compared, never dereferenced, and does not keep the item
    // alive.
    NotificationCenter::Default().AddObserver(this, AVPlayerItemDidPlayToEndTimeNotification,
                                              [this, item](const Notification& notification)
                                              {
                                                  if (notification.object == item)
                                                      playerItemDidReachEnd();
                                              });
    _playerItem->ObserveStatus([this](AVPlayerItemStatus) { observeValue(kItemStatusContext); });

    // The player is made once and kept across loads; only its item changes.
    if (!_player)
    {
        _player = std::make_shared<AVPlayer>(_playerItem);
        _player->ObserveCurrentItem([this](const std::shared_ptr<AVPlayerItem>&)
                                    { observeValue(kCurrentItemContext); });
        _player->SetAllowsExternalPlayback(false);
        AVAudioSession::SharedInstance().SetActive(true);
        // Registered under the address of _player and not under this, so that dropPlayerItem,
        // which removes the observers of this, leaves the route observer in place when the item
        // changes.
        NotificationCenter::Default().AddObserver(&_player, AVAudioSessionRouteChangeNotification,
                                                  [this](const Notification&) { audioRouteChanged(); });
    }
    // A player made just above already holds the item and is only rewound. One kept from an
    // earlier load gets the item swapped in.
    if (_player->CurrentItem() == _playerItem)
        _player->SeekToTime(kCMTimeZero);
    else
        _player->ReplaceCurrentItemWithPlayerItem(_playerItem);
}

// The two conditions may arrive in either order: each branch sets its own flag and calls
// becomeReady only if the other flag is already set.
void VideoPlayer::observeValue(int context)
{
    if (context == kCurrentItemContext)
    {
        if (_player && _player->CurrentItem())
        {
            _itemReady = true;
            if (_assetReady)
                becomeReady();
        }
    }
    else if (context == kItemStatusContext && _playerItem)
    {
        if (_playerItem->Status() == AVPlayerItemStatusReadyToPlay)
        {
            // The track's size serves until the first frame is taken; curFrameTexture then
            // replaces it with the size of the decoded buffer.
            if (const AVAssetTrack* track = _playerItem->Asset()->FirstVideoTrack())
            {
                _videoWidth = track->naturalWidth;
                _videoHeight = track->naturalHeight;
            }
            _duration = _playerItem->Duration();
            _assetReady = true;
            if (_itemReady)
                becomeReady();
        }
        else if (_playerItem->Status() == AVPlayerItemStatusFailed)
            reportError(_playerItem->Error(), "prepareAsset");
    }
}

void VideoPlayer::becomeReady()
{
    // Sent once, when the second of the two conditions arrives.
    if (_playerReady)
        return;
    _playerReady = true;
    if (delegate)
        delegate->onPlayerReady();
}

float VideoPlayer::durationSeconds() const
{
    // CMTimeGetSeconds gives NaN for an invalid time, so zero is answered instead.
    if (!(_duration.flags & kCMTimeFlags_Valid))
        return 0.0f;
    return static_cast<float>(CMTimeGetSeconds(_duration));
}

bool VideoPlayer::playToView(VideoPlayerView* view)
{
    return _play(view);
}

bool VideoPlayer::playToTexture()
{
    return _play(nullptr);
}

// True says that playback was started, not that frames will come: if no reader can be made, the
// error is printed and curFrameTexture answers 0.
bool VideoPlayer::_play(VideoPlayerView* view)
{
    if (!_playerReady)
        return false;
    if (view != nullptr)
        view->player = _player;
    else
        prepareReader();
    // A new reader begins at the start of the video, so the frame timestamps do too.
    _lastFrameTimestamp = _curFrameTimestamp = kCMTimeZero;
    _player->Play();
    return true;
}

bool VideoPlayer::isPlaying() const
{
    // _playerReady implies that _player exists: _itemReady, which it depends on, is set only with
    // a player, and unloadPlayer clears the flags along with it.
    return _playerReady && _player->Rate() != 0.0f;
}

void VideoPlayer::pause()
{
    if (_playerReady && _player->Rate() != 0.0f)
        _player->Pause();
}

void VideoPlayer::resume()
{
    if (_playerReady && _player->Rate() == 0.0f)
        _player->Play();
}

void VideoPlayer::rewind()
{
    seekToTimestamp(kCMTimeZero);
}

void VideoPlayer::seekTo(float seconds)
{
    // A timescale of 1 counts in whole seconds, so the target lands on a full second.
    seekToTimestamp(CMTimeMakeWithSeconds(seconds, 1));
}

void VideoPlayer::seekToTimestamp(CMTime time)
{
    if (_player)
        _player->SeekToTime(time);
    _lastFrameTimestamp = _curFrameTimestamp = time;
}

void VideoPlayer::prepareReader()
{
    if (!_playerReady)
        return;
    cleanupAssetReader();
    std::shared_ptr<AVURLAsset> asset = _playerItem->Asset();
    if (!asset->IsFileURL())
    {
        reportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    AVError error;
    _reader = AVAssetReader::AssetReaderWithAsset(asset, &error);
    if (!_reader)
    {
        reportError(error, "prepareReader");
        return;
    }
    _reader->SetTimeRange(kCMTimeZero, _duration);
    const AVAssetTrack* track = asset->FirstVideoTrack();
    if (track == nullptr)
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return;
    }
    _videoOut = std::make_shared<AVAssetReaderTrackOutput>(*track, kCVPixelFormatType_32BGRA);
    // The samples may share memory with the reader. That suits this use, since the frames are only
    // wrapped as textures and not written to.
    _videoOut->alwaysCopiesSampleData = false;
    if (!_reader->CanAddOutput(*_videoOut))
    {
        reportErrorWithString("canAddOutput returned false", "prepareReader");
        return;
    }
    _reader->AddOutput(_videoOut);
    if (_reader->StartReading())
    {
        // Must come before VideoSamplingStart, which overwrites the sampling record without
        // releasing what it holds from an earlier run.
        cleanupCVTextureCache();
        VideoSamplingStart(&_videoSampling);
    }
    else
        reportError(_reader->Error(), "prepareReader");
}

intptr_t VideoPlayer::curFrameTexture()
{
    if (!_reader)
        return 0;
    // The texture of the last frame is the answer whenever no newer one is due.
    intptr_t handle = VideoSamplingLastTexture(&_videoSampling);
    const CMTime now = _player ? _player->CurrentTime() : kCMTimeZero;
    if (s_AudioRouteChanged && _player && _player->Rate() == 0.0f)
        _player->SetRate(1.0f);
    if (SameTime(now, _curTime) || _reader->Status() != AVAssetReaderStatusReading)
        return handle;

    _curTime = now;
    // Reads on until a frame lies after the clock, dropping those it passes. With frames at 0, 33
    // and 66 ms and the clock at 50 ms, all three are read and the one at 66 is shown. At 60 ms
    // the loop does not run, and the same texture is returned.
    while (_reader->Status() == AVAssetReaderStatusReading &&
           CMTimeCompare(_curFrameTimestamp, _curTime) <= 0)
    {
        if (_cmSampleBuffer != nullptr)
            _cmSampleBuffer->Release();
        _cmSampleBuffer = _reader->CopyNextSampleBuffer();
        // No sample means the end of the stream or a failed read. The texture is released here, so
        // handles given out earlier must no longer be used.
        if (_cmSampleBuffer == nullptr)
        {
            cleanupCVTextureCache();
            return 0;
        }
        _curFrameTimestamp = CMSampleBufferGetPresentationTimeStamp(_cmSampleBuffer);
    }
    if (CMTimeCompare(_lastFrameTimestamp, _curFrameTimestamp) >= 0)
        return handle;

    _lastFrameTimestamp = _curFrameTimestamp;
    uint64_t width = 0, height = 0;
    handle = VideoSamplingTakeFrame(&_videoSampling, _cmSampleBuffer, &width, &height);
    _videoWidth = static_cast<double>(width);
    _videoHeight = static_cast<double>(height);
    return handle;
}

bool VideoPlayer::setAudioVolume(float volume)
{
    if (!_playerReady)
        return false;
    // The new mix replaces the item's former one as a whole, so it must list every audio track. It
    // belongs to the item, and the volume has to be set again after another load.
    AVMutableAudioMix mix;
    for (const AVAssetTrack& track : _playerItem->Asset()->Tracks())
        if (!track.isVideo)
            mix.inputParameters.push_back(AVAudioMixInputParameters{track.trackID, volume, kCMTimeZero});
    _playerItem->SetAudioMix(std::move(mix));
    return true;
}

void VideoPlayer::playerItemDidReachEnd()
{
    if (delegate)
        delegate->onPlayerDidFinishPlayingVideo();
}

void VideoPlayer::audioRouteChanged()
{
    s_AudioRouteChanged = true;
}

void VideoPlayer::unloadPlayer()
{
    cleanupCVTextureCache();
    cleanupAssetReader();
    cleanupPlayer();
    _videoWidth = _videoHeight = 0.0;
    _duration = _curTime = _curFrameTimestamp = _lastFrameTimestamp = kCMTimeZero;
    _playerReady = _assetReady = _itemReady = false;
}

void VideoPlayer::cleanupCVTextureCache()
{
    if (_cmSampleBuffer != nullptr)
        _cmSampleBuffer->Release();
    _cmSampleBuffer = nullptr;
    VideoSamplingStop(&_videoSampling);
}

void VideoPlayer::cleanupAssetReader()
{
    if (_reader)
        _reader->CancelReading();
    _reader.reset();
    _videoOut.reset();
}

void VideoPlayer::dropPlayerItem()
{
    if (!_playerItem)
        return;
    _playerItem->RemoveStatusObserver();
    NotificationCenter::Default().RemoveObserver(this);
    _playerItem.reset();
}

void VideoPlayer::cleanupPlayer()
{
    if (_player)
    {
        // A view that was played to shares the player, which can therefore outlive the reset
        // below. The callbacks capturing this are removed and playback is paused first.
        NotificationCenter::Default().RemoveObserver(&_player);
        if (_player->CurrentItem())
            _player->CurrentItem()->RemoveStatusObserver();
        _player->RemoveCurrentItemObserver();
        _player->Pause();
        _player.reset();
    }
    dropPlayerItem();
}

void VideoPlayer::reportError(const AVError& error, const char* category)
{
    PrintToConsole("[%s]Error: %s\n", category, error.localizedDescription.c_str());
    PrintToConsole("%s\n", error.localizedFailureReason.c_str());
}

void VideoPlayer::reportErrorWithString(const char* text, const char* category)
{
    PrintToConsole("[%s]Error: %s\n", category, text);
}
