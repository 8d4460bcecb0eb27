/*
 * Keeps a list of feeds and decodes into them from two sides: a background loop gives each feed
 * one piece per pass, and callers fill a single feed to the brim through Open or Refill. The
 * decode lock is held around each fill and each freeing of a listed feed, so a feed cannot vanish
 * while it is filled. The list lock guards the list and the stop flag; where both are needed, the
 * decode lock is taken first. A feed marked abandoned stays listed until the next pass, Retire or
 * Stop frees it.
 */
#include "Platform/FMOD/StreamingThread.h"

#include "Platform/FMOD/Sound.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <system_error>

namespace FMOD
{
namespace
{
// How long the thread rests when no ring had room.
constexpr auto kRestTime = std::chrono::milliseconds(2);
// A ring holds at least this many frames, whatever the stream buffer size.
constexpr size_t kSmallestRingFrames = 256;
} // namespace

bool StreamingThread::Start()
{
    m_Stopping = false;
    try
    {
        m_Thread = std::thread([this] { Run(); });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    return true;
}

void StreamingThread::Stop()
{
    {
        // The flag changes under the list lock, so the thread cannot test it, miss the
        // notification and then go to sleep.
        std::lock_guard<std::mutex> lock(m_ListLock);
        m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    // Taken only after the join: each pass of Run takes both locks, so holding them while joining
    // would leave the two waiting for each other.
    std::lock_guard<std::mutex> decode(m_DecodeLock);
    std::lock_guard<std::mutex> lock(m_ListLock);
    for (StreamFeed* feed : m_Feeds)
        delete feed;
    m_Feeds.clear();
}

FMOD_RESULT StreamingThread::Open(Sound& sound, size_t ringBytes, bool loop, uint64_t loopStart,
                                  uint64_t loopEnd, StreamFeed*& feed)
{
    feed = nullptr;
    const size_t frameBytes = static_cast<size_t>(std::max(sound.Channels(), 1)) * sizeof(float);
    // With stereo floats a frame is 8 bytes: 16384 bytes give 2048 frames, while 1024 bytes would
    // give 128 and are raised to 256.
    auto* made = new (std::nothrow) StreamFeed(sound, std::max(ringBytes / frameBytes, kSmallestRingFrames));
    if (!made || !made->Allocate())
    {
        delete made;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    made->SetLoop(loop, loopStart, loopEnd);
    std::lock_guard<std::mutex> decode(m_DecodeLock);
    // Filled before it is listed, so on failure the feed can be deleted without the loop having
    // seen it.
    const FMOD_RESULT result = FillUp(*made);
    if (result != FMOD_OK)
    {
        delete made;
        return result;
    }
    try
    {
        std::lock_guard<std::mutex> lock(m_ListLock);
        m_Feeds.push_back(made);
        m_Filling.reserve(m_Feeds.size());
    }
    catch (const std::bad_alloc&)
    {
        delete made;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    m_Wake.notify_one();
    feed = made;
    return FMOD_OK;
}

FMOD_RESULT StreamingThread::Refill(const StreamFeed* feed)
{
    std::lock_guard<std::mutex> decode(m_DecodeLock);
    StreamFeed* found = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_ListLock);
        // The pointer is compared with the list before it is followed, so a feed already freed is
        // simply not found and FMOD_OK is answered.
        const auto at = std::find(m_Feeds.begin(), m_Feeds.end(), feed);
        if (at != m_Feeds.end() && !(*at)->Abandoned())
            found = *at;
    }
    return found ? FillUp(*found) : FMOD_OK;
}

void StreamingThread::Retire(const Sound& sound)
{
    std::lock_guard<std::mutex> decode(m_DecodeLock);
    std::lock_guard<std::mutex> lock(m_ListLock);
    FreeAbandoned(&sound);
}

FMOD_RESULT StreamingThread::FillUp(StreamFeed& feed)
{
    for (;;)
    {
        bool filled = false;
        const FMOD_RESULT result = feed.Fill(filled);
        if (result != FMOD_OK || !filled)
            return result;
    }
}

void StreamingThread::FreeAbandoned(const Sound* sound)
{
    const auto freed = [sound](StreamFeed* feed)
    {
        if (!feed->Abandoned() || (sound && &feed->Source() != sound))
            return false;
        delete feed;
        return true;
    };
    m_Feeds.erase(std::remove_if(m_Feeds.begin(), m_Feeds.end(), freed), m_Feeds.end());
}

void StreamingThread::Run()
{
    for (;;)
    {
        bool filledAny = false;
        {
            std::lock_guard<std::mutex> decode(m_DecodeLock);
            {
                std::lock_guard<std::mutex> lock(m_ListLock);
                if (m_Stopping)
                    return;
                FreeAbandoned(nullptr);
                // The fills below go through this copy without the list lock. Its pointers stay
                // valid because freeing a listed feed needs the decode lock, held for the whole
                // pass.
                m_Filling.assign(m_Feeds.begin(), m_Feeds.end());
            }
            // One piece for each feed in turn, so that a slow file holds the others back by one piece at
            // most.
            for (StreamFeed* feed : m_Filling)
            {
                bool filled = false;
                if (!feed->Abandoned())
                    feed->Fill(filled);
                filledAny = filledAny || filled;
            }
        }
        if (!filledAny)
        {
            // Without feeds the thread sleeps until one comes; with some it looks again a little later.
            std::unique_lock<std::mutex> lock(m_ListLock);
            if (m_Feeds.empty())
                m_Wake.wait(lock, [this] { return m_Stopping || !m_Feeds.empty(); });
            else
                m_Wake.wait_for(lock, kRestTime, [this] { return m_Stopping; });
        }
    }
}
} // namespace FMOD
