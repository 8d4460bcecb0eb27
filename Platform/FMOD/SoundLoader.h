#pragma once
// The loader thread of non-blocking sounds: opens them one after another in the order asked; a sound is
// loading until its open ends, then ready or in error.
#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Sound.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace FMOD
{
class SoundLoader : public KitObject
{
public:
    SoundLoader() = default;
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;
    // Ends the thread once the open under way ends; sounds still queued stay loading.
    ~SoundLoader();

    // Queues the sound's open; the name is copied. FMOD_ERR_OUT_OF_MEMORY when the copy or the thread fails.
    FMOD_RESULT Enqueue(Sound& sound, const SoundRequest& request);
    // Takes the sound out of the queue, or waits for its open to end.
    void Withdraw(Sound& sound);

private:
    struct Job
    {
        Sound* sound;
        SoundRequest request;
        char* name;
    };

    void Run();

    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::deque<Job, KitAllocator<Job>> m_Queue;
    Sound* m_Opening = nullptr;
    bool m_Stopping = false;
    std::thread m_Thread;
};
} // namespace FMOD
