#pragma once
#include "Platform/CoreMedia/CoreMedia.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Assets, player items, players, asset readers and audio mixes (see README.md). A "file:" asset is read
// through FFmpeg: its streams, duration and video frames (BGRA) come from the movie file; no sound is
// played. A test may provide an asset's tracks and frame times for a URL instead (RegisterAssetSource).

extern const char* const AVAudioSessionRouteChangeNotification;
extern const char* const AVPlayerItemDidPlayToEndTimeNotification;

struct AVError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

struct AVAssetTrack
{
    int32_t trackID = 0;
    bool isVideo = false;
    double naturalWidth = 0.0;
    double naturalHeight = 0.0;
};

// What a test provides for a URL: the tracks, the duration and the presentation times of the video frames
// (the frames' pixels are blank).
struct AVAssetSource
{
    bool playable = true;
    std::vector<AVAssetTrack> tracks;
    CMTime duration;
    std::vector<CMTime> frameTimes;
};
void RegisterAssetSource(const std::string& url, AVAssetSource source);
void ClearAssetSources();

enum AVKeyValueStatus : int32_t
{
    AVKeyValueStatusUnknown = 0,
    AVKeyValueStatusLoading = 1,
    AVKeyValueStatusLoaded = 2,
    AVKeyValueStatusFailed = 3,
};

class AVURLAsset : public std::enable_shared_from_this<AVURLAsset>
{
public:
    // None for an empty URL.
    static std::shared_ptr<AVURLAsset> URLAssetWithURL(const std::string& url);

    const std::string& URL() const { return m_Url; }
    bool IsFileURL() const;
    // Reads the movie's streams and duration on a later turn of the main run loop, then runs the completion.
    void LoadValuesAsynchronouslyForKeys(const std::vector<std::string>& keys,
                                         std::function<void()> completion);
    // Reads the movie's streams and duration now, once.
    void Load();
    // Loaded when a source was provided for the URL or the file is a movie; failed (with the error) when not;
    // unknown before loading.
    AVKeyValueStatus StatusOfValueForKey(const std::string& key, AVError* error) const;
    bool IsPlayable() const { return m_Loaded && m_Source.playable && m_HasSource; }
    // The local file the frames are decoded from; empty for a provided source.
    const std::string& FilePath() const { return m_FilePath; }
    const std::vector<AVAssetTrack>& Tracks() const { return m_Source.tracks; }
    const AVAssetTrack* FirstVideoTrack() const;
    CMTime Duration() const { return m_Source.duration; }
    const std::vector<CMTime>& FrameTimes() const { return m_Source.frameTimes; }

private:
    std::string m_Url;
    std::string m_FilePath;
    AVAssetSource m_Source;
    AVError m_LoadError;
    bool m_HasSource = false;
    bool m_Loaded = false;
};

struct AVAudioMixInputParameters
{
    int32_t trackID = 0;
    float volume = 1.0f;
    CMTime time;
};
struct AVMutableAudioMix
{
    std::vector<AVAudioMixInputParameters> inputParameters;
};

enum AVPlayerItemStatus : int32_t
{
    AVPlayerItemStatusUnknown = 0,
    AVPlayerItemStatusReadyToPlay = 1,
    AVPlayerItemStatusFailed = 2,
};

class MovieFile;

class AVPlayerItem : public std::enable_shared_from_this<AVPlayerItem>
{
public:
    // The item settles (ready when its asset is playable, else failed) on a later turn of the main run loop.
    static std::shared_ptr<AVPlayerItem> PlayerItemWithAsset(std::shared_ptr<AVURLAsset> asset);

    const std::shared_ptr<AVURLAsset>& Asset() const { return m_Asset; }
    AVPlayerItemStatus Status() const { return m_Status; }
    const AVError& Error() const { return m_Error; }
    CMTime Duration() const { return m_Asset->Duration(); }
    void SetAudioMix(AVMutableAudioMix mix) { m_AudioMix = std::move(mix); }
    const AVMutableAudioMix& AudioMix() const { return m_AudioMix; }

    // The observer is told the status now and at each change.
    void ObserveStatus(std::function<void(AVPlayerItemStatus)> observer);
    void RemoveStatusObserver() { m_StatusObserver = nullptr; }

private:
    void Settle();

    std::shared_ptr<AVURLAsset> m_Asset;
    AVPlayerItemStatus m_Status = AVPlayerItemStatusUnknown;
    AVError m_Error;
    AVMutableAudioMix m_AudioMix;
    std::function<void(AVPlayerItemStatus)> m_StatusObserver;
};

// Plays its item on the steady clock, or, with a manual clock, only as far as Advance moves it. At the item's
// end the player pauses and posts AVPlayerItemDidPlayToEndTimeNotification (object: the item) on the main
// run loop.
class AVPlayer
{
public:
    explicit AVPlayer(std::shared_ptr<AVPlayerItem> item);
    ~AVPlayer();
    AVPlayer(const AVPlayer&) = delete;
    AVPlayer& operator=(const AVPlayer&) = delete;

