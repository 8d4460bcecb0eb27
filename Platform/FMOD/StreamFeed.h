#pragma once
// What a playing stream or compressed sample is mixed from: a ring of decoded frames that the streaming
// thread fills through the sound's reader (its file hooks called there) and the mixer empties, never calling
// a decoder or a hook. The ring holds runs of frames in play order, each run tagged with the sound's frame it
// starts at: past a loop's end the filler goes on from the loop's start as the mixer will. A frame the mixer
// asks for that the ring does not lead with (a seek, a loop changed) empties the ring and the filler starts
// again from that frame; an empty ring starves (the mixer plays silence and the play resumes where it was).
#include "Platform/FMOD/Memory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace FMOD
{
class Sound;
class SoundReader;

class StreamFeed : public KitObject
{
public:
    // A ring of ringFrames frames of the sound's channels; false from Allocate when it cannot be had.
    StreamFeed(Sound& sound, size_t ringFrames);
    ~StreamFeed();
    StreamFeed(const StreamFeed&) = delete;
    StreamFeed& operator=(const StreamFeed&) = delete;
    bool Allocate();
    Sound& Source() const { return m_Sound; }

    // The filler's side, one caller at a time (the streaming thread's decode lock). Opens the reader at the
    // first call (its failure answered), then decodes one piece into the ring's free room. Filled says
    // whether anything changed; false when the ring is full, the sound has nothing more or its file is not
    // ready yet (FMOD_ERR_NOT_READY: the feed stays where it got to, for the next fill).
    FMOD_RESULT Fill(bool& filled);

    // The mixer's side. Up to frames frames from the sound's frame index on, into out.
    enum class Outcome
    {
        Frames,
        Starved,
        Ended,
    };
    size_t Take(uint64_t index, float* out, size_t frames, Outcome& outcome);
    // The frame at index when the ring leads with it, copied without taking it (the loop's start, towards
    // which the loop's last frame is blended); false otherwise.
    bool Peek(uint64_t index, float* frame);
    // The play's loop, which the filler follows past the loop's end.
    void SetLoop(bool loop, uint64_t first, uint64_t last);
    // Empties the ring; the filler goes on from the frame.
    void RestartAt(uint64_t frame);
    uint32_t Starves() const { return m_Starves.load(std::memory_order_relaxed); }

    // The mixer lets the feed go; the streaming thread frees it.
    void Abandon() { m_Abandoned.store(true, std::memory_order_release); }
    bool Abandoned() const { return m_Abandoned.load(std::memory_order_acquire); }

private:
    struct Run
    {
        uint64_t start;
        size_t frames;
    };
    static constexpr size_t kMaximumRuns = 8;

    // With the ring lock held.
    void Clear();
    void Consume(size_t frames);
    void Push(uint64_t start, const float* frames, size_t count);

    Sound& m_Sound;
    const size_t m_Channels;
    const size_t m_RingFrames;
    const uint64_t m_Length;

    std::mutex m_RingLock;
    KitBuffer<float> m_Ring{FMOD_MEMORY_STREAM_DECODE};
    size_t m_Head = 0;
    size_t m_Count = 0;
    Run m_Runs[kMaximumRuns] = {};
    size_t m_FirstRun = 0;
    size_t m_RunCount = 0;
    // The frame the filler decodes next, and whether the sound has nothing more from there.
    uint64_t m_Next = 0;
    bool m_Finished = false;
    // Bumped by every restart: a piece decoded before it is dropped.
    uint32_t m_Generation = 0;
    bool m_Loop = false;
    uint64_t m_LoopStart = 0;
    uint64_t m_LoopEnd = 0;

    // The filler's own.
    SoundReader* m_Reader = nullptr;
    uint64_t m_ReaderAt = 0;
    KitBuffer<float> m_Piece{FMOD_MEMORY_STREAM_DECODE};

    std::atomic<uint32_t> m_Starves{0};
    std::atomic<bool> m_Abandoned{false};
};
} // namespace FMOD
