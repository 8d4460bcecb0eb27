#include "Platform/AVFoundation/AVPlayback.h"

#include "Platform/Foundation/RunLoop.h"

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
        asset->m_Source = found->second;
    return asset;
}

bool AVURLAsset::IsFileURL() const
{
    return strncasecmp(m_Url.c_str(), "file:", 5) == 0;
}

void AVURLAsset::LoadValuesAsynchronouslyForKeys(const std::vector<std::string>&,
                                                 std::function<void()> completion)
{
    DispatchAsyncMain(std::move(completion));
}

AVKeyValueStatus AVURLAsset::StatusOfValueForKey(const std::string&, AVError* error) const
{
    if (m_HasSource)
        return AVKeyValueStatusLoaded;
    if (error != nullptr)
        *error = AVError{"Cannot Open", "No movie format is decoded on this platform."};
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
    if (m_Asset->IsPlayable())
        m_Status = AVPlayerItemStatusReadyToPlay;
    else
    {
        m_Status = AVPlayerItemStatusFailed;
        m_Error = AVError{"Cannot Open", "No movie format is decoded on this platform."};
    }
    if (m_StatusObserver)
        m_StatusObserver(m_Status);
}

void AVPlayerItem::ObserveStatus(std::function<void(AVPlayerItemStatus)> observer)
{
    m_StatusObserver = std::move(observer);
    m_StatusObserver(m_Status);
}

void AVPlayer::ObserveCurrentItem(std::function<void(const std::shared_ptr<AVPlayerItem>&)> observer)
{
    m_ItemObserver = std::move(observer);
    m_ItemObserver(m_Item);
}

void AVPlayer::ReplaceCurrentItemWithPlayerItem(std::shared_ptr<AVPlayerItem> item)
{
    m_Item = std::move(item);
    m_Time = kCMTimeZero;
    if (m_ItemObserver)
        m_ItemObserver(m_Item);
}

void AVPlayer::Advance(double seconds)
{
    const double now = CMTimeGetSeconds(m_Time) + seconds * m_Rate;
    m_Time = CMTimeMakeWithSeconds(now, 600);
}

std::unique_ptr<AVAssetReader> AVAssetReader::AssetReaderWithAsset(std::shared_ptr<AVURLAsset> asset,
                                                                   AVError* error)
{
    if (!asset || asset->FrameTimes().empty())
    {
        if (error != nullptr)
            *error = AVError{"Cannot Decode", "No movie format is decoded on this platform."};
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
    m_Status = AVAssetReaderStatusReading;
    return true;
}

CMSampleBuffer* AVAssetReader::CopyNextSampleBuffer()
{
    if (m_Status != AVAssetReaderStatusReading)
        return nullptr;
    const std::vector<CMTime>& times = m_Asset->FrameTimes();
    while (m_NextFrame < times.size() && CMTimeCompare(times[m_NextFrame], m_RangeStart) < 0)
        ++m_NextFrame;
    const bool rangeLimited = (m_RangeDuration.flags & kCMTimeFlags_Valid) != 0;
    if (m_NextFrame >= times.size() ||
        (rangeLimited && CMTimeGetSeconds(times[m_NextFrame]) >
                             CMTimeGetSeconds(m_RangeStart) + CMTimeGetSeconds(m_RangeDuration)))
    {
        m_Status = AVAssetReaderStatusCompleted;
        return nullptr;
    }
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
    ++m_SamplesCopied;
    return sample;
}

AVAudioSession& AVAudioSession::SharedInstance()
{
    static AVAudioSession session;
    return session;
}