    const std::shared_ptr<AVPlayerItem>& CurrentItem() const { return m_Item; }
    // The observer is told the current item now and at each change.
    void ObserveCurrentItem(std::function<void(const std::shared_ptr<AVPlayerItem>&)> observer);
    void RemoveCurrentItemObserver() { m_ItemObserver = nullptr; }
    void ReplaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item);

    void Play() { SetRate(1.0f); }
    void Pause() { SetRate(0.0f); }
    float Rate() const { return m_Rate; }
    void SetRate(float rate);
    void SetAllowsExternalPlayback(bool allows) { m_AllowsExternalPlayback = allows; }
    bool AllowsExternalPlayback() const { return m_AllowsExternalPlayback; }

    // Never past the item's duration.
    CMTime CurrentTime() const;
    void SeekToTime(CMTime time);
    // From now on only Advance moves playback (tests).
    void UseManualClock();
    // Playback moves on by the seconds times the rate (on either clock).
    void Advance(double seconds);

private:
    using Clock = std::chrono::steady_clock;
    double Seconds() const;
    double EndSeconds() const;
    // Fixes the position at now, so a new rate or a seek starts from it.
    void Anchor(double seconds);
    void ScheduleEnd();
    void ReachEnd();

    std::shared_ptr<AVPlayerItem> m_Item;
    std::function<void(const std::shared_ptr<AVPlayerItem>&)> m_ItemObserver;
    float m_Rate = 0.0f;
    bool m_AllowsExternalPlayback = true;
    bool m_ManualClock = false;
    double m_AnchorSeconds = 0.0;
    Clock::time_point m_AnchorTime = Clock::now();
    uint64_t m_EndTimer = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class AVAssetReaderTrackOutput
{
public:
    AVAssetReaderTrackOutput(const AVAssetTrack& track, uint32_t pixelFormat)
        : m_Track(track), m_PixelFormat(pixelFormat)
    {
    }
    const AVAssetTrack& Track() const { return m_Track; }
    uint32_t PixelFormat() const { return m_PixelFormat; }
    bool alwaysCopiesSampleData = true;

private:
    friend class AVAssetReader;
    AVAssetTrack m_Track;
    uint32_t m_PixelFormat;
};

enum AVAssetReaderStatus : int32_t
{
    AVAssetReaderStatusUnknown = 0,
    AVAssetReaderStatusReading = 1,
    AVAssetReaderStatusCompleted = 2,
    AVAssetReaderStatusFailed = 3,
    AVAssetReaderStatusCancelled = 4,
};

class AVAssetReader
{
public:
    // None, with the error, for an asset that is neither a loaded movie file nor provided with frames.
    ~AVAssetReader();
    static std::unique_ptr<AVAssetReader> AssetReaderWithAsset(std::shared_ptr<AVURLAsset> asset,
                                                               AVError* error);

    void SetTimeRange(CMTime start, CMTime duration);
    // A BGRA output of one of the asset's video tracks.
    bool CanAddOutput(const AVAssetReaderTrackOutput& output) const;
    void AddOutput(std::shared_ptr<AVAssetReaderTrackOutput> output) { m_Output = std::move(output); }
    bool StartReading();
    void CancelReading() { m_Status = AVAssetReaderStatusCancelled; }
    AVAssetReaderStatus Status() const { return m_Status; }
    const AVError& Error() const { return m_Error; }

    // The next frame (owned by the caller) in presentation order, or none at the end of the time range or
    // on a decoding failure (status failed, with the error).
    CMSampleBuffer* CopyNextSampleBuffer();
    int SamplesCopied() const { return m_SamplesCopied; }

private:
    explicit AVAssetReader(std::shared_ptr<AVURLAsset> asset);
    CMSampleBuffer* CopyNextProvidedSample();
    CMSampleBuffer* CopyNextDecodedSample();
    bool PastRange(CMTime time) const;

    std::shared_ptr<AVURLAsset> m_Asset;
    std::shared_ptr<AVAssetReaderTrackOutput> m_Output;
    std::unique_ptr<MovieFile> m_Movie;
    AVAssetReaderStatus m_Status = AVAssetReaderStatusUnknown;
    AVError m_Error;
    CMTime m_RangeStart = kCMTimeZero;
    CMTime m_RangeDuration;
    size_t m_NextFrame = 0;
    int m_SamplesCopied = 0;
};

// The process's audio session.
class AVAudioSession
{
public:
    static AVAudioSession& SharedInstance();
    bool SetActive(bool active)
    {
        m_Active = active;
        return true;
    }
    bool IsActive() const { return m_Active; }

private:
    bool m_Active = false;
};
