#pragma once
// The kit's streaming thread: it keeps the rings of the playing streams and compressed samples filled,
// decoding through their readers (so a stream's file hooks are called there, never on the mixing thread).
// A play's ring is filled once on the caller's thread before it starts, and again after a seek, so a play
// starts with its data. One decode lock lets one filler at a time reach the readers (a stream's decoder is
// shared by its plays); the mixer takes none of the thread's locks but a feed's short ring lock.
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/StreamFeed.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace FMOD
{
class Sound;

class StreamingThread
{
public:
    StreamingThread() = default;
    StreamingThread(const StreamingThread&) = delete;
    StreamingThread& operator=(const StreamingThread&) = delete;
    ~StreamingThread() { Stop(); }

    // False when the thread cannot be started.
    bool Start();
    // Ends the thread and frees every feed.
    void Stop();

    // A feed of the sound with a ring of ringBytes bytes of its frames from the loop given, filled here:
    // the reader's failure to open or to read at first is answered and no feed is made.
    FMOD_RESULT Open(Sound& sound, size_t ringBytes, bool loop, uint64_t loopStart, uint64_t loopEnd,
                     StreamFeed*& feed);
    // Fills the feed's ring on the caller's thread, when the feed is still in use; the fill's failure
    // (FMOD_ERR_NOT_READY for a file still arriving) is answered.
    FMOD_RESULT Refill(const StreamFeed* feed);
    // Frees the feeds of the sound that the mixer let go, before the sound is freed.
    void Retire(const Sound& sound);

private:
    void Run();
    // Fills the feed until its ring is full or its sound has nothing more; with the decode lock held.
    static FMOD_RESULT FillUp(StreamFeed& feed);
    // Frees the abandoned feeds (of the sound, or of any sound); with both locks held.
    void FreeAbandoned(const Sound* sound);

    std::mutex m_DecodeLock;
    std::mutex m_ListLock;
    std::condition_variable m_Wake;
    std::vector<StreamFeed*, KitAllocator<StreamFeed*>> m_Feeds;
    std::vector<StreamFeed*, KitAllocator<StreamFeed*>> m_Filling;
    std::thread m_Thread;
    bool m_Stopping = false;
};
} // namespace FMOD
