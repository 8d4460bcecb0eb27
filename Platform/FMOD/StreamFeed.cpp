/*
 * Keeps a ring of decoded frames between a filler, which calls Fill, and a player, which calls
 * Take and Peek. The ring's frames are described by runs, each a stretch of consecutive sound
 * positions, so a loop's jump back shows as a new run. m_RingLock guards the ring, the runs, the
 * loop and m_Next, but decoding happens outside it, so Take never waits for a decode. A restart
 * raises m_Generation, which tells a Fill under way that its piece is out of date. Allocate has to
 * succeed before the first Fill.
 */
#include "Platform/FMOD/StreamFeed.h"

#include "Platform/FMOD/Sound.h"
#include "Platform/FMOD/SoundReader.h"

#include <algorithm>
#include <cstring>

namespace FMOD
{
namespace
{
// Frames decoded at a time: the filler checks for restarts between pieces.
constexpr size_t kPieceFrames = 2048;
} // namespace

// A ring of at least one frame keeps the remainders by m_RingFrames from dividing by zero.
StreamFeed::StreamFeed(Sound& sound, size_t ringFrames)
    : m_Sound(sound), m_Channels(static_cast<size_t>(std::max(sound.Channels(), 1))),
      m_RingFrames(std::max<size_t>(ringFrames, 1)), m_Length(sound.Length())
{
}

StreamFeed::~StreamFeed()
{
    delete m_Reader;
}

bool StreamFeed::Allocate()
{
    return m_Ring.Reserve(m_RingFrames * m_Channels) && m_Piece.Reserve(kPieceFrames * m_Channels);
}

// Copies its task under the lock, decodes without it, then locks again to store the piece.
// m_Reader, m_ReaderAt and m_Piece are used outside the lock, so only one Fill may run at a time.
// The room measured first still holds afterwards, as other calls only remove frames.
FMOD_RESULT StreamFeed::Fill(bool& filled)
{
    filled = false;
    uint64_t next = 0;
    uint32_t generation = 0;
    size_t room = 0;
    bool loop = false;
    uint64_t loopStart = 0;
    uint64_t loopEnd = 0;
    {
        std::lock_guard<std::mutex> lock(m_RingLock);
        if (m_Finished || m_RunCount == kMaximumRuns || m_Count == m_RingFrames)
            return FMOD_OK;
        next = m_Next;
        generation = m_Generation;
        room = m_RingFrames - m_Count;
        // A position already past the loop's end plays on to the end of the sound.
        loop = m_Loop && next <= m_LoopEnd;
        loopStart = m_LoopStart;
        loopEnd = m_LoopEnd;
    }
    FMOD_RESULT result = FMOD_OK;
    if (!m_Reader)
        result = SoundReader::Open(m_Sound, m_Reader);
    if (result == FMOD_OK && m_ReaderAt != next)
    {
        result = m_Reader->Seek(next);
        m_ReaderAt = next;
    }
    // The piece ends at the loop's end, the sound's end or the room left.
    const uint64_t end = loop ? loopEnd + 1 : m_Length;
    const size_t wanted =
        static_cast<size_t>(std::min<uint64_t>({room, kPieceFrames, end > next ? end - next : 0}));
    size_t delivered = 0;
    if (result == FMOD_OK && wanted > 0)
        result = m_Reader->Read(m_Piece.Data(), wanted, delivered);
    m_ReaderAt += delivered;
    // A file not ready yet keeps the feed where it got to; the reader is sought again at the next fill.
    const bool notReady = result == FMOD_ERR_NOT_READY;
    // No real position has this value, so the next fill is bound to seek.
    if (notReady)
        m_ReaderAt = UINT64_MAX;
    std::lock_guard<std::mutex> lock(m_RingLock);
    filled = delivered > 0 || !notReady;
    // The ring was restarted while this piece was being decoded; storing it would put frames from
    // the old position in front of the new one.
    if (generation != m_Generation)
        return notReady ? result : FMOD_OK;
    Push(next, m_Piece.Data(), delivered);
    m_Next = next + delivered;
    if (notReady)
        return result;
    if (result != FMOD_OK)
        m_Finished = true;
    else if (m_Next == end || delivered < wanted)
    {
        // At the loop's end the play goes on from its start; at the sound's end (or where its data ran out
        // early) it has nothing more.
        if (loop && m_Next == end)
            m_Next = loopStart;
        else
            m_Finished = true;
    }
    return result;
}

// Hands out frames from index on, within one run only, so a call may return fewer than asked at a
// loop's seam. When the ring cannot serve the index, it either waits for the filler or sends it
// there.
size_t StreamFeed::Take(uint64_t index, float* out, size_t frames, Outcome& outcome)
{
    std::lock_guard<std::mutex> lock(m_RingLock);
    while (m_RunCount > 0)
    {
        Run& run = m_Runs[m_FirstRun];
        if (index < run.start)
            break;
        if (index >= run.start + run.frames)
        {
            // Played past (a channel faster than its sound): dropped.
            Consume(run.frames);
            continue;
        }
        // Skips to the index inside the run. At least one frame remains, so the first run stays
        // the same.
        Consume(static_cast<size_t>(index - run.start));
        Run& current = m_Runs[m_FirstRun];
        const size_t count = std::min(frames, current.frames);
        for (size_t copied = 0; copied < count;)
        {
            const size_t piece = std::min(count - copied, m_RingFrames - m_Head);
            std::memcpy(out + copied * m_Channels, m_Ring.Data() + m_Head * m_Channels,
                        piece * m_Channels * sizeof(float));
            Consume(piece);
            copied += piece;
        }
        outcome = Outcome::Frames;
        return count;
    }
    // Ended needs all three: nothing buffered, the player exactly where filling stopped, and no
    // more to come.
    if (m_RunCount == 0 && m_Next == index && m_Finished)
    {
        outcome = Outcome::Ended;
        return 0;
    }
    // The ring does not lead with the frame asked for: the filler starts again from it.
    if (m_RunCount > 0 || m_Next != index)
    {
        Clear();
        m_Next = index;
        m_Finished = false;
        ++m_Generation;
    }
    m_Starves.fetch_add(1, std::memory_order_relaxed);
    outcome = Outcome::Starved;
    return 0;
}

// Shows the ring's first frame without consuming it, and only if it is the one asked for; a miss
// causes no restart.
bool StreamFeed::Peek(uint64_t index, float* frame)
{
    std::lock_guard<std::mutex> lock(m_RingLock);
    if (m_RunCount == 0 || m_Runs[m_FirstRun].start != index)
        return false;
    std::memcpy(frame, m_Ring.Data() + m_Head * m_Channels, m_Channels * sizeof(float));
    return true;
}

// Applies from the next Fill on; frames already buffered stay in the ring.
void StreamFeed::SetLoop(bool loop, uint64_t first, uint64_t last)
{
    std::lock_guard<std::mutex> lock(m_RingLock);
    m_Loop = loop;
    m_LoopStart = first;
    m_LoopEnd = last;
}

void StreamFeed::RestartAt(uint64_t frame)
{
    std::lock_guard<std::mutex> lock(m_RingLock);
    Clear();
    m_Next = frame;
    m_Finished = false;
    ++m_Generation;
}

void StreamFeed::Clear()
{
    m_Head = 0;
    m_Count = 0;
    m_FirstRun = 0;
    m_RunCount = 0;
}

// Moves the head, the count and the first run together, so the runs' frames always add up to
// m_Count. A run used up gives its slot back.
void StreamFeed::Consume(size_t frames)
{
    while (frames > 0 && m_RunCount > 0)
    {
        Run& run = m_Runs[m_FirstRun];
        const size_t taken = std::min(frames, run.frames);
        run.start += taken;
        run.frames -= taken;
        m_Head = (m_Head + taken) % m_RingFrames;
        m_Count -= taken;
        frames -= taken;
        if (run.frames == 0)
        {
            m_FirstRun = (m_FirstRun + 1) % kMaximumRuns;
            --m_RunCount;
        }
    }
}

// Extends the last run when the frames follow on from it and opens a new one otherwise. There is
// no check for space here: Fill makes sure of a free run and enough room beforehand.
void StreamFeed::Push(uint64_t start, const float* frames, size_t count)
{
    if (count == 0)
        return;
    Run* last = m_RunCount > 0 ? &m_Runs[(m_FirstRun + m_RunCount - 1) % kMaximumRuns] : nullptr;
    if (last && last->start + last->frames == start)
        last->frames += count;
    else
    {
        m_Runs[(m_FirstRun + m_RunCount) % kMaximumRuns] = Run{start, count};
        ++m_RunCount;
    }
    for (size_t copied = 0; copied < count;)
    {
        const size_t tail = (m_Head + m_Count) % m_RingFrames;
        // A piece that passes the end of the ring is copied in two: with 100 slots and the tail at
        // 90, 30 frames go in as 10 and then 20.
        const size_t piece = std::min(count - copied, m_RingFrames - tail);
        std::memcpy(m_Ring.Data() + tail * m_Channels, frames + copied * m_Channels,
                    piece * m_Channels * sizeof(float));
        m_Count += piece;
        copied += piece;
    }
}
} // namespace FMOD
