/*
 * Opens sounds one at a time on a worker thread that the first job starts. Enqueue queues a job,
 * Run opens and publishes it, and Withdraw makes sure the worker no longer holds a sound. One lock
 * guards the queue, the sound being opened and the stop flag.
 */
#include "Platform/FMOD/SoundLoader.h"

#include <cstring>
#include <new>
#include <system_error>

namespace FMOD
{
SoundLoader::~SoundLoader()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    // The worker has been joined, so the names of jobs it never took are freed without the lock.
    for (Job& job : m_Queue)
        KitFree(job.name, FMOD_MEMORY_OTHER);
}

FMOD_RESULT SoundLoader::Enqueue(Sound& sound, const SoundRequest& request)
{
    // The open happens after this call returns, so the job carries its own copy of the name.
    Job job{&sound, request, nullptr};
    if (request.name && !(request.mode & FMOD_MODE_OPEN_USER))
    {
        const size_t length = std::strlen(request.name);
        job.name = static_cast<char*>(KitAllocate(length + 1, FMOD_MEMORY_OTHER));
        if (!job.name)
            return FMOD_ERR_OUT_OF_MEMORY;
        std::memcpy(job.name, request.name, length + 1);
    }
    job.request.name = job.name;
    std::lock_guard<std::mutex> lock(m_Lock);
    try
    {
        if (!m_Thread.joinable())
            m_Thread = std::thread(&SoundLoader::Run, this);
        m_Queue.push_back(job);
    }
    catch (const std::exception&)
    {
        KitFree(job.name, FMOD_MEMORY_OTHER);
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    m_Changed.notify_all();
    return FMOD_OK;
}

void SoundLoader::Withdraw(Sound& sound)
{
    std::unique_lock<std::mutex> lock(m_Lock);
    for (auto job = m_Queue.begin(); job != m_Queue.end(); ++job)
        if (job->sound == &sound)
        {
            KitFree(job->name, FMOD_MEMORY_OTHER);
            m_Queue.erase(job);
            return;
        }
    // A sound not in the queue is either being opened, which is waited out, or already finished,
    // which returns at once.
    m_Changed.wait(lock, [this, &sound] { return m_Opening != &sound; });
}

void SoundLoader::Run()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Stopping || !m_Queue.empty(); });
        if (m_Stopping)
            return;
        Job job = m_Queue.front();
        m_Queue.pop_front();
        // Set under the same lock as the pop, so Withdraw cannot miss a job between queue and
        // opening.
        m_Opening = job.sound;
        lock.unlock();
        job.sound->Publish(job.sound->Open(job.request));
        KitFree(job.name, FMOD_MEMORY_OTHER);
        lock.lock();
        m_Opening = nullptr;
        m_Changed.notify_all();
    }
}
} // namespace FMOD
