/*
 * Gives movies a timeline and readable frames. An asset takes its tracks and duration from a
 * registered source or a local movie file, and an item turns the outcome into a ready or failed
 * status on a later turn of the main run loop. A player derives its position from an anchor, the
 * rate and a clock; a change of rate, position or item sets a new anchor and reschedules the end.
 * A reader goes through the asset's frames independently of any player. Sources have to be
 * registered before the asset is made, because the lookup happens at its creation.
 */
#include "Platform/AVFoundation/AVPlayback.h"

#include "Platform/AVFoundation/MovieFile.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"

#include <algorithm>

#include <map>
#include <strings.h>

const char* const AVAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
const char* const AVPlayerItemDidPlayToEndTimeNotification = "AVPlayerItemDidPlayToEndTimeNotification";

namespace
{
std::map<std::string, AVAssetSource>& AssetSources()
{
    static std::map<std::string, AVAssetSource> sources;
    return sources;
}
} // namespace

void RegisterAssetSource(const std::string& url, AVAssetSource source)
{
    AssetSources()[url] = std::move(source);
}

void ClearAssetSources()
{
    AssetSources().clear();
}

std::shared_ptr<AVURLAsset> AVURLAsset::URLAssetWithURL(const std::string& url)
{
    if (url.empty())
        return nullptr;
    auto asset = std::make_shared<AVURLAsset>();
    asset->m_Url = url;
    auto found = AssetSources().find(url);
    asset->m_HasSource = found != AssetSources().end();
    if (asset->m_HasSource)
    {
        // The asset takes its own copy, so clearing the sources later does not affect it. Being
        // marked loaded, it never goes on to open a file, and its file path stays empty.
        asset->m_Source = found->second;
        asset->m_Loaded = true;
    }
    return asset;
}

void AVURLAsset::Load()
{
    if (m_Loaded)
        return;
    // Set before the attempt, so a failed load is not tried again and its error stays.
    m_Loaded = true;
    m_FilePath = FilePathOfURL(m_Url);
    if (m_FilePath.empty())
    {
        m_LoadError = AVError{"Cannot Open", "Only local movie files are read on this platform."};
        return;
    }
    std::string reason;
    std::unique_ptr<MovieFile> movie = MovieFile::Open(m_FilePath, &reason);
    if (!movie)
    {
        m_LoadError = AVError{"Cannot Open", reason};
        return;
    }
    // Track IDs start at 1: stream 0 becomes track 1, which keeps 0 free as the invalid ID.
    for (const MovieFile::Stream& stream : movie->Streams())
        m_Source.tracks.push_back(
            AVAssetTrack{stream.index + 1, stream.isVideo, double(stream.width), double(stream.height)});
    // The decoded video stream comes first, so it is the first video track.
    std::stable_partition(m_Source.tracks.begin(), m_Source.tracks.end(),
                          [&](const AVAssetTrack& track)
                          { return track.trackID == movie->VideoStreamIndex() + 1; });
    // With audio 0, video 1 and decoded video 2, the tracks now stand as 3, 1, 2, and
    // FirstVideoTrack answers track 3.
    m_Source.duration = movie->Duration();
    m_HasSource = true;
}

bool AVURLAsset::IsFileURL() const
{
    return strncasecmp(m_Url.c_str(), "file:", 5) == 0;
}

// The keys are not looked at, since one load settles all values.
void AVURLAsset::LoadValuesAsynchronouslyForKeys(const std::vector<std::string>&,
                                                 std::function<void()> completion)
{
    std::weak_ptr<AVURLAsset> weak = weak_from_this();
    DispatchAsyncMain(
        [weak, completion = std::move(completion)]
        {
            if (std::shared_ptr<AVURLAsset> asset = weak.lock())
                asset->Load();
            // Runs even when the asset is gone, so a waiting caller always hears back.
            completion();
        });
}

// Writes the error only on failure; in the other states the caller's error keeps its value.
AVKeyValueStatus AVURLAsset::StatusOfValueForKey(const std::string&, AVError* error) const
{
    if (!m_Loaded)
        return AVKeyValueStatusUnknown;
    if (m_HasSource)
        return AVKeyValueStatusLoaded;
    if (error != nullptr)
        *error = m_LoadError;
    return AVKeyValueStatusFailed;
}

