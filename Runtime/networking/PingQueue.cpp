/*
 * Runs queued pings one at a time, in order of arrival, on one worker thread that Service restarts
 * once the previous run has ended.
 */
#include "Runtime/networking/PingQueue.h"

#include "Runtime/networking/IcmpPing.h"
#include "Runtime/networking/PingTime.h"

PingQueue::~PingQueue()
{
    Stop();
}

void PingQueue::Enqueue(PingTime* ping)
{
    if (ping != nullptr)
        m_Queue.push_back(ping);
}

void PingQueue::Service()
{
    if (m_Queue.empty() || m_Thread.IsRunning())
        return;
    // The finished run is joined before the thread object is used again.
    if (m_ThreadStarted)
        m_Thread.Join(false);
    PingTime* front = m_Queue.front();
    m_Queue.pop_front();
    m_Thread.SetName("OxlenPing");
    m_Thread.Run(&PingThreadMain, front);
    m_ThreadStarted = true;
}

void PingQueue::JoinThread()
{
    if (m_ThreadStarted)
    {
        m_Thread.Join(true);
        m_ThreadStarted = false;
    }
}

void PingQueue::Stop()
{
    JoinThread();
    // Only pings still waiting are released; Service has already removed the started one.
    for (PingTime* ping : m_Queue)
        ping->Release();
    m_Queue.clear();
}
