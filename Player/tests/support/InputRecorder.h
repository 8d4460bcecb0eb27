#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "support/InputRecording.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace input_recording
{
// The recording a test's road is written into while it lives: the fixture's frames, the injected touches,
// keys and texts, the draws seeded again and the scene clock moved on by the road report themselves to it,
// and after each frame it takes the state hash it was given. One at a time.
class Recorder
{
public:
    Recorder(std::string start, uint64_t seed, double frameSeconds, std::function<uint64_t()> stateHash)
        : m_StateHash(std::move(stateHash))
    {
        m_Recording.start = std::move(start);
        m_Recording.seed = seed;
        m_Recording.frameSeconds = frameSeconds;
        s_Active = this;
    }
    ~Recorder() { s_Active = nullptr; }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    static Recorder* Active() { return s_Active; }

    void Note(Event event)
    {
        if (m_Paused)
            return;
        event.frame = m_Recording.frames;
        m_Recording.events.push_back(std::move(event));
    }

    // Before a frame runs: what the road added to the scene clock since the last frame's end.
    void BeforeFrame(double sceneClock)
    {
        if (!m_Paused && m_ClockKnown && sceneClock != m_SceneClock)
        {
            Event clock;
            clock.kind = EventKind::Clock;
            clock.seconds = sceneClock - m_SceneClock;
            Note(clock);
        }
    }

    void AfterFrame(double sceneClock)
    {
        m_SceneClock = sceneClock;
        m_ClockKnown = true;
        if (m_Paused)
            return;
        ++m_Recording.frames;
        if (m_StateHash)
            m_StateHashes.push_back(m_StateHash());
    }

    // A step of the road noted by its name, whose own frames and injections a replay takes again by taking
    // the step: while it runs, nothing is noted.
    void NoteStepWhile(std::string name, const std::function<void()>& step)
    {
        Event noted;
        noted.kind = EventKind::Step;
        noted.text = std::move(name);
        Note(noted);
        m_Paused = true;
        step();
        m_Paused = false;
    }

    // The recording so far: the events injected after the last frame, which no frame read, left out.
    Recording Finished() const
    {
        Recording recording = m_Recording;
        std::erase_if(recording.events, [&](const Event& event) { return event.frame >= recording.frames; });
        return recording;
    }

    // The state hash after each frame so far.
    const std::vector<uint64_t>& StateHashes() const { return m_StateHashes; }

private:
    static inline Recorder* s_Active = nullptr;
    Recording m_Recording;
    std::function<uint64_t()> m_StateHash;
    std::vector<uint64_t> m_StateHashes;
    double m_SceneClock = 0.0;
    bool m_ClockKnown = false;
    bool m_Paused = false;
};

inline void NoteEvent(const Event& event)
{
    if (Recorder* recorder = Recorder::Active())
        recorder->Note(event);
}

inline void NoteStep(std::string name)
{
    Event step;
    step.kind = EventKind::Step;
    step.text = std::move(name);
    NoteEvent(step);
}

inline void NoteReseed(uint64_t seed)
{
    Event reseed;
    reseed.kind = EventKind::Reseed;
    reseed.seed = seed;
    NoteEvent(reseed);
}
} // namespace input_recording

// The fixtures' fingers: the window system's contacts as the touch dispatcher takes them, each also noted in
// the road's recording when one is being written.
class InjectedFingers : public TouchDispatcher
{
public:
    void ContactBegan(int64_t contact, CGPoint location, double time)
    {
        Note(input_recording::EventKind::TouchBegan, contact, location);
        TouchDispatcher::ContactBegan(contact, location, time);
    }
    void ContactMoved(int64_t contact, CGPoint location, double time)
    {
        Note(input_recording::EventKind::TouchMoved, contact, location);
        TouchDispatcher::ContactMoved(contact, location, time);
    }
    void ContactEnded(int64_t contact, CGPoint location, double time)
    {
        Note(input_recording::EventKind::TouchEnded, contact, location);
        TouchDispatcher::ContactEnded(contact, location, time);
    }

private:
    static void Note(input_recording::EventKind kind, int64_t contact, CGPoint location)
    {
        input_recording::Event touch;
        touch.kind = kind;
        touch.finger = contact;
        touch.x = location.x;
        touch.y = location.y;
        input_recording::NoteEvent(touch);
    }
};