const AVAssetTrack* AVURLAsset::FirstVideoTrack() const
{
    for (const AVAssetTrack& track : m_Source.tracks)
        if (track.isVideo)
            return &track;
    return nullptr;
}

std::shared_ptr<AVPlayerItem> AVPlayerItem::PlayerItemWithAsset(std::shared_ptr<AVURLAsset> asset)
{
    auto item = std::make_shared<AVPlayerItem>();
    item->m_Asset = std::move(asset);
    // Weak, so an item dropped before the turn comes is not kept alive just to be settled.
    std::weak_ptr<AVPlayerItem> weak = item;
    DispatchAsyncMain(
        [weak]
        {
            if (std::shared_ptr<AVPlayerItem> live = weak.lock())
                live->Settle();
        });
    return item;
}

void AVPlayerItem::Settle()
{
    m_Asset->Load();
    if (m_Asset->IsPlayable())
        m_Status = AVPlayerItemStatusReadyToPlay;
    else
    {
        m_Status = AVPlayerItemStatusFailed;
        // Fills m_Error when the load failed. An asset that loaded but is not playable leaves it
        // untouched, hence the general message below.
        AVKeyValueStatus status = m_Asset->StatusOfValueForKey("playable", &m_Error);
        if (status != AVKeyValueStatusFailed)
            m_Error = AVError{"Cannot Open", "The movie cannot be played."};
    }
    if (m_StatusObserver)
        m_StatusObserver(m_Status);
}

void AVPlayerItem::ObserveStatus(std::function<void(AVPlayerItemStatus)> observer)
{
    // Replaces the earlier observer and calls the new one at once with the current status, so an
    // observer added after settling misses nothing. The observer must not be empty.
    m_StatusObserver = std::move(observer);
    m_StatusObserver(m_Status);
}

void AVPlayer::ObserveCurrentItem(std::function<void(const std::shared_ptr<AVPlayerItem>&)> observer)
{
    m_ItemObserver = std::move(observer);
    m_ItemObserver(m_Item);
}

AVPlayer::AVPlayer(std::shared_ptr<AVPlayerItem> item) : m_Item(std::move(item)) {}

// Clears the flag the end callback checks and cancels the timer, so that no callback reaches a
// destroyed player.
AVPlayer::~AVPlayer()
{
    *m_Alive = false;
    if (m_EndTimer != 0)
        RunLoop::Main().CancelTimer(m_EndTimer);
}

void AVPlayer::ReplaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item)
{
    m_Item = std::move(item);
    // Restarts at zero and drops the old item's end timer before the observer hears of the new
    // item. The rate stays, so a playing player plays on.
    Anchor(0.0);
    if (m_ItemObserver)
        m_ItemObserver(m_Item);
}

double AVPlayer::EndSeconds() const
{
    // A negative result means the end is unknown, with no item or no valid duration; callers test
    // for it before comparing.
    if (!m_Item || !(m_Item->Duration().flags & kCMTimeFlags_Valid))
        return -1.0;
    return CMTimeGetSeconds(m_Item->Duration());
}

double AVPlayer::Seconds() const
{
    // Position is the anchor plus elapsed time times rate: anchored at 4 with rate 2, it is 10
    // after 3 seconds. A manual clock adds no elapsed time. The result is held between 0 and the
    // end.
    double seconds = m_AnchorSeconds;
    if (!m_ManualClock)
        seconds += std::chrono::duration<double>(Clock::now() - m_AnchorTime).count() * m_Rate;
    const double end = EndSeconds();
    if (end >= 0.0)
        seconds = std::min(seconds, end);
    return std::max(seconds, 0.0);
}

CMTime AVPlayer::CurrentTime() const
{
    // A timescale of 600 holds frame times at 24, 25, 30 and 60 frames a second exactly.
    return CMTimeMakeWithSeconds(Seconds(), 600);
}

void AVPlayer::Anchor(double seconds)
{
    m_AnchorSeconds = seconds;
    m_AnchorTime = Clock::now();
    ScheduleEnd();
}

void AVPlayer::SetRate(float rate)
{
    // Read under the old rate first. After 3 seconds at rate 1, switching to 2 must go on from 3;
    // applying the new rate to the elapsed time would jump to 6.
    const double now = Seconds();
    m_Rate = rate;
    Anchor(now);
}

void AVPlayer::SeekToTime(CMTime time)
{
    Anchor(CMTimeGetSeconds(time));
}

void AVPlayer::UseManualClock()
{
    // Taken while the real clock still counts, so the switch keeps the position. Anchoring then
    // cancels the end timer, and Advance takes over reaching the end.
    const double now = Seconds();
    m_ManualClock = true;
    Anchor(now);
}

void AVPlayer::Advance(double seconds)
{
    const double end = EndSeconds();
    // Checked before moving, so the end is reported on crossing it and not again by later steps.
    // With a duration of 10, position 9 and rate 2, a step of 1 moves the anchor to 11; Seconds
    // gives 10 and the end is reached.
    const bool wasBeforeEnd = end < 0.0 || Seconds() < end;
    m_AnchorSeconds += seconds * m_Rate;
    if (m_ManualClock && wasBeforeEnd && end >= 0.0 && m_Rate > 0.0f && Seconds() >= end)
        ReachEnd();
}

void AVPlayer::ScheduleEnd()
{
    if (m_EndTimer != 0)
        RunLoop::Main().CancelTimer(m_EndTimer);
    m_EndTimer = 0;
    const double end = EndSeconds();
    // No timer is needed under a manual clock, when not playing forward, with an unknown end, or
    // when already there.
    if (m_ManualClock || m_Rate <= 0.0f || end < 0.0 || m_AnchorSeconds >= end)
        return;
    // From 4 to an end of 10 at rate 2 the wait is 3 seconds.
    const double wait = (end - m_AnchorSeconds) / m_Rate;
    // The callback shares the flag, so it can still read it after the player is destroyed and
    // leave without touching the player.
    std::shared_ptr<bool> alive = m_Alive;
    m_EndTimer = RunLoop::Main().AddTimer(
        m_AnchorTime + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait)),
        [this, alive]
        {
            if (!*alive)
                return;
            // The timer has fired; clearing its number keeps ScheduleEnd from cancelling it again.
            m_EndTimer = 0;
            ReachEnd();
        });
}

void AVPlayer::ReachEnd()
{
    const double end = EndSeconds();
    // Stopped before anchoring, so that ScheduleEnd sets no new timer.
    m_Rate = 0.0f;
    Anchor(end);
    // Holds the item through the notification, in case a listener replaces it or destroys the
    // player. Nothing of the player is used after the post.
    std::shared_ptr<AVPlayerItem> item = m_Item;
    NotificationCenter::Default().Post(AVPlayerItemDidPlayToEndTimeNotification, item.get());
}

AVAssetReader::AVAssetReader(std::shared_ptr<AVURLAsset> asset) : m_Asset(std::move(asset)) {}

AVAssetReader::~AVAssetReader() = default;

std::unique_ptr<AVAssetReader> AVAssetReader::AssetReaderWithAsset(std::shared_ptr<AVURLAsset> asset,
                                                                   AVError* error)
{
    // Loads on the spot, so a reader can be made without waiting for the asynchronous load.
    if (asset)
        asset->Load();
    // A playable asset still needs something to read: a movie file or a source's list of frame
    // times.
    if (!asset || !asset->IsPlayable() || (asset->FilePath().empty() && asset->FrameTimes().empty()))
    {
        if (error != nullptr)
            *error = AVError{"Cannot Decode", "The asset has no video frames to read."};
        return nullptr;
    }
    return std::unique_ptr<AVAssetReader>(new AVAssetReader(std::move(asset)));
}

void AVAssetReader::SetTimeRange(CMTime start, CMTime duration)
{
    m_RangeStart = start;
    m_RangeDuration = duration;
}

bool AVAssetReader::CanAddOutput(const AVAssetReaderTrackOutput& output) const
{
    if (!output.Track().isVideo || output.PixelFormat() != kCVPixelFormatType_32BGRA)
        return false;
    // Tracks are matched by ID, so a copy of one of the asset's tracks is accepted.
    for (const AVAssetTrack& track : m_Asset->Tracks())
        if (track.trackID == output.Track().trackID)
            return true;
    return false;
}

bool AVAssetReader::StartReading()
{
    if (!m_Output)
    {
        m_Status = AVAssetReaderStatusFailed;
        m_Error = AVError{"Cannot Decode", "The reader has no output."};
        return false;
    }
    // The reader opens the file for itself, since the movie opened by the asset's load is closed
    // again; an asset from a source needs no movie.
    if (!m_Asset->FilePath().empty())
    {
        std::string reason;
        m_Movie = MovieFile::Open(m_Asset->FilePath(), &reason);
        if (!m_Movie)
        {
            m_Status = AVAssetReaderStatusFailed;
            m_Error = AVError{"Cannot Decode", reason};
            return false;
        }
    }
    m_Status = AVAssetReaderStatusReading;
    return true;
}

bool AVAssetReader::PastRange(CMTime time) const
{
    // Without a valid duration the range is open. The end itself is inside: start 2 and duration 3
    // accept a frame at 5.0 and refuse one at 5.1.
    const bool rangeLimited = (m_RangeDuration.flags & kCMTimeFlags_Valid) != 0;
    return rangeLimited &&
           CMTimeGetSeconds(time) > CMTimeGetSeconds(m_RangeStart) + CMTimeGetSeconds(m_RangeDuration);
}

CMSampleBuffer* AVAssetReader::CopyNextSampleBuffer()
{
    // After completion or failure, further calls keep answering null; the status tells which of
    // the two it was.
    if (m_Status != AVAssetReaderStatusReading)
        return nullptr;
    CMSampleBuffer* sample = m_Movie ? CopyNextDecodedSample() : CopyNextProvidedSample();
    if (sample != nullptr)
        ++m_SamplesCopied;
    return sample;
}

CMSampleBuffer* AVAssetReader::CopyNextDecodedSample()
{
    for (;;)
    {
        CMTime time;
        CVPixelBuffer* pixels = m_Movie->DecodeNextFrame(&time);
        if (pixels == nullptr)
        {
            if (m_Movie->Failed())
            {
                m_Status = AVAssetReaderStatusFailed;
                m_Error = AVError{"Cannot Decode", m_Movie->FailureReason()};
            }
            else
                m_Status = AVAssetReaderStatusCompleted;
            return nullptr;
        }
        // Frames before the range are decoded and dropped one by one until the start is reached.
        if (CMTimeCompare(time, m_RangeStart) < 0)
        {
            pixels->Release();
            continue;
        }
        if (PastRange(time))
        {
            pixels->Release();
            m_Status = AVAssetReaderStatusCompleted;
            return nullptr;
        }
        CMSampleBuffer* sample = new CMSampleBuffer(pixels, time);
        pixels->Release();
        return sample;
    }
}

CMSampleBuffer* AVAssetReader::CopyNextProvidedSample()
{
    const std::vector<CMTime>& times = m_Asset->FrameTimes();
    // The index stays between calls, so skipped times are not looked at again.
    while (m_NextFrame < times.size() && CMTimeCompare(times[m_NextFrame], m_RangeStart) < 0)
        ++m_NextFrame;
    if (m_NextFrame >= times.size() || PastRange(times[m_NextFrame]))
    {
        m_Status = AVAssetReaderStatusCompleted;
        return nullptr;
    }
    // Only the size, format and time come from the asset; no picture is drawn into these pixels
    // here.
    CVPixelBufferAttributes attributes;
    attributes.openGLESCompatible = true;
    attributes.metalCompatible = true;
    CVPixelBuffer* pixels = nullptr;
    CVPixelBufferCreate(static_cast<uint32_t>(m_Output->Track().naturalWidth),
                        static_cast<uint32_t>(m_Output->Track().naturalHeight), kCVPixelFormatType_32BGRA,
                        attributes, &pixels);
    CMSampleBuffer* sample = new CMSampleBuffer(pixels, times[m_NextFrame++]);
    if (pixels != nullptr)
        pixels->Release();
    return sample;
}

AVAudioSession& AVAudioSession::SharedInstance()
{
    static AVAudioSession session;
    return session;
}
